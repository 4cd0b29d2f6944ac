#include "platform/ResultDelivery.h"

#include "platform/UniqueFd.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ResultDelivery {

namespace {

using Outcome = Delivery::Outcome;

Delivery failed(Outcome outcome, int error) { return {outcome, {error}}; }

// Errors that mean the folder cannot take a new name at all.
bool folderRefuses(int error)
{
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == EPERM || error == EROFS;
}

QByteArray randomName(const QByteArray &outputName)
{
    const quint64 tag = QRandomGenerator::system()->generate64();
    return '.' + outputName + '.' + QByteArray::number(tag, 36);
}

mode_t currentUmask()
{
    // Read, not set and reset: another thread may be making a file meanwhile.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8) & 0777);
        }
    }
    return 022;
}

// What the output is to look like. A replaced file of the user's own keeps
// its permission bits and group; anything else (a new output, another
// account's file, a link) gets what a file made in the output's folder gets:
// the usual mode under the umask, and the folder's group where the folder is
// setgid. Another account's file lends nothing: it may have been planted
// 0666 to be written into afterwards.
struct Looks {
    mode_t mode = 0;
    gid_t group = gid_t(-1);
    bool kept = false; // the replaced file's: its group is kept where the user may set it
};

Looks looksFor(const struct stat *replaced, const struct stat &folder)
{
    if (replaced && S_ISREG(replaced->st_mode) && replaced->st_uid == ::geteuid())
        return {mode_t(replaced->st_mode & 0777), replaced->st_gid, true};
    const gid_t group = (folder.st_mode & S_ISGID) ? folder.st_gid : ::getegid();
    return {mode_t(0666 & ~currentUmask()), group, false};
}

// The mode, and a kept group where the user may set it; a new file's group
// is its maker's business (see deliver and copyBeside).
SysResult giveLooks(int fd, const Looks &looks)
{
    if (looks.kept) {
        // Where the user may not, the group the file was made with stands.
        [[maybe_unused]] const int kept = ::fchown(fd, uid_t(-1), looks.group);
    }
    return ::fchmod(fd, looks.mode) == 0 ? SysResult{} : SysResult{errno};
}

// After the rename the output must name the very file that was written;
// another account able to write the folder could have swapped it.
bool outputIs(int folder, const QByteArray &name, int written)
{
    struct stat placed {
    }, ours{};
    return ::fstatat(folder, name.constData(), &placed, AT_SYMLINK_NOFOLLOW) == 0
           && ::fstat(written, &ours) == 0 && placed.st_dev == ours.st_dev && placed.st_ino == ours.st_ino;
}

// Why a rename over the output failed.
Delivery renameFailed(int error, bool foreignInStickyFolder)
{
    if ((error == EPERM || error == EACCES) && foreignInStickyFolder)
        return failed(Outcome::ForeignOutput, error);
    return failed(folderRefuses(error) ? Outcome::FolderUnwritable : Outcome::PlaceFailed, error);
}

// A hidden name of our own beside the output, made exclusively and never
// followed through a link.
UniqueFd namedBeside(int folder, const QByteArray &name, QByteArray &temporary, const Calls &calls)
{
    UniqueFd out;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        temporary = calls.temporaryName(name);
        out = UniqueFd(calls.openAt(folder, temporary.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out && errno != EEXIST)
            break;
    }
    return out;
}

