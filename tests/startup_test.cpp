// Start-up: what the load handler leaves behind, the single-instance rule
// with the real program, the working folders and the colour key.

#include "jobs/SettingsPanel.h"
#include "platform/ColourKeyWindow.h"
#include "platform/PosixSystem.h"
#include "platform/PrivateFolder.h"
#include "support/ScriptedPlatform.h"
#include "window/ImageArea.h"
#include "window/frmMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

bool writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

constexpr uid_t Nobody = 65534;

bool isRoot() { return ::geteuid() == 0; }

// Everything under `folder`, hidden names and folders included.
QStringList everythingIn(const QString &folder)
{
    QStringList names;
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names << entry.fileName();
    return names;
}

// Runs `work` in a forked child, as `uid` unless it is -1, and returns its
// exit code: -1 when it had not ended after ten seconds (it is killed), so
// a start that blocks fails the test instead of hanging it.
int inChild(const std::function<int()> &work, uid_t uid = uid_t(-1))
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (uid != uid_t(-1) && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        ::_exit(work());
    }
    if (child < 0)
        return -3;
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (clock.elapsed() > 10000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QThread::msleep(5);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// ---------------------------------------------------------------- in process

TEST(FormLoad, LeavesTheWindowReadyAndThePanelHiddenWithTheDefaults)
{
    ScriptedPlatform scripted;
    frmMain window;
    window.BusyStep = 7;
    window.CalledFromMenu = true;
    window.picSetting->move(0, 0);
    window.picSetting->cmbSizeAVI->setEditText("640x480");

    ASSERT_TRUE(window.Form_Load());
    EXPECT_EQ(scripted.endProgramCalls, 0);
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_FALSE(window.isVisible()); // showing is the caller's, after the load
    EXPECT_EQ(window.HelpFile, scripted.programFolder() + "/help.chm");
    EXPECT_FALSE(QFileInfo::exists(window.HelpFile)); // set all the same
    EXPECT_EQ(window.TransparentKey, qRgb(255, 0, 255));
    EXPECT_EQ(window.BusyStep, 0);
    EXPECT_FALSE(window.CalledFromMenu);
    EXPECT_EQ(window.CurrentFileIndex, 0);
    EXPECT_TRUE(window.picSetting->isHidden());
    EXPECT_EQ(window.picSetting->pos(), QPoint(twips(210), twips(1950)));
    EXPECT_EQ(window.picSetting->cmbSizeAVI->currentText(), "320x240");
    EXPECT_EQ(window.picSetting->cmbAB3GP->currentText(), "4.75k");
    EXPECT_FALSE(window.Timer1->isActive());
    for (ImageArea *button : window.imgButton)
        EXPECT_TRUE(button->isEnabled());
    for (ImageArea *title : window.imgMenu)
        EXPECT_TRUE(title->isEnabled());

    // Both working folders, private to the user, parents included.
    const QString staging = scripted.stagingFolder();
    EXPECT_TRUE(QFileInfo(staging).isDir());
    EXPECT_EQ(modeOf(staging), 0700);
    EXPECT_EQ(modeOf(QFileInfo(staging).absolutePath()), 0700);
    EXPECT_TRUE(QFileInfo(scripted.dataFolder()).isDir());
    EXPECT_EQ(modeOf(scripted.dataFolder()), 0700);
    EXPECT_EQ(QFileInfo(staging).absolutePath(), QFileInfo(scripted.dataFolder()).absolutePath());
    EXPECT_TRUE(QDir(scripted.programFolder()).isEmpty()) << "the program folder is only read";

    // Colour key in place before the first showing.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window.mask().isEmpty());
    EXPECT_EQ(window.windowOpacity(), 1.0);
    // An alpha channel, for the key's pixels alone (checked pixel by pixel below).
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(FormLoad, SecondInstanceStopsAtTheFirstStep)
{
    ScriptedPlatform scripted;
    scripted.otherInstanceRunning = true;
    frmMain window;
    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(scripted.endProgramCalls, 1);
    EXPECT_TRUE(window.HelpFile.isEmpty());
    EXPECT_TRUE(window.mask().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(scripted.cacheFolder()));
    EXPECT_TRUE(scripted.messages.empty());
}

TEST(FormLoad, FoldersPresentAlreadyAreKeptWithWhatTheyHold)
{
    ScriptedPlatform scripted;
    ASSERT_TRUE(QDir().mkpath(scripted.stagingFolder()));
    ASSERT_TRUE(QDir().mkpath(scripted.dataFolder()));
    ASSERT_TRUE(writeFile(scripted.stagingFolder() + "/tmpFile.flv", "left over"));
    ASSERT_TRUE(writeFile(scripted.dataFolder() + "/conv.exe", "left over"));
    frmMain window;
    EXPECT_TRUE(window.Form_Load());
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(scripted.stagingFolder() + "/tmpFile.flv"));
    EXPECT_TRUE(QFileInfo::exists(scripted.dataFolder() + "/conv.exe"));
    EXPECT_EQ(window.picSetting->cmbFPS3GP->currentText(), "14.985");
}

// Folders that cannot be made: names taken by plain files, which stop root too.
class BlockedFolders : public ScriptedPlatform {
public:
    QString cacheFolder() override { return cacheDir.path() + "/blocker/morvane-converter"; }
};

TEST(FormLoad, FoldersThatCannotBeMadeAreSkippedSilently)
{
    BlockedFolders scripted;
    ASSERT_TRUE(writeFile(scripted.cacheDir.path() + "/blocker"));
    frmMain window;
    EXPECT_TRUE(window.Form_Load());
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_TRUE(QFileInfo(scripted.cacheDir.path() + "/blocker").isFile());
    // The steps after the folders still ran.
    EXPECT_EQ(window.picSetting->cmbSizeMP4->currentText(), "480x480");
    EXPECT_EQ(window.picSetting->pos(), QPoint(twips(210), twips(1950)));
}

// A cache folder that is a link, to a folder of the user's or one another
// account chose: nothing is made where it points.
class LinkedCacheFolder : public ScriptedPlatform {
public:
    QString target() const { return cacheDir.path() + "/elsewhere"; }
};

TEST(FormLoad, NothingIsMadeThroughACacheFolderThatIsALink)
{
    LinkedCacheFolder scripted;
    ASSERT_TRUE(QDir().mkdir(scripted.target()));
    ASSERT_EQ(::chmod(QFile::encodeName(scripted.target()).constData(), 0700), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(scripted.target()).constData(),
                        QFile::encodeName(scripted.cacheFolder()).constData()),
              0);
    frmMain window;
    EXPECT_TRUE(window.Form_Load());
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(everythingIn(scripted.target()), QStringList());
    EXPECT_TRUE(QFileInfo(scripted.cacheFolder()).isSymLink());
    EXPECT_EQ(window.picSetting->cmbSizeAVI->currentText(), "320x240");
}

