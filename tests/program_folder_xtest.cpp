// The program folder is only read: start-up and a whole run through the
// real program, played by xdotool on a real X server as an ordinary account
// (`nobody` when the tests run as root), leave every name, size, mode and
// time in it as they were. The folder is that account's own and writable,
// so a write there would succeed and show.

#include "support/Missing.h"
#include "support/RealInput.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const uid_t Nobody = 65534;

// Every entry under `folder`, the folder itself included, with what a write
// changes: a new or removed name changes its folder's times.
std::string listing(const QString &folder)
{
    QStringList paths{folder};
    // Hidden and system entries are taken too, so a written dot-file cannot go unnoticed;
    // NoDotAndDotDot keeps "." and ".." out because the folder itself is already the first path.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    QStringList lines;
    for (const QString &path : paths) {
        struct stat st {};
        // lstat describes a link itself rather than what it points to; an entry that disappears
        // between the walk and this call is recorded as vanished instead of ending the listing.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            lines << path + " vanished";
            continue;
        }
        // Paths are made relative to the folder, with "." for the folder itself, and the mode is
        // printed in octal. Nanoseconds are padded to nine digits, so 5 ns reads as .000000005 and
        // two times compare as the same fraction.
        lines << QStringLiteral("%1 mode %2 size %3 modified %4.%5 changed %6.%7")
                     .arg(path == folder ? QStringLiteral(".") : path.mid(folder.size() + 1))
                     .arg(st.st_mode, 0, 8)
                     .arg(st.st_size)
                     .arg(st.st_mtim.tv_sec)
                     .arg(st.st_mtim.tv_nsec, 9, 10, QLatin1Char('0'))
                     .arg(st.st_ctim.tv_sec)
                     .arg(st.st_ctim.tv_nsec, 9, 10, QLatin1Char('0'));
    }
    // Sorting removes any dependence on the walk's order, so two listings of an unchanged folder
    // give equal strings, and a failed comparison prints both.
    lines.sort();
    return lines.join('\n').toStdString();
}

// Runs xdotool; its output, if `output` is given.
bool xdotool(const QStringList &arguments, QString *output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // A tool that hangs past 30 seconds, crashes or exits non-zero counts as a failure, and no
    // output is stored then.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return true;
}

// The first visible window with this title now, or nothing.
QString visible(const QString &title)
{
    QString found;
    // The title is anchored at both ends of xdotool's pattern, so "OK" matches only a window
    // titled exactly "OK". No match makes xdotool fail, which gives an empty result.
    if (!xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}, &found))
        return {};
    return found.section('\n', 0, 0);
}

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the run without a window manager makes this check.
        if (RealInput::underWindowManager())
            GTEST_SKIP() << "the bare server's run covers it: no window manager changes what is written";
        for (const char *tool : {"xdotool", "ffmpeg", "setpriv"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                SKIP_OR_FAIL_MISSING(tool << " is not installed");
        }
        ASSERT_TRUE(work.isValid());
        // The folders the test makes sit inside this one, so it is opened to others to let a
        // different account reach them.
        ASSERT_EQ(::chmod(QFile::encodeName(work.path()).constData(), 0755), 0);
        // Only a root run switches to the other account; otherwise the current account is the
        // ordinary one, and own() changes nothing.
        asNobody = ::geteuid() == 0;
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // A folder of the account's own.
    QString folder(const QString &name, int mode)
    {
        const QString path = work.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        own(path);
        return path;
    }

    void own(const QString &path)
    {
        if (asNobody) {
            // lchown changes the entry itself, never a link's target.
            EXPECT_EQ(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0) << qPrintable(path);
        }
    }

    void start(const QString &executable, const QString &home)
    {
        // The environment starts empty, so only the variables set here reach the program. The XDG
        // folders all point inside home, so settings, caches and runtime files land there, not in
        // the program folder or the tester's own.
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("LANG", "C.UTF-8");
        env.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", home);
        env.insert("XDG_CACHE_HOME", home + "/cache");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(name))
                env.insert(name, qEnvironmentVariable(name));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home);
        // Both channels are merged, so readAll() in the failure messages shows everything the
        // program printed.
        program.setProcessChannelMode(QProcess::MergedChannels);
        if (asNobody)
            program.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", executable});
        else
            program.start(executable, QStringList());
        ASSERT_TRUE(program.waitForStarted());
    }

    // The first visible window with this title, within `seconds`.
    QString window(const QString &title, int seconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            // A program that has already ended stops the wait at once instead of after the full
            // timeout.
            if (program.state() == QProcess::NotRunning)
                return {};
            const QString found = visible(title);
            if (!found.isEmpty())
                return found;
            QThread::msleep(100);
        }
        return {};
    }

    // Types a full path and Return into a file dialog, until it has gone.
    void answer(const QString &title, const QString &path)
    {
        const QString dialog = window(title, 30);
        ASSERT_FALSE(dialog.isEmpty()) << "no \"" << qPrintable(title) << "\" dialog; the program said:\n"
                                       << program.readAll().constData();
        // Focus is awaited with --sync, so the typed path goes to the dialog and not to whatever
        // window was in front.
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", dialog}));
        ASSERT_TRUE(xdotool({"type", "--delay", "20", path}));
        ASSERT_TRUE(xdotool({"key", "Return"}));
        QElapsedTimer clock;
        clock.start();
        // The wait lasts until the dialog closes, so the next step cannot type into a dialog that
        // is still open; after 30 seconds the test fails.
        while (!visible(title).isEmpty()) {
            ASSERT_LT(clock.elapsed(), 30000) << "the \"" << qPrintable(title) << "\" dialog did not take it";
            QThread::msleep(100);
        }
    }

    void click(const QString &id, int x, int y)
    {
        // The coordinates are relative to the given window, not to the screen.
        ASSERT_TRUE(xdotool(
            {"mousemove", "--window", id, "--sync", QString::number(x), QString::number(y), "click", "1"}));
    }

    QTemporaryDir work;
    bool asNobody = false;
    QProcess program;
};

