// Putting a staged result at the user's output path: one rename on one file
// system, else a copy into a file of our own beside the output; never a
// write through a name someone else could have planted.

#include "platform/FileCopy.h"
#include "platform/ResultDelivery.h"
#include "support/Missing.h"
#include "support/TestSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Whatever the folder holds, hidden names included, one space between.
std::string entriesOf(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(' ')
        .toStdString();
}

// The delivery's calls, with the staged file's rename refused as it is
// across file systems.
ResultDelivery::Calls refusingTheRename()
{
    ResultDelivery::Calls calls;
    calls.renameAt = [real = calls.renameAt](int fromDir, const char *from, int toDir, const char *to) {
        if (QByteArray(from).contains("tmpFile")) {
            errno = EXDEV;
            return -1;
        }
        return real(fromDir, from, toDir, to);
    };
    return calls;
}

// How the staged result meets its output: in one file system, with the
// rename refused there (the copy beside, on one disk), or on a real second
// file system.
enum class Route { OneFileSystem, RenameRefused, SecondFileSystem };

const char *nameOf(Route route)
{
    switch (route) {
    case Route::OneFileSystem: return "rename";
    case Route::RenameRefused: return "copy beside";
    case Route::SecondFileSystem: return "copy to a second file system";
    }
    return "";
}

const uid_t nobody = 65534;
const gid_t nogroup = 65534;
const gid_t users = 100; // neither root's group nor nobody's

struct Account {
    const char *name;
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups; // supplementary
};
const Account root{"root", 0, 0, {}};
const Account nobodyAlone{"nobody", nobody, nogroup, {}};
const Account nobodyInUsers{"nobody in users", nobody, nogroup, {users}};

// Runs what in a child process as the account, under umask 022; the
// child's exit status, or -1 when it did not end by itself.
int runAs(const Account &account, const std::function<int()> &what)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::setgroups(account.groups.size(), account.groups.data()) != 0 || ::setgid(account.gid) != 0
            || ::setuid(account.uid) != 0)
            ::_exit(100);
        ::umask(022);
        ::_exit(what());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int deliverAs(const Account &account, const QString &staged, const QString &output, Route route)
{
    return runAs(account, [&] {
        const ResultDelivery::Calls calls =
            route == Route::RenameRefused ? refusingTheRename() : ResultDelivery::Calls{};
        return int(ResultDelivery::deliver(staged, output, calls).outcome);
    });
}

// Folders of a shared machine, made by root: a staging folder private to
// the account that delivers, and output folders of any mode and group,
// here or on the second file system.
class DeliveringOnASharedMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            SKIP_OR_FAIL_MISSING("needs root to act as a second account");
        ASSERT_TRUE(::mkdtemp(top));
        ASSERT_EQ(::chmod(top, 0755), 0);
        made.push_back(QString::fromLocal8Bit(top));
    }
    void TearDown() override
    {
        for (const QString &folder : made)
            QDir(folder).removeRecursively();
    }

    QString topFolder() const { return made.front(); }

    // The account's own staged result.
    QString stagedBy(const Account &account)
    {
        const QString folder = topFolder() + "/staging" + QString::number(++count);
        const QString staged = folder + "/tmpFile.avi";
        if (!QDir().mkdir(folder) || !writeFile(staged, "the new result"))
            return {};
        ::chown(QFile::encodeName(folder).constData(), account.uid, account.gid);
        ::chown(QFile::encodeName(staged).constData(), account.uid, account.gid);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        ::chmod(QFile::encodeName(staged).constData(), 0600);
        return staged;
    }

    // Empty when the route needs a second file system and there is none.
    QString outputFolder(mode_t mode, gid_t group, Route route)
    {
        QString folder;
        if (route == Route::SecondFileSystem) {
            char shm[] = "/dev/shm/delivery-XXXXXX";
            if (!::mkdtemp(shm))
                return {};
            folder = QString::fromLocal8Bit(shm);
            made.push_back(folder);
            if (statOf(folder).st_dev == statOf(topFolder()).st_dev)
                return {};
        } else {
            folder = topFolder() + "/out" + QString::number(++count);
            if (!QDir().mkdir(folder))
                return {};
        }
        // The group first: a later chown could drop the setgid bit.
        if (::chown(QFile::encodeName(folder).constData(), 0, group) != 0
            || ::chmod(QFile::encodeName(folder).constData(), mode) != 0)
            return {};
        return folder;
    }

    char top[64] = "/tmp/delivery-shared-XXXXXX";
    QStringList made;
    int count = 0;
};