// -------------------------------------------------------- the real platform

TEST(RealPlatform, WorkingFoldersAreInTheUsersCacheWhateverTheApplicationIsCalled)
{
    PosixSystem real;
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    ASSERT_FALSE(cache.isEmpty());
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Acme");
    QCoreApplication::setApplicationName("Something");
    const QString staging = real.stagingFolder();
    const QString data = real.dataFolder();
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    EXPECT_EQ(staging, cache + "/morvane-converter/tmp");
    EXPECT_EQ(data, cache + "/morvane-converter/data");
}

// What makes a folder the user's alone, and what the user is told otherwise.
TEST(RealPlatform, PrivateFoldersAreMadeOwnerOnlyAndOthersAreRefusedWithAReason)
{
    QTemporaryDir root;
    const QString r = root.path();
    ASSERT_TRUE(QDir().mkdir(r + "/open"));
    ASSERT_EQ(::chmod(QFile::encodeName(r + "/open").constData(), 0757), 0);
    ASSERT_TRUE(QDir().mkdir(r + "/readable"));
    ASSERT_EQ(::chmod(QFile::encodeName(r + "/readable").constData(), 0740), 0);
    ASSERT_TRUE(QDir().mkdir(r + "/searchable"));
    ASSERT_EQ(::chmod(QFile::encodeName(r + "/searchable").constData(), 0711), 0);
    ASSERT_TRUE(QDir().mkdir(r + "/private"));
    ASSERT_EQ(::chmod(QFile::encodeName(r + "/private").constData(), 0700), 0);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(r + "/private").constData(), QFile::encodeName(r + "/link").constData()),
        0);
    ASSERT_TRUE(writeFile(r + "/file"));
    const bool root_ = ::geteuid() == 0;
    if (root_) {
        ASSERT_TRUE(QDir().mkdir(r + "/theirs"));
        ASSERT_EQ(::chmod(QFile::encodeName(r + "/theirs").constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(r + "/theirs").constData(), 65534, 65534), 0);
    }
    const struct {
        QString folder;
        QString problem; // empty: private
    } cases[] = {
        {r + "/a/b/c", ""},
        {r + "/private", ""},
        {r + "/searchable", ""},
        {r + "/link", r + "/link is not private to you: it is a symbolic link"},
        {r + "/file", r + "/file is not private to you: it is not a folder"},
        {r + "/open", r + "/open is not private to you: others may read or write it (mode 0757)"},
        {r + "/readable", r + "/readable is not private to you: others may read or write it (mode 0740)"},
        {r + "/file/below", r + "/file/below could not be made: Not a directory"},
        {root_ ? r + "/theirs" : r + "/private",
         root_ ? r + "/theirs is not private to you: it belongs to another user" : ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.folder));
        EXPECT_EQ(PrivateFolder::make(c.folder), c.problem);
    }
    for (const QString &made : {r + "/a/b/c", r + "/a/b", r + "/a"})
        EXPECT_EQ(modeOf(made), 0700) << qPrintable(made);
    EXPECT_EQ(modeOf(r + "/open"), 0757) << "a refused folder is left as it was";

    // Made owner-only whatever the umask says.
    const mode_t before = ::umask(0);
    EXPECT_EQ(PrivateFolder::make(r + "/under-umask-0"), QString());
    ::umask(0777);
    EXPECT_EQ(PrivateFolder::make(r + "/under-umask-777"), QString());
    ::umask(before);
    EXPECT_EQ(modeOf(r + "/under-umask-0"), 0700);
    EXPECT_EQ(modeOf(r + "/under-umask-777"), 0700);
}

