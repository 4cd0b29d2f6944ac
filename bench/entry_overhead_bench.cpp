// Per-entry overhead: 200 entries of a 1 MB source through a copy-only
// stand-in transcoder, beside a shell loop doing the same copies and starts,
// once as plain copies and once flushing each delivered file to disk as the
// program does (sync FILE).

#include "BenchRun.h"

#include <QDir>

namespace {
constexpr int Entries = 200;
constexpr int Rounds = 3;
} // namespace

int main(int argc, char **argv)
{
    StartedBench bench(argc, argv);
    BenchRun &run = bench.run;
    const QString source = run.source("source.flv", "copy\n" + QByteArray(1 << 20, 'v'));
    for (int i = 0; i < Entries; ++i)
        run.addEntry(source, run.path(QString("out%1.avi").arg(i)));

    // The same work by hand: stage, start the stand-in, deliver, and flush
    // what was delivered ($5: sync) or not ($5: the no-op ":").
    const QString shellData = run.path("shell/data");
    QDir().mkpath(shellData);
    if (!FileCopy::copyToNewFile(BenchRun::fakeTranscoder(), shellData + "/conv.exe"))
        fail("stand-in copy");
    const QString script =
        QStringLiteral("src=\"$1\"; stage=\"$2\"; conv=\"$3\"; out=\"$4\"; flush=\"$5\"\n"
                       "for i in $(seq 1 %1); do\n"
                       "  cp \"$src\" \"$stage/tmpFile.flv\"\n"
                       "  \"$conv\" -i \"$stage/tmpFile.flv\" -r 25.0 -y -s 320x240 \"$stage/tmpFile.avi\"\n"
                       "  cp \"$stage/tmpFile.avi\" \"$out/shell$i.avi\"\n"
                       "  $flush \"$out/shell$i.avi\"\n"
                       "done\n")
            .arg(Entries);
    QDir().mkpath(run.path("shell/stage"));

    std::printf("Per-entry overhead, %d entries of a 1 MB source, copy-only stand-in\n", Entries);
    for (int round = 1; round <= Rounds; ++round) {
        run.platform.messages.clear();
        QElapsedTimer wall;
        wall.start();
        run.convert();
        const double program = secondsOf(wall) * 1000.0 / Entries;
        if (!run.platform.runCompleted())
            fail("the run did not complete");

        const auto shellLoop = [&](const char *flush) {
            QElapsedTimer shellWall;
            shellWall.start();
            if (runToEnd("bash", {"-c", script, "bench", source, run.path("shell/stage"),
                                  shellData + "/conv.exe", run.work.path(), flush})
                != 0)
                fail("shell loop");
            return secondsOf(shellWall) * 1000.0 / Entries;
        };
        const double shell = shellLoop(":");
        const double synced = shellLoop("sync");
        std::printf("  round %d: program %.3f ms/entry, shell loop %.3f ms/entry (ratio %.3f), "
                    "shell loop with sync %.3f ms/entry (ratio %.3f)\n",
                    round, program, shell, program / shell, synced, program / synced);
    }
    return 0;
}