class Delivering : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeFile(staged, "the new result"));
        ASSERT_TRUE(writeFile(victim, "someone else's file"));
    }

    TestSystem sys;
    QTemporaryDir staging;
    QTemporaryDir outputs;
    QTemporaryDir elsewhere;
    const QString staged = staging.path() + "/tmpFile.avi";
    const QString output = outputs.path() + "/clip.avi";
    const QString victim = elsewhere.path() + "/victim";
};

TEST_F(Delivering, OnOneFileSystemTheStagedFileItselfBecomesTheOutput)
{
    ASSERT_TRUE(writeFile(output, "old"));
    const ino_t stagedInode = statOf(staged).st_ino;

    EXPECT_EQ(sys.deliver(staged, output).outcome, Delivery::Outcome::Delivered);

    EXPECT_EQ(readFile(output), "the new result");
    EXPECT_EQ(statOf(output).st_ino, stagedInode) << "renamed, not copied";
    EXPECT_FALSE(QFileInfo::exists(staged));
    EXPECT_EQ(QDir(outputs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.avi"});
}

TEST_F(Delivering, NeverWritesThroughALinkPlantedWhereItsOwnFileGoes)
{
    // Another file system: the copy beside the output; the first name it
    // gives its file has a link to someone else's file in its place. The
    // unnamed copy is linked there only once whole; without unnamed files
    // the copy is made under that name from the start.
    for (bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "unnamed until whole" : "no unnamed files");
        ASSERT_TRUE(writeFile(staged, "the new result"));
        QFile::remove(output);
        QFile::remove(outputs.path() + "/.planted");
        sys.faults = {{"renameAt", "tmpFile", EXDEV}};
        if (!unnamedFiles)
            sys.faults.push_back({"openUnnamed", "", EOPNOTSUPP});
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                            QFile::encodeName(outputs.path() + "/.planted").constData()),
                  0);
        QByteArrayList names = {".planted", ".fresh"};
        sys.temporaryName = [&names](const QByteArray &) { return names.takeFirst(); };

        EXPECT_EQ(sys.deliver(staged, output).outcome, Delivery::Outcome::Delivered);

        EXPECT_EQ(readFile(victim), "someone else's file");
        EXPECT_TRUE(S_ISREG(statOf(output).st_mode));
        EXPECT_EQ(readFile(output), "the new result");
        EXPECT_TRUE(S_ISLNK(statOf(outputs.path() + "/.planted").st_mode)) << "not ours to remove";
        EXPECT_FALSE(QFileInfo::exists(outputs.path() + "/.fresh"));
    }
}

TEST_F(Delivering, AnOutputThatIsALinkIsReplacedAndItsTargetKept)
{
    for (bool otherFileSystem : {false, true}) {
        SCOPED_TRACE(otherFileSystem ? "copy beside" : "rename");
        ASSERT_TRUE(writeFile(staged, "the new result"));
        QFile::remove(output);
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(output).constData()), 0);
        sys.faults.clear();
        if (otherFileSystem)
            sys.faults = {{"renameAt", "tmpFile", EXDEV}};

        EXPECT_EQ(sys.deliver(staged, output).outcome, Delivery::Outcome::Delivered);

        EXPECT_EQ(readFile(victim), "someone else's file");
        EXPECT_TRUE(S_ISREG(statOf(output).st_mode));
        EXPECT_EQ(readFile(output), "the new result");
    }
}

TEST_F(Delivering, ReadOnlyOutputsAndFoldersThatCannotTakeItAreRefused)
{
    const struct {
        const char *name;
        QString outputPath;
        Delivery::Outcome outcome;
    } cases[] = {
        {"read-only output", output, Delivery::Outcome::ReadOnlyOutput},
        {"missing folder", outputs.path() + "/none/clip.avi", Delivery::Outcome::FolderUnwritable},
        {"a folder in the way", outputs.path() + "/folder", Delivery::Outcome::PlaceFailed},
    };
    ASSERT_TRUE(writeFile(output, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(output).constData(), 0444), 0);
    ASSERT_TRUE(QDir().mkdir(outputs.path() + "/folder"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sys.deliver(staged, c.outputPath).outcome, c.outcome);
        EXPECT_EQ(readFile(staged), "the new result") << "the staged result stays for the wrap-up";
    }
    EXPECT_EQ(readFile(output), "old");
    EXPECT_EQ(statOf(output).st_mode & 07777, 0444u);
}