// A cache home and a runtime folder of the test's own; the lock belongs in
// the cache folder inside the home. Searchable by all, so that as root a
// cache home for nobody can lie in it too.
class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCache = qgetenv("XDG_CACHE_HOME");
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_EQ(::chmod(QFile::encodeName(folders.path()).constData(), 0711), 0);
        useCacheHome("cache", ::geteuid());
        runtime = makeRuntime("runtime");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void TearDown() override
    {
        qputenv("XDG_CACHE_HOME", savedCache);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    // A cache home of `owner`'s own (the start makes the cache folder in it).
    void useCacheHome(const QString &name, uid_t owner)
    {
        const QString home = folders.path() + "/" + name;
        QDir().mkpath(home);
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), owner, gid_t(-1)), 0);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home));
        cache = home + "/morvane-converter";
        lockPath = cache + "/morvane-converter.lock";
    }

    QString makeRuntime(const QString &name)
    {
        const QString folder = folders.path() + "/" + name;
        EXPECT_TRUE(QDir().mkdir(folder));
        EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        return folder;
    }

    QTemporaryDir folders;
    QByteArray savedCache, savedRuntime;
    QString runtime;
    QString cache;
    QString lockPath;
};

TEST_F(InstanceLock, HeldByThisProcessAloneAndFreedWithItsHolder)
{
    {
        PosixSystem first;
        EXPECT_FALSE(first.previousInstanceRunning());
        EXPECT_TRUE(QFileInfo::exists(lockPath));
        EXPECT_EQ(modeOf(lockPath), 0600);
        EXPECT_EQ(modeOf(cache), 0700);
        EXPECT_FALSE(first.previousInstanceRunning()); // asking again is no second instance
        PosixSystem second;
        EXPECT_TRUE(second.previousInstanceRunning());

        // A child started meanwhile holds nothing of the lock.
        QProcess child;
        child.start("sleep", {"30"});
        ASSERT_TRUE(child.waitForStarted());
        const QString fds = QStringLiteral("/proc/%1/fd").arg(child.processId());
        const QStringList entries =
            QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_FALSE(entries.isEmpty());
        for (const QString &fd : entries)
            EXPECT_NE(QFileInfo(fds + "/" + fd).symLinkTarget(), lockPath) << qPrintable(fd);
        child.kill();
        child.waitForFinished();
    }
    PosixSystem later;
    EXPECT_FALSE(later.previousInstanceRunning());
}

