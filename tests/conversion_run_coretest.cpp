// The conversion run without its window, on the real file system and the
// fake transcoder, with the system's calls made to fail one branch at a
// time: the user's output always keeps its old file or gets a whole new one,
// and nothing of the run is left behind.

#include "jobs/core/ConversionRun.h"
#include "jobs/core/RunFiles.h"
#include "platform/EndingSignals.h"
#include "platform/FileCopy.h"
#include "support/Missing.h"
#include "support/TestSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// Entries are numbered from 1, and k maps to rows[k-1]. A row without an output holds nullopt.
class ListedEntries : public RunEntries {
public:
    struct Row {
        QString source;
        std::optional<QString> output;
    };
    std::vector<Row> rows;

    int count() const override { return int(rows.size()); }
    // k runs from 1 to count().
    QString source(int k) const override { return rows[size_t(k - 1)].source; }
    std::optional<QString> output(int k) const override { return rows[size_t(k - 1)].output; }
};

// A file that cannot be opened reads as "<missing>", so a vanished output fails its comparison
// with a readable value.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncates any old contents. A failed open ends only this helper, but it still fails the test and
// names the path.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(contents);
}

// lstat reports a link's own mode rather than its target's. The 07777 mask keeps the permission,
// setuid, setgid and sticky bits. A path that cannot be examined gives 0.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Lists the names of files, hidden and system entries included, but not folders.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A program folder with the fake as both transcoders, a staging folder, and
// a folder for the user's files, all of the test's own.
struct RunBench {
    // Declared before run, which takes it in its initializer; members are built in declaration
    // order.
    TestSystem sys;
    QTemporaryDir work;
    ConversionRun run{sys};
    ListedEntries entries;
    // The running 16-bit entry index that convertEntries advances. It starts at 1.
    qint16 index = 1;

    RunBench()
    {
        // The working folders must exist before the transcoders are copied.
        sys.makeWorkingFolders();
        // Every shipped transcoder is the fake, so whichever one the run starts, it reads the
        // input file as its instructions.
        for (int which = 0; which < RunFiles::Transcoders; ++which) {
            FileCopy::copyToNewFile(MORVANE_TEST_TOOLS_DIR "/fake_transcoder",
                                    RunFiles::shippedTranscoder(sys.programFolder(), which));
        }
    }

    // A name inside the temporary folder that serves as the user's files.
    QString path(const QString &name) const { return work.path() + QLatin1Char('/') + name; }

    // Writes the contents and returns the file's path.
    QString file(const QString &name, const QByteArray &contents)
    {
        writeFile(path(name), contents);
        return path(name);
    }

    // The whole run as the window drives it: preparation, entries, wrap-up.
    const RunReport &convert()
    {
        // The window's order: transcoders copied first, entries converted, working files deleted
        // last. The returned reference lives inside run, so it stays valid as long as the bench
        // does.
        run.copyTranscoders();
        run.convertEntries(entries, {}, index);
        run.deleteWorkingFiles();
        return run.report();
    }

    // What a run must never leave: staging files, transcoder copies.
    QStringList leftovers() { return filesIn(sys.stagingFolder()) + filesIn(sys.dataFolder()); }
};

