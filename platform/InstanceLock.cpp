#include "platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InstanceLock {

namespace {

constexpr const char *Name = "morvane-converter.lock";

// Non-blocking: a fifo at the name must not hold the start up in open().
// Close-on-exec: a transcoder must not inherit the lock and hold it on.
constexpr int Flags = O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;

bool isOwnRegularFile(const struct stat &st) { return S_ISREG(st.st_mode) && st.st_uid == ::geteuid(); }

bool isOwnRegularFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && isOwnRegularFile(st);
}

// The lock file, opened; made anew in place of whatever else lies at the
// name (a link, a fifo, a socket, a folder): the folder is the user's
// alone, so that can only be a leftover. Invalid when the name cannot be
// freed (a folder with something in it) or the user's own file there
// cannot be opened: that file may be another start's lock, so it stays.
UniqueFd openLockFile(int folder)
{
    UniqueFd lock(::openat(folder, Name, Flags, 0600));
    if (lock && isOwnRegularFile(lock.get()))
        return lock;
    struct stat st {};
    if (!lock && ::fstatat(folder, Name, &st, AT_SYMLINK_NOFOLLOW) == 0 && isOwnRegularFile(st))
        return UniqueFd();
    lock = UniqueFd();
    if (::unlinkat(folder, Name, 0) != 0 && errno == EISDIR)
        ::unlinkat(folder, Name, AT_REMOVEDIR);
    lock = UniqueFd(::openat(folder, Name, Flags | O_EXCL, 0600));
    return lock && isOwnRegularFile(lock.get()) ? std::move(lock) : UniqueFd();
}

bool stillNamed(int folder, int lock)
{
    struct stat named {
    }, held{};
    return ::fstatat(folder, Name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(lock, &held) == 0
           && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

} // namespace

UniqueFd take(int folder, bool &heldByAnother)
{
    heldByAnother = false;
    // Two starts replacing one leftover at once: one of them may lock a file
    // the other has just replaced. It tries again on what the name holds now.
    for (int attempt = 0; attempt < 3; ++attempt) {
        UniqueFd lock = openLockFile(folder);
        if (!lock)
            return UniqueFd();
        // flock rather than a lock file's contents: it ends with its holder
        // however that ends, so nothing a crash leaves keeps a start out. On
        // NFS it becomes a byte-range lock, which guards a shared home too.
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
            heldByAnother = errno == EWOULDBLOCK;
            return UniqueFd();
        }
        if (stillNamed(folder, lock.get()))
            return lock;
    }
    return UniqueFd();
}

} // namespace InstanceLock