// Two sessions of one user that share the cache folder but not the runtime
// folder (su, ssh, cron, a second machine on the same home) would share the
// working folders: the second is refused whatever its runtime folder says.
// Another cache folder is another set of working folders, with its own lock.
TEST_F(InstanceLock, LiesBesideTheWorkingFoldersWhateverTheRuntimeFolder)
{
    const QString other = makeRuntime("other");
    const QString open = makeRuntime("open");
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const struct {
        const char *name;
        std::optional<QByteArray> setting;
    } seconds[] = {
        {"another private runtime folder", QFile::encodeName(other)},
        {"no runtime folder", std::nullopt},
        {"a relative one", QByteArray("relative")},
        {"one open to all", QFile::encodeName(open)},
        {"the same one", QFile::encodeName(runtime)},
    };
    for (const auto &second : seconds) {
        SCOPED_TRACE(second.name);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        PosixSystem first;
        EXPECT_FALSE(first.previousInstanceRunning());
        if (second.setting)
            qputenv("XDG_RUNTIME_DIR", *second.setting);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        PosixSystem next;
        EXPECT_TRUE(next.previousInstanceRunning());
    }
    EXPECT_TRUE(QFileInfo(lockPath).isFile());
    for (const QString &folder : {runtime, other, open})
        EXPECT_EQ(everythingIn(folder), QStringList()) << qPrintable(folder);

    PosixSystem first;
    EXPECT_FALSE(first.previousInstanceRunning());
    useCacheHome("another-cache", ::geteuid());
    PosixSystem elsewhere;
    EXPECT_FALSE(elsewhere.previousInstanceRunning());
    EXPECT_TRUE(QFileInfo(lockPath).isFile());
}

// Whatever lies at the lock's name, a crash's leftover or a fifo, folder or
// link, it never holds a start up nor keeps a lone start out; what is not a
// regular file of the user's is replaced, and no link is followed. A start
// that blocked would fail here rather than hang (inChild's limit). As root,
// each case runs once more as nobody in a cache folder of its own.
TEST_F(InstanceLock, NothingAtTheLocksNameBlocksOrRefusesALoneStart)
{
    const QString victim = folders.path() + "/victim";
    ASSERT_TRUE(writeFile(victim, "the user's file"));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0666), 0);
    const QString fifoElsewhere = folders.path() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoElsewhere).constData(), 0666), 0);
    const auto link = [](const QString &target, const QString &at) {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
    };
    const auto socketAt = [](const QString &path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(),
                    std::min<size_t>(name.size(), sizeof address.sun_path - 1));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    };
    const struct {
        const char *name;
        std::function<bool(const QString &lock)> leave;
        bool lockable = true;  // false: the lock is given up, the start goes on
        bool foreign = false;  // left by another account (needs root)
        bool rootOnly = false; // lockable by root alone, whom permission bits do not stop
    } leftovers[] = {
        {"empty", [](const QString &l) { return writeFile(l, ""); }},
        {"not a lock", [](const QString &l) { return writeFile(l, "\x01garbage\nnot a pid\n"); }},
        {"an old holder's",
         [](const QString &l) { return writeFile(l, "4194304\nmorvane-converter\nhost\n"); }},
        {"read-only",
         [](const QString &l) {
             return writeFile(l, "") && ::chmod(QFile::encodeName(l).constData(), 0400) == 0;
         }},
        {"a link to the user's file", [&](const QString &l) { return link(victim, l); }},
        {"a dangling link", [&](const QString &l) { return link(folders.path() + "/none", l); }},
        {"a link to a fifo", [&](const QString &l) { return link(fifoElsewhere, l); }},
        {"a fifo", [](const QString &l) { return ::mkfifo(QFile::encodeName(l).constData(), 0600) == 0; }},
        {"a socket", socketAt},
        {"an empty folder", [](const QString &l) { return QDir().mkdir(l); }},
        {"a folder with something in it",
         [](const QString &l) { return QDir().mkdir(l) && writeFile(l + "/kept"); }, false},
        // Perhaps another start's lock: not taken from it, nor waited for.
        {"the user's own file it may not open",
         [](const QString &l) {
             return writeFile(l, "") && ::chmod(QFile::encodeName(l).constData(), 0) == 0;
         },
         false, false, true},
        {"another account's file",
         [](const QString &l) {
             return writeFile(l, "") && ::chmod(QFile::encodeName(l).constData(), 0644) == 0;
         },
         true, true},
    };
    std::vector<uid_t> accounts{::geteuid()};
    if (isRoot())
        accounts.push_back(Nobody);
    int home = 0;
    for (const uid_t account : accounts) {
        for (const auto &leftover : leftovers) {
            SCOPED_TRACE(testing::Message() << leftover.name << " as uid " << account);
            if (leftover.foreign && !isRoot())
                continue; // only root can leave a file of another account's
            useCacheHome(QString("home%1").arg(++home), account);
            ASSERT_TRUE(QDir().mkdir(cache));
            ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(), 0700), 0);
            ASSERT_EQ(::chown(QFile::encodeName(cache).constData(), account, account), 0);
            ASSERT_TRUE(leftover.leave(lockPath));
            const uid_t owner = leftover.foreign ? (account == 0 ? Nobody : 0) : account;
            ASSERT_EQ(::lchown(QFile::encodeName(lockPath).constData(), owner, owner), 0);

            // 1: the lone start refused; 2: the second let in; 3: no lock
            // file of the user's at the name while the lock is held.
            const bool lockable = leftover.lockable || (leftover.rootOnly && account == 0);
            const QString lock = lockPath;
            const int outcome = inChild(
                [lockable, lock] {
                    PosixSystem first;
                    if (first.previousInstanceRunning())
                        return 1;
                    PosixSystem second;
                    if (second.previousInstanceRunning() != lockable)
                        return 2;
                    struct stat st {};
                    if (lockable
                        && (::lstat(QFile::encodeName(lock).constData(), &st) != 0 || !S_ISREG(st.st_mode)
                            || st.st_uid != ::geteuid()))
                        return 3;
                    return 0;
                },
                account == ::geteuid() ? uid_t(-1) : account);
            EXPECT_EQ(outcome, 0) << "-1: the start blocked; 1, 2, 3: as above";
            if (!lockable) {
                EXPECT_TRUE(QFileInfo::exists(lockPath)) << "what could not be replaced stays";
            }
        }
    }
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the user's file");
}