// Each branch converts one entry, in.flv, to out.avi, which already holds old text. faults make
// the named system calls fail with the given errno, and arrange changes files before the run
// starts.
TEST(CoreRun, EveryFailureKeepsTheOldOutputAndSaysWhatTheUserCanActOn)
{
    using Fault = TestSystem::Fault;
    // A rename of tmpFile that fails with EXDEV sends the run down its copy path, so each branch
    // that pairs crossDevice with a second fault makes that copy's own steps fail.
    const Fault crossDevice{"renameAt", "tmpFile", EXDEV};
    using Arrange = std::function<void(RunBench &, const QString &source, const QString &output)>;
    const struct Branch {
        const char *name;
        QByteArray input; // the fake's instructions
        std::vector<Fault> faults;
        const char *reason; // %1 the data folder, %2 the program folder
        Arrange arrange;
    } branches[] = {
        {"staging copy fails",
         "x",
         {{"copyFile", "tmpFile.flv", EIO}},
         "the source could not be copied to the staging folder: Input/output error",
         {}},
        {"source gone",
         "x",
         {},
         "the source file does not exist",
         [](RunBench &, const QString &source, const QString &) { QFile::remove(source); }},
        {"transcoder copy fails",
         "x",
         {{"copyFile", "conv.exe", ENOSPC}},
         "the transcoder could not be copied to %1: No space left on device",
         {}},
        {"transcoder missing",
         "x",
         {},
         "the transcoder %2/conv.dll is missing",
         [](RunBench &bench, const QString &, const QString &) {
             // The first shipped transcoder is removed, so the reason names conv.dll in the
             // program folder.
             QFile::remove(RunFiles::shippedTranscoder(bench.sys.programFolder(), 0));
         }},
        {"start fails",
         "x",
         {{"startProcess", "conv.exe", ENOEXEC}},
         "the transcoder could not be started",
         {}},
        {"abnormal end",
         "CRASH\n0123456789",
         {},
         "the transcoder ended abnormally: fake transcoder: stopped half-way",
         {}},
        {"non-zero exit", "FAIL", {}, "the transcoder failed: fake transcoder: cannot encode this input", {}},
        {"no output", "NOTHING", {}, "the transcoder wrote no output", {}},
        {"empty output", "EMPTY", {}, "the transcoder wrote an empty output", {}},
        {"rename fails",
         "x",
         {{"renameAt", "tmpFile", EIO}},
         "the result could not be put at the output path: Input/output error",
         {}},
        {"exclusive create fails",
         "x",
         {crossDevice, {"openAt", "", EDQUOT}},
         "the result could not be written to the output folder: Disk quota exceeded",
         {}},
        {"copy fails part way",
         "x" + QByteArray(100000, 'y'),
         {crossDevice, {"copyChunk", "", ENOSPC, 4096}},
         "the result could not be written to the output folder: No space left on device",
         {}},
        {"rename of the copy fails",
         "x",
         {crossDevice, {"renameAt", ".out.avi.", EIO}},
         "the result could not be put at the output path: Input/output error",
         {}},
        {"read-only output",
         "x",
         {},
         "the output file is read-only",
         [](RunBench &, const QString &, const QString &output) {
             ::chmod(QFile::encodeName(output).constData(), 0444);
         }},
        {"interrupted by a signal",
         "SLEEP 60000",
         {},
         "not converted: the run was interrupted",
         [](RunBench &bench, const QString &, const QString &) {
             // SIGTERM arrives after 200 ms, while the fake is still sleeping its 60000 ms, and
             // the watcher turns it into run.interrupt().
             EndingSignals::watch([&bench] { bench.run.interrupt(); });
             QTimer::singleShot(200, [] { ::raise(SIGTERM); });
         }},
    };
    // A fresh bench for each branch, so no fault, file or copied transcoder carries over.
    for (const Branch &branch : branches) {
        SCOPED_TRACE(branch.name);
        RunBench bench;
        const QString input = bench.file("in.flv", branch.input);
        const QString output = bench.file("out.avi", "the user's old file");
        bench.entries.rows = {{input, output}};
        bench.sys.faults = branch.faults;
        if (branch.arrange)
            branch.arrange(bench, input, output);
        // The mode is taken after arrange, so the read-only branch's 0444 is the one that must
        // survive.
        const mode_t mode = modeOf(output);

        const RunReport &report = bench.convert();
        // Called after every branch, so the interrupt branch's watcher reaches no later branch.
        EndingSignals::unwatch();

        EXPECT_EQ(report.converted, 0);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].outputPath, output);
        // %1 and %2 are replaced by this bench's data and program folders.
        EXPECT_EQ(report.failures[0].reason, QString::fromUtf8(branch.reason)
                                                 .replace(QStringLiteral("%1"), bench.sys.dataFolder())
                                                 .replace(QStringLiteral("%2"), bench.sys.programFolder()));
        EXPECT_EQ(readFile(output), "the user's old file");
        EXPECT_EQ(modeOf(output), mode);
        // Keeps every name containing "out.avi", so a temporary name such as the ".out.avi." of
        // the rename fault would show up here beside the output.
        EXPECT_EQ(filesIn(bench.work.path()).filter(QStringLiteral("out.avi")), QStringList{"out.avi"})
            << "nothing left beside the output";
        EXPECT_EQ(bench.leftovers(), QStringList());
    }
}

} // namespace