TEST(DeliveringAcross, ARealSecondFileSystemGetsACompleteCopyAndNothingBeside)
{
    QTemporaryDir staging;
    QTemporaryDir outputs(QStringLiteral("/dev/shm/delivery-XXXXXX"));
    if (!outputs.isValid() || statOf(staging.path()).st_dev == statOf(outputs.path()).st_dev)
        SKIP_OR_FAIL_MISSING("no second file system at /dev/shm here");
    const QString staged = staging.path() + "/tmpFile.mp4";
    const QByteArray result(3 << 20, 'r');
    ASSERT_TRUE(writeFile(staged, result));
    ASSERT_TRUE(writeFile(outputs.path() + "/clip.mp4", "old"));
    TestSystem sys;

    EXPECT_EQ(sys.deliver(staged, outputs.path() + "/clip.mp4").outcome, Delivery::Outcome::Delivered);

    EXPECT_EQ(readFile(outputs.path() + "/clip.mp4"), result);
    EXPECT_EQ(QDir(outputs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.mp4"});
}

// A replaced output keeps who may read it: a private file stays private,
// whichever way the result gets there; a new one gets the usual mode.
TEST_F(Delivering, TheReplacedOutputKeepsItsPermissionBitsAndGroup)
{
    const bool root = ::geteuid() == 0;
    const gid_t otherGroup = 65534;
    for (bool otherFileSystem : {false, true}) {
        for (mode_t mode : {0600u, 0640u, 0604u, 0660u, 0700u, 0755u}) {
            SCOPED_TRACE(QStringLiteral("%1, mode %2")
                             .arg(otherFileSystem ? "copy beside" : "rename")
                             .arg(mode, 4, 8, QLatin1Char('0'))
                             .toStdString());
            ASSERT_TRUE(writeFile(staged, "the new result"));
            ASSERT_EQ(::chmod(QFile::encodeName(staged).constData(), 0644), 0);
            QFile::remove(output);
            ASSERT_TRUE(writeFile(output, "old"));
            ASSERT_EQ(::chmod(QFile::encodeName(output).constData(), mode), 0);
            if (root) {
                ASSERT_EQ(::chown(QFile::encodeName(output).constData(), 0, otherGroup), 0);
            }
            const gid_t group = statOf(output).st_gid;
            sys.faults.clear();
            if (otherFileSystem)
                sys.faults = {{"renameAt", "tmpFile", EXDEV}};

            EXPECT_EQ(sys.deliver(staged, output).outcome, Delivery::Outcome::Delivered);

            EXPECT_EQ(readFile(output), "the new result");
            EXPECT_EQ(statOf(output).st_mode & 07777, mode);
            EXPECT_EQ(statOf(output).st_gid, group);
        }
    }

    // A new output: what any new file gets under the umask.
    for (bool otherFileSystem : {false, true}) {
        SCOPED_TRACE(otherFileSystem ? "new, copy beside" : "new, rename");
        ASSERT_TRUE(writeFile(staged, "the new result"));
        ASSERT_EQ(::chmod(QFile::encodeName(staged).constData(), 0600), 0);
        QFile::remove(output);
        sys.faults.clear();
        if (otherFileSystem)
            sys.faults = {{"renameAt", "tmpFile", EXDEV}};
        const mode_t before = ::umask(027);
        const Delivery delivered = sys.deliver(staged, output);
        ::umask(before);
        EXPECT_EQ(delivered.outcome, Delivery::Outcome::Delivered);
        EXPECT_EQ(statOf(output).st_mode & 07777, 0640u);
    }
}

// Another account that may write the output's folder swaps the file in the
// last moment: the run must not call that a delivery.
TEST_F(Delivering, AnOutputSwappedDuringTheDeliveryIsReportedNotDelivered)
{
    const ResultDelivery::Calls real;
    const QString outputsPath = outputs.path();
    const QString victimPath = victim;
    const struct {
        const char *name;
        std::function<int(int, const char *, int, const char *)> renameAt;
    } swaps[] = {
        {"their link in place of the file beside the output",
         [&](int fromDir, const char *from, int toDir, const char *to) {
             if (QByteArray(from).contains("tmpFile")) {
                 errno = EXDEV;
                 return -1;
             }
             const QByteArray ours = QFile::encodeName(outputsPath) + '/' + from;
             ::rename(ours.constData(), QFile::encodeName(outputsPath + "/moved away").constData());
             ::symlink(QFile::encodeName(victimPath).constData(), ours.constData());
             return real.renameAt(fromDir, from, toDir, to);
         }},
        {"another file at the output right after the rename",
         [&](int fromDir, const char *from, int toDir, const char *to) {
             const int done = real.renameAt(fromDir, from, toDir, to);
             const QByteArray placed = QFile::encodeName(outputsPath) + '/' + to;
             ::unlink(placed.constData());
             ::symlink(QFile::encodeName(victimPath).constData(), placed.constData());
             return done;
         }},
    };
    for (const auto &swap : swaps) {
        SCOPED_TRACE(swap.name);
        ASSERT_TRUE(writeFile(staged, "the new result"));
        QFile::remove(output);
        ASSERT_TRUE(writeFile(output, "old"));
        ResultDelivery::Calls calls;
        calls.renameAt = swap.renameAt;

        EXPECT_EQ(ResultDelivery::deliver(staged, output, calls).outcome, Delivery::Outcome::Replaced);

        EXPECT_EQ(readFile(victim), "someone else's file");
        QFile::remove(outputs.path() + "/moved away");
    }
}

// In a sticky folder only the owner may replace a file: the user is told
// whose it is rather than that the folder cannot be written.
TEST(DeliveringAsAnotherUser, AnotherUsersOutputInAStickyFolderIsReportedAsTheirs)
{
    if (::geteuid() != 0)
        SKIP_OR_FAIL_MISSING("needs root to act as a second account");
    char shared[] = "/tmp/delivery-shared-XXXXXX";
    char own[] = "/tmp/delivery-own-XXXXXX";
    ASSERT_TRUE(::mkdtemp(shared) && ::mkdtemp(own));
    ASSERT_EQ(::chmod(shared, 01777), 0);
    ASSERT_EQ(::chown(own, 65534, 65534), 0);
    const QString output = QString::fromLocal8Bit(shared) + "/clip.avi";
    const QString staged = QString::fromLocal8Bit(own) + "/tmpFile.avi";
    ASSERT_TRUE(writeFile(output, "root's file"));
    ASSERT_EQ(::chmod(QFile::encodeName(output).constData(), 0666), 0);
    ASSERT_TRUE(writeFile(staged, "the new result"));
    ASSERT_EQ(::chown(QFile::encodeName(staged).constData(), 65534, 65534), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(int(ResultDelivery::deliver(staged, output).outcome));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    QDir(QString::fromLocal8Bit(shared)).removeRecursively();
    const QByteArray kept = readFile(staged);
    QDir(QString::fromLocal8Bit(own)).removeRecursively();

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), int(Delivery::Outcome::ForeignOutput));
    EXPECT_EQ(kept, "the new result");
}

// A shared project folder, setgid and of a group its members share: a new
// output there belongs to that group, as any file made there does, however
// it arrives. Where the user may not give the staged file that group, the
// copy made in the folder has it.
TEST_F(DeliveringOnASharedMachine, ANewOutputInASetgidFolderGetsTheFoldersGroup)
{
    const struct {
        const Account &account;
        Route route;
        mode_t folderMode;
        gid_t group;  // the output's afterwards
        bool renamed; // the staged file itself became the output
    } cases[] = {
        {root, Route::OneFileSystem, 02777, users, true},
        {root, Route::RenameRefused, 02777, users, false},
        {root, Route::SecondFileSystem, 02777, users, false},
        {nobodyInUsers, Route::OneFileSystem, 02777, users, true},
        {nobodyAlone, Route::OneFileSystem, 02777, users, false},
        {nobodyAlone, Route::RenameRefused, 02777, users, false},
        {nobodyAlone, Route::SecondFileSystem, 02777, users, false},
        // Not setgid: the user's own group, whatever the folder's.
        {nobodyInUsers, Route::OneFileSystem, 0777, nogroup, true},
        {root, Route::RenameRefused, 0777, 0, false},
    };
    bool secondFileSystemMissing = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, folder %3")
                         .arg(c.account.name, nameOf(c.route))
                         .arg(c.folderMode, 5, 8, QLatin1Char('0'))
                         .toStdString());
        const QString folder = outputFolder(c.folderMode, users, c.route);
        if (folder.isEmpty()) {
            secondFileSystemMissing = true;
            continue;
        }
        const QString staged = stagedBy(c.account);
        ASSERT_FALSE(staged.isEmpty());
        const ino_t stagedInode = statOf(staged).st_ino;
        const QString output = folder + "/new.avi";

        EXPECT_EQ(deliverAs(c.account, staged, output, c.route), int(Delivery::Outcome::Delivered));

        const struct stat st = statOf(output);
        EXPECT_EQ(readFile(output), "the new result");
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_uid, c.account.uid);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        EXPECT_EQ(st.st_ino == stagedInode, c.renamed);
        EXPECT_EQ(entriesOf(folder), "new.avi");
    }
    if (secondFileSystemMissing)
        SKIP_OR_FAIL_MISSING("no second file system at /dev/shm here");
}