// A cache folder that fails its check gives no lock (the start goes on, and
// the run refuses the folder with its reason), and nothing is made where a
// link points: neither the lock nor the working folders. As root, once more
// as nobody, with the link to a folder another account left open to all.
TEST_F(InstanceLock, ACacheFolderNotPrivateGivesNoLockAndGetsNothingMade)
{
    const QString target = folders.path() + "/target";
    ASSERT_TRUE(QDir().mkdir(target));
    const struct {
        const char *name;
        mode_t targetMode;
        bool asNobody;
        std::function<bool()> arrange;
        QString problem; // what the run is told, after the cache folder's path
    } cases[] = {
        {"a link to a folder of the user's", 0700, false,
         [&] {
             return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(cache).constData())
                    == 0;
         },
         " is not private to you: it is a symbolic link"},
        {"a link to a folder open to all", 0777, false,
         [&] {
             return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(cache).constData())
                    == 0;
         },
         " is not private to you: it is a symbolic link"},
        {"a folder others may read", 0700, false,
         [&] { return QDir().mkdir(cache) && ::chmod(QFile::encodeName(cache).constData(), 0755) == 0; },
         " is not private to you: others may read or write it (mode 0755)"},
        {"as nobody, a link to root's folder open to all", 0777, true,
         [&] {
             return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(cache).constData())
                    == 0;
         },
         " is not private to you: it is a symbolic link"},
    };
    int home = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNobody && !isRoot())
            continue; // root's part of CI runs it
        const uid_t account = c.asNobody ? Nobody : ::geteuid();
        useCacheHome(QString("home%1").arg(++home), account);
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.targetMode), 0);
        ASSERT_TRUE(c.arrange());
        ASSERT_EQ(::lchown(QFile::encodeName(cache).constData(), account, account), 0);
        const QString expected = cache + c.problem;

        // 1: a lock was had (or refused); 2: the folders were not refused
        // with the reason expected.
        const int outcome = inChild(
            [expected] {
                PosixSystem first, second;
                if (first.previousInstanceRunning() || second.previousInstanceRunning())
                    return 1;
                return first.makeWorkingFolders() == expected ? 0 : 2;
            },
            c.asNobody ? account : uid_t(-1));
        EXPECT_EQ(outcome, 0);
        EXPECT_EQ(everythingIn(target), QStringList());
        QFile::remove(cache);
        QDir(cache).removeRecursively();
    }
}

// The working folders are made inside the cache folder only once it passed,
// and each is checked in turn; the first problem is the one told.
TEST(RealPlatform, WorkingFoldersAreMadeOnlyInsideAPrivateCacheFolder)
{
    QTemporaryDir root;
    const QString elsewhere = root.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ScriptedPlatform scripted; // a cache folder of its own, not yet made
    const QString cache = scripted.cacheFolder();

    EXPECT_EQ(scripted.makeWorkingFolders(), QString());
    for (const QString &folder : {cache, scripted.stagingFolder(), scripted.dataFolder()})
        EXPECT_EQ(modeOf(folder), 0700) << qPrintable(folder);
    EXPECT_EQ(scripted.makeWorkingFolders(), QString()) << "folders already there";

    ASSERT_TRUE(QDir(scripted.dataFolder()).removeRecursively());
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(),
                        QFile::encodeName(scripted.dataFolder()).constData()),
              0);
    EXPECT_EQ(scripted.makeWorkingFolders(),
              scripted.dataFolder() + " is not private to you: it is a symbolic link");
    ASSERT_TRUE(QFile::remove(scripted.dataFolder()));
    ASSERT_TRUE(writeFile(scripted.dataFolder()));
    EXPECT_EQ(scripted.makeWorkingFolders(),
              scripted.dataFolder() + " is not private to you: it is not a folder");
    EXPECT_EQ(everythingIn(elsewhere), QStringList());
}