// Gives the whole, unnamed copy a fresh name of our own beside the output;
// a link never replaces what is there. 0, or why not.
int nameUnnamed(int file, int folder, const QByteArray &name, QByteArray &temporary, const Calls &calls)
{
    const QByteArray viaProc = "/proc/self/fd/" + QByteArray::number(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = calls.temporaryName(name);
        if (calls.linkAt(AT_FDCWD, viaProc.constData(), folder, temporary.constData(), AT_SYMLINK_FOLLOW)
            == 0)
            return 0;
        // Without /proc, root may still link the descriptor itself.
        if (errno == ENOENT && calls.linkAt(file, "", folder, temporary.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The copy beside the output, made in the output's folder (so it has the
// group a new file gets there), written, given its looks and flushed while
// it has no name; only then named and renamed over the output. A crash
// mid-copy leaves nothing in the user's folder.
Delivery copyBeside(int in, int folder, const QByteArray &name, const Looks &looks,
                    bool foreignInStickyFolder, const Calls &calls, bool unnamedFirst = true)
{
    QByteArray temporary;
    UniqueFd out;
    if (unnamedFirst)
        out = UniqueFd(calls.openAt(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    const bool unnamed = bool(out);
    if (!unnamed) {
        // A file system without unnamed files (EOPNOTSUPP; EISDIR from a
        // kernel that does not know them) gets the copy under a hidden name
        // from the start, which a crash mid-copy leaves behind.
        if (unnamedFirst && errno != EOPNOTSUPP && errno != EISDIR)
            return failed(folderRefuses(errno) ? Outcome::FolderUnwritable : Outcome::WriteFailed, errno);
        out = namedBeside(folder, name, temporary, calls);
        if (!out)
            return failed(folderRefuses(errno) ? Outcome::FolderUnwritable : Outcome::WriteFailed, errno);
    }

    SysResult written = FileCopy::copyAll(in, out.get(), calls.copyChunk);
    if (written)
        written = giveLooks(out.get(), looks);
    if (written && ::fsync(out.get()) != 0)
        written = {errno};
    if (!written) {
        if (!unnamed)
            ::unlinkat(folder, temporary.constData(), 0);
        return {Outcome::WriteFailed, written};
    }
    if (unnamed && nameUnnamed(out.get(), folder, name, temporary, calls) != 0) {
        // No /proc, and no right to link a descriptor: copied again, named.
        if (::lseek(in, 0, SEEK_SET) != 0)
            return failed(Outcome::WriteFailed, errno);
        return copyBeside(in, folder, name, looks, foreignInStickyFolder, calls, false);
    }
    if (calls.renameAt(folder, temporary.constData(), folder, name.constData()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        return renameFailed(error, foreignInStickyFolder);
    }
    if (!outputIs(folder, name, out.get()))
        return failed(Outcome::Replaced, 0);
    return {Outcome::Delivered, out.close()};
}

} // namespace

Calls::Calls()
    : renameAt(::renameat), openAt([](int dir, const char *name, int flags, mode_t mode) {
          return ::openat(dir, name, flags, mode);
      }),
      linkAt(::linkat), temporaryName(randomName)
{
}

Delivery deliver(const QString &stagedResult, const QString &outputPath, const Calls &calls)
{
    const QByteArray staged = QFile::encodeName(stagedResult);
    UniqueFd result(::open(staged.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!result)
        return failed(Outcome::NoResult, errno);
    struct stat made {};
    if (::fstat(result.get(), &made) != 0 || !S_ISREG(made.st_mode))
        return failed(Outcome::NoResult, EINVAL);
    if (made.st_size == 0)
        return failed(Outcome::EmptyResult, 0);

    const QFileInfo target(outputPath);
    const QByteArray name = QFile::encodeName(target.fileName());
    if (name.isEmpty())
        return failed(Outcome::PlaceFailed, EISDIR);
    // Every later step names the output relative to this folder, so the
    // folder cannot be swapped for another under us.
    UniqueFd folder(
        ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return failed(Outcome::FolderUnwritable, errno);

    struct stat existing {};
    const bool exists = ::fstatat(folder.get(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return failed(Outcome::PlaceFailed, EISDIR);
        // The mode bits, not access(): root must be refused the same.
        if (S_ISREG(existing.st_mode) && !(existing.st_mode & S_IWUSR))
            return failed(Outcome::ReadOnlyOutput, EACCES);
    }
    struct stat folderStat {};
    if (::fstat(folder.get(), &folderStat) != 0)
        return failed(Outcome::FolderUnwritable, errno);
    const bool foreignInStickyFolder =
        exists && existing.st_uid != ::geteuid() && (folderStat.st_mode & S_ISVTX);
    // A link at the output is replaced, not followed: the new file is a new one.
    const Looks looks = looksFor(exists ? &existing : nullptr, folderStat);

    // One file system: one atomic rename, nothing copied, where the staged
    // file may be given the group a new file gets in the folder; where the
    // user may not (a setgid folder of a group not the user's), the copy
    // beside, made in the folder, gets it. On another file system the rename
    // could only fail, and the copy beside is flushed by itself.
    if (made.st_dev == folderStat.st_dev
        && (looks.kept || ::fchown(result.get(), uid_t(-1), looks.group) == 0)) {
        // Flushed before it takes the old file's place, so that a crash soon
        // after never leaves an empty file where a good one stood.
        SysResult ready = giveLooks(result.get(), looks);
        if (ready && ::fsync(result.get()) != 0)
            ready = {errno};
        if (!ready)
            return {Outcome::WriteFailed, ready};
        if (calls.renameAt(AT_FDCWD, staged.constData(), folder.get(), name.constData()) == 0) {
            if (!outputIs(folder.get(), name, result.get()))
                return failed(Outcome::Replaced, 0);
            return {};
        }
        // A second mount of the same file system refuses it too (EXDEV).
        if (errno != EXDEV)
            return renameFailed(errno, foreignInStickyFolder);
    }
    return copyBeside(result.get(), folder.get(), name, looks, foreignInStickyFolder, calls);
}

} // namespace ResultDelivery