// qint16 holds at most 32767. Starting at 32766, entries 32766 and 32767 convert and leave the
// index at 32767, while entry 32768 cannot be numbered and is reported instead.
TEST(CoreRun, EntriesBeyondTheSixteenBitIndexAreReportedNotConverted)
{
    RunBench bench;
    const QString source = bench.file("a.flv", "x");
    // All entries share one source, and each output is named after its entry number.
    for (int k = 1; k <= 32768; ++k)
        bench.entries.rows.push_back({source, bench.path(QString("out%1.avi").arg(k))});
    // From the last two entries the index can reach.
    bench.index = 32766;

    const RunReport &report = bench.convert();

    EXPECT_EQ(report.converted, 2);
    EXPECT_EQ(report.entries, 32768);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].outputPath, bench.path("out32768.avi"));
    EXPECT_EQ(report.failures[0].reason,
              QStringLiteral("not converted: one run converts at most 32767 files"));
    EXPECT_EQ(bench.index, 32767);
    EXPECT_TRUE(QFile::exists(bench.path("out32767.avi")));
    EXPECT_EQ(bench.leftovers(), QStringList());
}

namespace {

// Decides whether the root-only case can run.
bool isRoot() { return ::geteuid() == 0; }

// Clears whatever is at the link's name, a folder tree or a file, before making the link there. A
// failed symlink ends only this helper.
void makeLink(const QString &target, const QString &link)
{
    QDir(link).removeRecursively();
    QFile::remove(link);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

// A failed chmod ends only this helper.
void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

// A working folder another account could reach is not used at all: every
// entry fails with a reason naming it, and nothing is copied into it,
// started from it or deleted in it.
TEST(CoreRun, WorkingFoldersNotPrivateToTheUserAreNotUsed)
{
    using Arrange = std::function<QString(RunBench &, const QString &elsewhere)>;
    // arrange spoils one working folder after the bench has made them all. needsRoot marks the one
    // case that has to change a folder's owner.
    const struct Case {
        const char *name;
        Arrange arrange; // returns the reason expected
        bool needsRoot;
    } cases[] = {
        {"cache folder a link",
         [](RunBench &b, const QString &elsewhere) {
             makeLink(elsewhere, b.sys.cacheFolder());
             return b.sys.cacheFolder() + " is not private to you: it is a symbolic link";
         },
         false},
        {"staging folder a link",
         [](RunBench &b, const QString &elsewhere) {
             makeLink(elsewhere + "/tmp", b.sys.stagingFolder());
             return b.sys.stagingFolder() + " is not private to you: it is a symbolic link";
         },
         false},
        {"data folder a link",
         [](RunBench &b, const QString &elsewhere) {
             makeLink(elsewhere + "/data", b.sys.dataFolder());
             return b.sys.dataFolder() + " is not private to you: it is a symbolic link";
         },
         false},
        {"data folder open to all",
         [](RunBench &b, const QString &) {
             setMode(b.sys.dataFolder(), 0777);
             return b.sys.dataFolder() + " is not private to you: others may read or write it (mode 0777)";
         },
         false},
        {"cache folder readable by all",
         [](RunBench &b, const QString &) {
             setMode(b.sys.cacheFolder(), 0755);
             return b.sys.cacheFolder() + " is not private to you: others may read or write it (mode 0755)";
         },
         false},
        {"staging folder a plain file",
         [](RunBench &b, const QString &) {
             QDir(b.sys.stagingFolder()).removeRecursively();
             writeFile(b.sys.stagingFolder(), "a file");
             return b.sys.stagingFolder() + " is not private to you: it is not a folder";
         },
         false},
        {"data folder another account's",
         [](RunBench &b, const QString &) {
             // As that account would leave it: open to all, a link at the copy's name.
             makeLink(b.path("victim"), b.sys.dataFolder() + "/conv.exe");
             setMode(b.sys.dataFolder(), 0777);
             ::lchown(QFile::encodeName(b.sys.dataFolder() + "/conv.exe").constData(), 65534, 65534);
             ::chown(QFile::encodeName(b.sys.dataFolder()).constData(), 65534, 65534);
             return b.sys.dataFolder() + " is not private to you: it belongs to another user";
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without root the case is skipped; when Missing::mustFail() holds, the skip is also
        // reported as a failure.
        if (c.needsRoot && !isRoot()) {
            // Only root can give a folder to another account.
            if (Missing::mustFail())
                ADD_FAILURE() << "needs root to act as a second account (MORVANE_NO_SKIP is set)";
            continue;
        }
        // victim and elsewhere are where a planted link might lead. elsewhere/tmp/tmpFile.flv
        // holds another account's text, which the run must neither read over nor remove.
        RunBench bench;
        const QString victim = bench.file("victim", "the user's other file");
        const QString elsewhere = bench.path("elsewhere");
        for (const char *sub : {"", "/tmp", "/data"})
            ASSERT_TRUE(QDir().mkpath(elsewhere + sub));
        writeFile(elsewhere + "/tmp/tmpFile.flv", "theirs");
        const QString first = bench.file("first.avi", "old first");
        // Two entries: the first has an existing output that must keep its text, and the second's
        // output must not appear.
        bench.entries.rows = {{bench.file("a.flv", "new a"), first},
                              {bench.file("b.flv", "new b"), bench.path("second.avi")}};
        // arrange runs after the entries are set, just before the run.
        const QString reason = c.arrange(bench, elsewhere);

        const RunReport &report = bench.convert();

        EXPECT_EQ(report.converted, 0);
        // Both entries fail, each with the same reason.
        ASSERT_EQ(report.failures.size(), 2u);
        for (const RunReport::Failure &failure : report.failures)
            EXPECT_EQ(failure.reason, reason);
        EXPECT_EQ(readFile(first), "old first");
        EXPECT_FALSE(QFile::exists(bench.path("second.avi")));
        EXPECT_EQ(readFile(victim), "the user's other file");
        // The planted targets stay exactly as they were: nothing is added, and the other account's
        // staging file keeps its text.
        EXPECT_EQ(filesIn(elsewhere), QStringList());
        EXPECT_EQ(filesIn(elsewhere + "/tmp"), QStringList{"tmpFile.flv"});
        EXPECT_EQ(readFile(elsewhere + "/tmp/tmpFile.flv"), "theirs");
        EXPECT_EQ(filesIn(elsewhere + "/data"), QStringList());
        EXPECT_FALSE(QFile::exists(bench.sys.cacheFolder() + "/calls.log")) << "nothing was started";
    }
}

// A cache folder that is a link, whatever it points to: the run makes
// nothing there, not even the working folders, and says why.
TEST(CoreRun, NothingAppearsWhereALinkedCacheFolderPoints)
{
    // Once with a private target and once with one open to all; the link is refused either way.
    for (const mode_t targetMode : {0700, 0777}) {
        SCOPED_TRACE(targetMode);
        RunBench bench;
        const QString target = bench.path("target");
        ASSERT_TRUE(QDir().mkdir(target));
        setMode(target, targetMode);
        makeLink(target, bench.sys.cacheFolder());
        bench.entries.rows = {{bench.file("a.flv", "new a"), bench.path("a.avi")}};

        const RunReport &report = bench.convert();

        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].reason,
                  bench.sys.cacheFolder() + " is not private to you: it is a symbolic link");
        // Not even hidden entries appear in the target.
        EXPECT_EQ(
            QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
        EXPECT_FALSE(QFile::exists(bench.path("a.avi")));
    }
}

// Inside the private folders, too, a file is made anew rather than written
// through whatever the name held; the program folder is only read, so an
// installed, read-only copy converts.
TEST(CoreRun, WorkingFilesAreMadeAnewAndTheProgramFolderIsOnlyRead)
{
    RunBench bench;
    const QString victim = bench.file("victim", "the user's other file");
    setMode(victim, 0644);
    // Links wait at the names the run uses for its transcoder copy and its staging copy, both
    // pointing at victim, so writing through either of them would change victim.
    makeLink(victim, bench.sys.dataFolder() + "/conv.exe");
    makeLink(victim, bench.sys.stagingFolder() + "/tmpFile.flv");
    const QString program = bench.sys.programFolder();
    const QStringList shipped = filesIn(program);
    // The program folder is unwritable during the run and is made writable again right after, so
    // the temporary folder can be removed.
    setMode(program, 0555);
    bench.entries.rows = {{bench.file("a.flv", "new a"), bench.path("a.avi")}};

    const RunReport &report = bench.convert();
    setMode(program, 0700);

    // The warning text is printed only when the run is not complete.
    EXPECT_TRUE(report.complete()) << qPrintable(report.warningText());
    EXPECT_EQ(readFile(bench.path("a.avi")), "new a");
    EXPECT_EQ(readFile(victim), "the user's other file");
    EXPECT_EQ(filesIn(program), shipped);
    EXPECT_EQ(bench.leftovers(), QStringList());

    // A working copy keeps the owner's bits of its source and no one else's.
    const QString source = bench.file("shared.flv", "readable by all");
    setMode(source, 0755);
    const QString copy = bench.sys.stagingFolder() + "/tmpFile.flv";
    // A link to victim is planted again at the copy's name, so the copy has to be made anew rather
    // than written through the link.
    makeLink(victim, copy);
    ASSERT_TRUE(bench.sys.copyFile(source, copy));
    EXPECT_EQ(modeOf(copy), 0700u);
    EXPECT_EQ(readFile(copy), "readable by all");
    EXPECT_EQ(readFile(victim), "the user's other file");
}