TEST_F(ProgramFolder, StartUpAndAWholeRunWriteNothingThere)
{
    // The program folder as it ships, the account's own and writable.
    const QString programFolder = folder("program", 0755);
    for (const char *name : {"morvane-converter", "conv.dll", "conv1.dll", "help.chm"}) {
        const QString built = QStringLiteral(MORVANE_BUILD_DIR "/") + name;
        // help.chm is skipped only when the build did not produce it; every other file must copy.
        if (QStringLiteral("help.chm") == name && !QFile::exists(built))
            continue; // built only where chmcmd is installed
        ASSERT_TRUE(QFile::copy(built, programFolder + '/' + name)) << name;
        own(programFolder + '/' + name);
    }
    const QString home = folder("home", 0700);
    for (const char *name : {"cache", "config", "data", "runtime", "clips"})
        folder(QStringLiteral("home/") + name, 0700);
    const QString source = home + "/clips/clip.flv", output = home + "/clips/clip.avi";
    QProcess ffmpeg;
    // The null input together with -nostdin keeps ffmpeg from waiting on the terminal.
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    // One second of generated picture and tone, encoded as FLV video with MP3 audio, becomes the
    // clip the program is given.
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                            "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=44100:duration=1", "-c:v", "flv", "-c:a",
                            "libmp3lame", "-ar", "44100", source});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().constData();
    // The clip is handed to the account so that the program can read it.
    own(source);
    // The snapshot is taken after every preparation is finished, so any later difference comes
    // from the program alone.
    const std::string before = listing(programFolder);

    start(programFolder + "/morvane-converter", home);
    const QString main = window("Morvane Converter", 30);
    ASSERT_FALSE(main.isEmpty()) << "no main window; the program said:\n" << program.readAll().constData();
    // The tool strip's buttons (skin/Layout.h): Add is the first, Convert the third.
    click(main, 42, 88);
    answer("Open", source);
    answer("Save as", output);
    click(main, 182, 89);
    // The conversion gets up to 120 seconds before the missing completion box counts as a failure.
    const QString box = window("OK", 120);
    ASSERT_FALSE(box.isEmpty()) << "no \"Converting Complete.\" box"
                                << (visible("Warning").isEmpty() ? "" : " but a warning")
                                << "; the program said:\n"
                                << program.readAll().constData();
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", box, "key", "Return"}));
    // terminate() sends SIGTERM, and the exit must be a normal one, which shows the program
    // finished its own clean end rather than dying by the signal.
    program.terminate(); // the clean end
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    struct stat delivered {};
    ASSERT_EQ(::stat(QFile::encodeName(output).constData(), &delivered), 0) << "the run delivered nothing";
    // More than 1000 bytes rules out an empty or truncated output.
    EXPECT_GT(delivered.st_size, 1000);
    // The output's owner shows that the conversion ran under the account the program was started
    // as.
    EXPECT_EQ(delivered.st_uid, asNobody ? Nobody : ::geteuid()) << "the run was not the account's";
    EXPECT_EQ(listing(programFolder), before);
}

} // namespace