// Another account that may write the output's folder plants a 0666 file
// at the output's name (and a hard link to it elsewhere): the output must
// not take that mode, or that account could write into it. Only the user's
// own file lends its permission bits and group.
TEST_F(DeliveringOnASharedMachine, TheReplacedOutputKeepsItsLooksOnlyWhenItWasTheUsersOwn)
{
    const struct {
        const char *name;
        const Account &account;
        uid_t owner; // of the file at the output's name
        gid_t ownerGroup;
        mode_t mode;
        mode_t folderMode; // the folder's group is users
        mode_t expectedMode;
        gid_t expectedGroup;
    } cases[] = {
        {"nobody over root's 0666 file", nobodyAlone, 0, 0, 0666, 0777, 0644, nogroup},
        {"root over nobody's 0666 file", root, nobody, nogroup, 0666, 0777, 0644, 0},
        {"root over nobody's 0666 file in a setgid folder", root, nobody, nogroup, 0666, 02777, 0644, users},
        {"nobody over root's 0666 file in a setgid folder of another group", nobodyAlone, 0, 0, 0666, 02777,
         0644, users},
        {"nobody over its own 0600 file", nobodyInUsers, nobody, nogroup, 0600, 0777, 0600, nogroup},
        {"nobody over its own 0640 file in a setgid folder", nobodyInUsers, nobody, nogroup, 0640, 02777,
         0640, nogroup},
        {"root over its own 0640 file of nobody's group", root, 0, nogroup, 0640, 0777, 0640, nogroup},
    };
    for (Route route : {Route::OneFileSystem, Route::RenameRefused}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.name, nameOf(route)).toStdString());
            const QString folder = outputFolder(c.folderMode, users, route);
            const QString staged = stagedBy(c.account);
            ASSERT_FALSE(folder.isEmpty() || staged.isEmpty());
            const QString output = folder + "/clip.avi";
            const QString link = topFolder() + "/their link" + QString::number(count);
            ASSERT_TRUE(writeFile(output, "old"));
            ASSERT_EQ(::chown(QFile::encodeName(output).constData(), c.owner, c.ownerGroup), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(output).constData(), c.mode), 0);
            ASSERT_EQ(::link(QFile::encodeName(output).constData(), QFile::encodeName(link).constData()), 0);

            EXPECT_EQ(deliverAs(c.account, staged, output, route), int(Delivery::Outcome::Delivered));

            const struct stat st = statOf(output);
            EXPECT_EQ(readFile(output), "the new result");
            EXPECT_EQ(st.st_uid, c.account.uid);
            EXPECT_EQ(st.st_gid, c.expectedGroup);
            EXPECT_EQ(st.st_mode & 07777, c.expectedMode);
            EXPECT_NE(st.st_ino, statOf(link).st_ino) << "a new file, not the one linked elsewhere";
            EXPECT_EQ(readFile(link), "old");
            EXPECT_EQ(entriesOf(folder), "clip.avi");
        }
    }
}