// Owner-only whatever the umask, even one that leaves the owner no right to
// open what it made; root opens anything, so as root this runs as nobody.
TEST(RealPlatform, WorkingFoldersAreOwnerOnlyAndUsableWhateverTheUmask)
{
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    const uid_t account = isRoot() ? Nobody : ::geteuid();
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    for (const mode_t mask : {mode_t(0), mode_t(0277), mode_t(0777)}) {
        SCOPED_TRACE(mask);
        const QString home = root.path() + QString("/umask-%1").arg(mask, 0, 8);
        ASSERT_TRUE(QDir().mkdir(home));
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), account, gid_t(-1)), 0);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home + "/cache"));
        const int outcome = inChild(
            [mask] {
                ::umask(mask);
                PosixSystem real;
                return real.makeWorkingFolders().isEmpty() && !real.previousInstanceRunning() ? 0 : 1;
            },
            isRoot() ? account : uid_t(-1));
        EXPECT_EQ(outcome, 0);
        for (const QString &folder :
             {home + "/cache", home + "/cache/morvane-converter", home + "/cache/morvane-converter/tmp",
              home + "/cache/morvane-converter/data"})
            EXPECT_EQ(modeOf(folder), 0700) << qPrintable(folder);
    }
    qputenv("XDG_CACHE_HOME", saved);
}

// --------------------------------------------------------- the real program

// One private user: runtime and cache folders of its own, and program
// folders holding copies of the built executable. As root, a start may run
// as nobody; the home is then nobody's.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkdir(home.path() + "/runtime"));
        ASSERT_EQ(::chmod(QFile::encodeName(home.path() + "/runtime").constData(), 0700), 0);
    }

    void TearDown() override
    {
        for (auto &p : running) {
            p->kill();
            p->waitForFinished();
        }
    }

    // A program folder with its own copy of the executable; `cache` names
    // the user's cache folder for this start.
    QString programFolder(const QString &name)
    {
        const QString folder = home.path() + "/" + name;
        QDir().mkpath(folder);
        const QString exe = folder + "/morvane-converter";
        if (!QFileInfo::exists(exe))
            QFile::copy(MORVANE_BUILD_DIR "/morvane-converter", exe);
        return folder;
    }

    QProcess *start(const QString &folder, const QString &cache, const QStringList &arguments = {},
                    const QString &runtime = {}, bool asNobody = false)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.isEmpty() ? home.path() + "/runtime" : runtime);
        env.insert("XDG_CACHE_HOME", cache);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DISPLAY");
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(home.path());
        if (asNobody) {
            process->start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                                  folder + "/morvane-converter"}
                                          + arguments);
        } else {
            process->start(folder + "/morvane-converter", arguments);
        }
        EXPECT_TRUE(process->waitForStarted());
        running.push_back(std::move(process));
        return running.back().get();
    }

    // Up once its load has made the data folder in the user's cache.
    static bool waitUntilUp(QProcess *p, const QString &cache)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (QFileInfo(cache + "/morvane-converter/data").isDir())
                return p->state() == QProcess::Running;
            if (p->state() != QProcess::Running)
                return false;
            QThread::msleep(20);
        }
        return false;
    }

    static QStringList contents(const QString &folder) { return everythingIn(folder); }

    // The home handed to nobody, for a start as that account.
    void giveHomeToNobody()
    {
        for (const QString &path : QStringList{home.path(), home.path() + "/runtime"})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> running;
};

