// The last line of a child's output, read from ffmpeg's standard error as
// recorded in tests/data (so the installed ffmpeg's wording does not
// matter): a missing input, an encoder that refuses and "Conversion
// failed!", progress lines ended by carriage returns. The program reads the
// stand-in's output with no line passed over; the stand-in reads ffmpeg's
// passing over what says nothing.

#include "platform/LastLine.h"
#include "platform/ProcessRunner.h"
#include "transcoder/StderrRelay.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

QString dataFile(const char *name) { return QStringLiteral(MORVANE_TEST_DATA_DIR "/") + QLatin1String(name); }

QByteArray recorded(const char *name)
{
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return file.readAll();
}

// What the reader keeps of text that comes in chunks of this size.
QString lastLineOf(const QByteArray &text, qsizetype chunk, const QStringList &passOver = {})
{
    LastLine reader(passOver);
    for (qsizetype at = 0; at < text.size(); at += chunk)
        reader.take(text.mid(at, chunk));
    return reader.line();
}

const char *const Refused =
    "Error initializing output stream 0:0 -- Error while opening encoder for output "
    "stream #0:0 - maybe incorrect parameters such as bit_rate, rate, width or height";
const char *const LastProgress =
    "frame=  100 fps=0.0 q=2.0 Lsize=     171kB time=00:00:04.00 bitrate= 349.6kbits/s speed=5.98x";

struct Recording {
    const char *file;
    const char *program; // the last line as the program reads it
    const char *standIn; // as the stand-in reads ffmpeg's
};

const Recording Recordings[] = {
    {"ffmpeg-missing-input.txt", "clip.flv: No such file or directory",
     "clip.flv: No such file or directory"},
    {"ffmpeg-conversion-failed.txt", "Conversion failed!", Refused},
    {"ffmpeg-progress.txt", LastProgress, LastProgress},
};

TEST(LastLine, RecordedFfmpegOutputGivesItsTellingLineInAnyChunks)
{
    for (const Recording &r : Recordings) {
        const QByteArray text = recorded(r.file);
        ASSERT_FALSE(text.isEmpty()) << r.file;
        for (qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(100), text.size()}) {
            SCOPED_TRACE(std::string(r.file) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(lastLineOf(text, chunk), QString::fromLatin1(r.program));
            EXPECT_EQ(lastLineOf(text, chunk, StderrRelay::saysNothing()), QString::fromLatin1(r.standIn));
        }
    }
}

TEST(LastLine, ProgressCutShortGivesTheLastRecordSoFar)
{
    const QByteArray text = recorded("ffmpeg-progress.txt");
    // The last record's "\r" but not the final one yet: the record before it.
    const qsizetype lastReturn = text.lastIndexOf('\r');
    ASSERT_GT(lastReturn, 0);
    const QString before = lastLineOf(text.left(lastReturn + 1), 5);
    EXPECT_TRUE(before.startsWith(QLatin1String("frame=   40 "))) << before.toStdString();
    // Half of the last record, not ended yet: what there is of it counts.
    const QString half = lastLineOf(text.left(lastReturn + 12), 5);
    EXPECT_EQ(half, QStringLiteral("frame=  100"));
}

TEST(LastLine, BlankEndingsAndLongLinesKeepWhatTells)
{
    EXPECT_EQ(lastLineOf("first\r\nsecond \r\n\r\n   \n", 3), QStringLiteral("second"));
    EXPECT_EQ(lastLineOf("", 1), QString());
    EXPECT_EQ(lastLineOf("\n\r\n", 1), QString());
    // Only the failure's own closing says nothing: on its own it is all there is.
    EXPECT_EQ(lastLineOf("Conversion failed!\n", 4, StderrRelay::saysNothing()), QString());
    const QByteArray longLine = QByteArray(3 * LastLine::MaxLineBytes, 'x') + "\n";
    EXPECT_EQ(lastLineOf(longLine, 1000).size(), LastLine::MaxLineBytes);
    EXPECT_EQ(lastLineOf(longLine + "short\n", 1000), QStringLiteral("short"));
}

// Through a real pipe, as the program reads a child: the recordings as the
// child's output, then the stand-in's own report of a failing ffmpeg.
TEST(LastLine, TheProgramReadsAChildsRecordedOutput)
{
    for (const Recording &r : Recordings) {
        SCOPED_TRACE(r.file);
        auto child = ProcessRunner::start("/bin/cat", {dataFile(r.file)});
        ASSERT_TRUE(child);
        EXPECT_EQ(child->wait().lastErrorLine, QString::fromLatin1(r.program));
    }
}

TEST(LastLine, TheStandInReportsTheTellingLineOfARecordedFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile ffmpeg(bin + "/ffmpeg");
    ASSERT_TRUE(ffmpeg.open(QIODevice::WriteOnly));
    ffmpeg.write("#!/bin/sh\ncat '" + QFile::encodeName(dataFile("ffmpeg-conversion-failed.txt"))
                 + "' >&2\nexit 1\n");
    ffmpeg.close();
    ffmpeg.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile source(dir.filePath("tmpFile.flv"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.close();

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ":" + path);
    auto child = ProcessRunner::start(QStringLiteral(MORVANE_BUILD_DIR "/conv.dll"),
                                      {"-i", dir.filePath("tmpFile.flv"), "-r", "25.0", "-y", "-s", "320x240",
                                       dir.filePath("tmpFile.avi")});
    qputenv("PATH", path);
    ASSERT_TRUE(child);
    const ProcessOutcome outcome = child->wait();
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_EQ(outcome.lastErrorLine, QStringLiteral("conv: ") + QLatin1String(Refused));
}

} // namespace