// The program killed while the copy beside the output is being written:
// the copy has no name yet, so the folder holds what it held before.
TEST(DeliveringAcross, ACopyKilledMidWayLeavesNothingInTheOutputFolder)
{
    bool secondFileSystemMissing = false;
    for (Route route : {Route::RenameRefused, Route::SecondFileSystem}) {
        for (bool oldOutput : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(nameOf(route), oldOutput ? "old output" : "new output")
                             .toStdString());
            QTemporaryDir staging;
            QTemporaryDir outputs(route == Route::SecondFileSystem
                                      ? QStringLiteral("/dev/shm/delivery-XXXXXX")
                                      : QDir::tempPath() + "/delivery-XXXXXX");
            if (route == Route::SecondFileSystem
                && (!outputs.isValid() || statOf(staging.path()).st_dev == statOf(outputs.path()).st_dev)) {
                secondFileSystemMissing = true;
                continue;
            }
            const QString staged = staging.path() + "/tmpFile.mp4";
            const QString output = outputs.path() + "/clip.mp4";
            ASSERT_TRUE(writeFile(staged, QByteArray(3 << 20, 'r')));
            if (oldOutput) {
                ASSERT_TRUE(writeFile(output, "old"));
            }

            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ResultDelivery::Calls calls =
                    route == Route::RenameRefused ? refusingTheRename() : ResultDelivery::Calls{};
                int chunks = 0;
                calls.copyChunk = [&chunks](int in, int out, size_t count) -> ssize_t {
                    if (++chunks > 1)
                        ::_exit(42); // as a kill -9 would: nothing tidied up
                    return FileCopy::copyChunk(in, out, std::min<size_t>(count, 1 << 20));
                };
                ResultDelivery::deliver(staged, output, calls);
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 42) << "ended during the copy";

            EXPECT_EQ(entriesOf(outputs.path()), oldOutput ? "clip.mp4" : "");
            if (oldOutput) {
                EXPECT_EQ(readFile(output), "old");
            }
        }
    }
    if (secondFileSystemMissing)
        SKIP_OR_FAIL_MISSING("no second file system at /dev/shm here");
}