// Two starts of one user with the same cache folder but different runtime
// folders (su, ssh, cron): the second ends at once, silently, making nothing.
TEST_F(RealProgram, SecondStartWithTheSameCacheEndsAtOnceSilentlyAndCreatesNothing)
{
    const QString first = programFolder("first");
    const QString cache = home.path() + "/cache";
    QProcess *running1 = start(first, cache);
    ASSERT_TRUE(waitUntilUp(running1, cache)) << running1->readAllStandardError().constData();
    EXPECT_TRUE(QFileInfo(cache + "/morvane-converter/tmp").isDir());
    EXPECT_TRUE(QFileInfo(cache + "/morvane-converter/morvane-converter.lock").isFile());
    EXPECT_EQ(contents(home.path() + "/runtime"), QStringList()) << "the lock is not in the runtime folder";

    const QString second = programFolder("second");
    ASSERT_TRUE(QDir().mkdir(home.path() + "/runtime2"));
    ASSERT_EQ(::chmod(QFile::encodeName(home.path() + "/runtime2").constData(), 0700), 0);
    const QStringList cacheBefore = contents(cache + "/morvane-converter");
    QProcess *running2 = start(second, cache, {}, home.path() + "/runtime2");
    ASSERT_TRUE(running2->waitForFinished(10000));
    EXPECT_EQ(running2->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running2->exitCode(), 0);
    EXPECT_TRUE(running2->readAllStandardOutput().isEmpty());
    EXPECT_EQ(contents(second), QStringList{"morvane-converter"});
    EXPECT_EQ(contents(cache + "/morvane-converter"), cacheBefore);
    EXPECT_EQ(contents(home.path() + "/runtime2"), QStringList());

    // The first one runs on, undisturbed.
    EXPECT_FALSE(running1->waitForFinished(300));
    EXPECT_EQ(running1->state(), QProcess::Running);
}

TEST_F(RealProgram, LockOfAKilledInstanceDoesNotBlockTheNextStart)
{
    const QString folder = programFolder("program");
    QProcess *killed = start(folder, home.path() + "/cache");
    ASSERT_TRUE(waitUntilUp(killed, home.path() + "/cache"));
    killed->kill(); // SIGKILL: no chance to free the lock
    ASSERT_TRUE(killed->waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(home.path() + "/cache/morvane-converter/morvane-converter.lock"));

    ASSERT_TRUE(QDir(home.path() + "/cache/morvane-converter/data").removeRecursively());
    QProcess *next = start(folder, home.path() + "/cache");
    EXPECT_TRUE(waitUntilUp(next, home.path() + "/cache")) << next->readAllStandardError().constData();
    // And it holds the lock now: one more start ends.
    QProcess *third = start(programFolder("third"), home.path() + "/cache");
    EXPECT_TRUE(third->waitForFinished(10000));
    EXPECT_EQ(contents(home.path() + "/third"), QStringList{"morvane-converter"});
}

// A fifo at the lock's name neither freezes a start nor keeps it out; a
// cache folder that is a link gets nothing made where it points, and the
// program still comes up. As root, once more as nobody, whose link points
// to a folder of root's open to all.
TEST_F(RealProgram, AFifoAtTheLocksNameOrALinkedCacheFolderNeverStopsAStart)
{
    std::vector<bool> asNobody{false};
    if (isRoot()) {
        asNobody.push_back(true);
        giveHomeToNobody();
    }
    const QString folder = programFolder("program");
    const QString target = home.path() + "/target";
    ASSERT_TRUE(QDir().mkdir(target));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0777), 0);
    int n = 0;
    for (const bool nobody : asNobody) {
        SCOPED_TRACE(nobody ? "as nobody" : "as the user");
        const uid_t account = nobody ? Nobody : ::geteuid();

        const QString withFifo = home.path() + QString("/fifo-cache%1").arg(++n);
        ASSERT_TRUE(QDir().mkpath(withFifo + "/morvane-converter"));
        ASSERT_EQ(::chmod(QFile::encodeName(withFifo + "/morvane-converter").constData(), 0700), 0);
        const QString lock = withFifo + "/morvane-converter/morvane-converter.lock";
        ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        for (const QString &path : {withFifo, withFifo + "/morvane-converter", lock})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), account, account), 0);
        QProcess *p = start(folder, withFifo, {}, {}, nobody);
        EXPECT_TRUE(waitUntilUp(p, withFifo))
            << "blocked or ended: " << p->readAllStandardError().constData();
        EXPECT_TRUE(QFileInfo(lock).isFile());
        QProcess *second = start(folder, withFifo, {}, {}, nobody);
        EXPECT_TRUE(second->waitForFinished(10000)) << "the lock keeps a second start out";

        const QString linked = home.path() + QString("/linked-cache%1").arg(n);
        ASSERT_TRUE(QDir().mkdir(linked));
        ASSERT_EQ(::chown(QFile::encodeName(linked).constData(), account, account), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(linked + "/morvane-converter").constData()),
                  0);
        ASSERT_EQ(::lchown(QFile::encodeName(linked + "/morvane-converter").constData(), account, account),
                  0);
        QProcess *q = start(folder, linked, {}, {}, nobody);
        EXPECT_FALSE(q->waitForFinished(1500)) << q->readAllStandardError().constData();
        EXPECT_EQ(q->state(), QProcess::Running);
        EXPECT_EQ(contents(target), QStringList());
    }
}

