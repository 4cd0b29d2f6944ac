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

bool isOwnRegularFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

UniqueFd take(int folder, bool &heldByAnother)
{
    heldByAnother = false;
    UniqueFd lock(::openat(folder, Name, Flags, 0600));
    if (!lock || !isOwnRegularFile(lock.get())) {
        // Whatever else lies at the name (a link, a fifo, a socket, a
        // folder) is replaced: the folder is the user's alone, so it can
        // only be a leftover. A folder with something in it stays, and the
        // lock is given up rather than waited on.
        lock = UniqueFd();
        if (::unlinkat(folder, Name, 0) != 0 && errno == EISDIR)
            ::unlinkat(folder, Name, AT_REMOVEDIR);
        lock = UniqueFd(::openat(folder, Name, Flags | O_EXCL, 0600));
        if (!lock || !isOwnRegularFile(lock.get()))
            return UniqueFd();
    }
    // flock rather than a lock file's contents: it ends with its holder
    // however that ends, so nothing a crash leaves keeps a start out. On
    // NFS it becomes a byte-range lock, which guards a shared home too.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        heldByAnother = errno == EWOULDBLOCK;
        return UniqueFd();
    }
    return lock;
}

} // namespace InstanceLock