// Where the output's file system has no unnamed files, or the finished
// copy cannot be named, the copy is made under a hidden name of our own:
// still whole or nothing at the output, and nothing left beside it.
TEST_F(Delivering, WithoutUnnamedFilesTheCopyStillArrivesWholeAndLeavesNothing)
{
    using Fault = TestSystem::Fault;
    const Fault renameRefused{"renameAt", "tmpFile", EXDEV};
    const Fault partWay{"copyChunk", "", ENOSPC, 4096};
    const struct {
        const char *name;
        std::vector<Fault> faults;
        Delivery::Outcome outcome;
    } cases[] = {
        {"a file system without them",
         {renameRefused, {"openUnnamed", "", EOPNOTSUPP}},
         Delivery::Outcome::Delivered},
        {"a kernel that does not know them",
         {renameRefused, {"openUnnamed", "", EISDIR}},
         Delivery::Outcome::Delivered},
        {"no /proc and no right to link a descriptor",
         {renameRefused, {"linkAt", "", ENOENT}},
         Delivery::Outcome::Delivered},
        {"a hidden copy failing part way",
         {renameRefused, {"openUnnamed", "", EOPNOTSUPP}, partWay},
         Delivery::Outcome::WriteFailed},
        {"an unnamed copy failing part way", {renameRefused, partWay}, Delivery::Outcome::WriteFailed},
    };
    const QByteArray result = "the new result" + QByteArray(100000, 'r');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(staged, result));
        QFile::remove(output);
        ASSERT_TRUE(writeFile(output, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(output).constData(), 0640), 0);
        sys.faults = c.faults;

        EXPECT_EQ(sys.deliver(staged, output).outcome, c.outcome);

        const bool delivered = c.outcome == Delivery::Outcome::Delivered;
        EXPECT_EQ(readFile(output), delivered ? result : QByteArray("old"));
        EXPECT_EQ(statOf(output).st_mode & 07777, 0640u);
        EXPECT_EQ(entriesOf(outputs.path()), "clip.avi");
    }
}

} // namespace