TEST_F(RealProgram, StartsWithFoldersPresentOrUnmakable)
{
    // Folders already there: starts and runs, and keeps what they hold.
    const QString present = programFolder("present");
    const QString cache = home.path() + "/cache/morvane-converter";
    ASSERT_TRUE(QDir().mkpath(cache + "/data"));
    ASSERT_TRUE(QDir().mkpath(cache + "/tmp"));
    ASSERT_TRUE(writeFile(cache + "/data/keep"));
    QProcess *p = start(present, home.path() + "/cache");
    ASSERT_TRUE(waitUntilUp(p, home.path() + "/cache"));
    EXPECT_FALSE(p->waitForFinished(500));
    EXPECT_TRUE(QFileInfo::exists(cache + "/data/keep"));
    EXPECT_EQ(contents(present), QStringList{"morvane-converter"}) << "the program folder is only read";
    p->kill();
    p->waitForFinished();

    // A cache folder under a plain file: the program still comes up.
    const QString blocked = programFolder("blocked");
    ASSERT_TRUE(writeFile(home.path() + "/plain"));
    QProcess *q = start(blocked, home.path() + "/plain/cache");
    EXPECT_FALSE(q->waitForFinished(1500)) << q->readAllStandardError().constData();
    EXPECT_EQ(q->state(), QProcess::Running);
}

// The program takes nothing from its command line, not even the toolkit's
// own options: a platform that does not exist would end it at once.
TEST_F(RealProgram, ToolkitOptionsOnTheCommandLineAreIgnored)
{
    const QString folder = programFolder("options");
    QProcess *p = start(folder, home.path() + "/cache",
                        {"-platform", "no-such-platform", "-style", "no-such-style", "-stylesheet",
                         home.path() + "/none.qss", "-reverse"});
    EXPECT_TRUE(waitUntilUp(p, home.path() + "/cache")) << p->readAllStandardError().constData();
    EXPECT_FALSE(p->waitForFinished(500));
    EXPECT_EQ(p->state(), QProcess::Running);
    EXPECT_FALSE(p->readAllStandardError().contains("no-such"));
}

// ---------------------------------------------------------------- colour key

TEST(ColourKey, ExactlyTheKeyColouredPixelsAreLeftOutOfTheMask)
{
    struct Pixel {
        QRgb colour;
        bool seeThrough;
    };
    const Pixel pixels[] = {
        {qRgb(255, 0, 255), true},  {qRgb(254, 0, 255), false}, {qRgb(255, 1, 255), false},
        {qRgb(255, 0, 254), false}, {qRgb(0, 0, 0), false},     {qRgb(255, 255, 255), false},
        {qRgb(255, 0, 255), true},
    };
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(int(format));
        QImage picture(int(std::size(pixels)), 2, format);
        picture.fill(Qt::white);
        for (int x = 0; x < int(std::size(pixels)); ++x)
            picture.setPixel(x, 1, pixels[x].colour);
        QWidget window;
        ColourKeyWindow::apply(&window, picture, qRgb(255, 0, 255));
        const QRegion mask = window.mask();
        for (int x = 0; x < int(std::size(pixels)); ++x) {
            EXPECT_TRUE(mask.contains(QPoint(x, 0)));
            EXPECT_EQ(!mask.contains(QPoint(x, 1)), pixels[x].seeThrough) << x;
        }
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(window.windowOpacity(), 1.0);
    }
}

TEST(ColourKey, MainWindowMaskFollowsItsPicturePixelByPixel)
{
    ScriptedPlatform scripted;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    const QImage picture = window.skinPicture();
    const QRegion mask = window.mask();
    int seeThrough = 0, mismatches = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool key = (picture.pixel(x, y) & 0xffffff) == 0xff00ff;
            seeThrough += key;
            mismatches += key == mask.contains(QPoint(x, y));
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(seeThrough, 0);
    EXPECT_LT(seeThrough, picture.width() * picture.height());
}

TEST(ColourKey, MainWindowPaintsItsKeyPixelsFullyTransparentAndTheRestAsTheSkin)
{
    // A compositor draws what the window paints, whatever its mask.
    ScriptedPlatform scripted;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    const QImage picture = window.skinPicture();
    const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int wrong = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb skin = picture.pixel(x, y), shown = painted.pixel(x, y);
            if ((skin & 0xffffff) == 0xff00ff)
                wrong += qAlpha(shown) != 0;
            else
                wrong += shown != (skin | 0xff000000u);
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
