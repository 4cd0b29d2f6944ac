/*
 * Makes and checks folders that must be private to the effective user: a real directory (not a
 * link), owned by that user, with no read or write bits for group or others. problem() checks a
 * path with lstat. make() first creates missing folders, parents included, as 0700, then checks.
 * makeAndOpen() opens the folder relative to its opened parent with O_NOFOLLOW and checks that
 * descriptor, so the object checked is the object used. makeWithin() makes and checks subfolders
 * relative to that descriptor. Failures come back as sentences naming the path; an empty string
 * means the folder passed.
 */
#include "platform/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

namespace {

QString why(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString notPrivate(const QString &path, const QString &what)
{
    return path + QStringLiteral(" is not private to you: ") + what;
}

QString problemOf(const QString &path, const struct stat &st)
{
    if (S_ISLNK(st.st_mode))
        return notPrivate(path, QStringLiteral("it is a symbolic link"));
    if (!S_ISDIR(st.st_mode))
        return notPrivate(path, QStringLiteral("it is not a folder"));
    if (st.st_uid != ::geteuid())
        return notPrivate(path, QStringLiteral("it belongs to another user"));
    // Only read and write bits count; group or other execute bits pass. For a folder of mode
    // 040755, st_mode & 07777 is 0755, and the message reads "(mode 0755)": octal, padded to four
    // digits.
    if (st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) {
        return notPrivate(path, QStringLiteral("others may read or write it (mode %1)")
                                    .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    }
    return QString();
}

// Made folders are owner-only whatever the umask, even one that leaves the
// owner no right to open them. By name, but never through a link.
void ownerOnly(int parent, const QByteArray &name)
{
    ::fchmodat(parent, name.constData(), 0700, AT_SYMLINK_NOFOLLOW);
}

// 0 once the folder is there; made ones are owner-only whatever the umask.
int makeFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Anything already at the name counts as made, even a file or a link; the check that follows
    // reports what it really is.
    if (::lstat(name.constData(), &st) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    const QString parent = QFileInfo(path).absolutePath();
    // The recursion stops at the root, whose absolute path is itself. For example, "/a/b" climbs
    // to "/a", then "/", and stops.
    if (parent != path) {
        if (const int error = makeFolder(parent))
            return error;
    }
    // EEXIST here means another process made the folder between lstat and mkdir. It counts as done
    // and is not given mode 0700.
    if (::mkdir(name.constData(), 0700) != 0)
        return errno == EEXIST ? 0 : errno;
    ownerOnly(AT_FDCWD, name);
    return 0;
}

// `name` inside the open folder `parent` (whose path is `parentPath`),
// opened and checked as makeAndOpen() does.
UniqueFd openWithin(int parent, const QString &parentPath, const QString &name, QString &problem)
{
    const QString path = parentPath + QLatin1Char('/') + name;
    const QByteArray encoded = QFile::encodeName(name);
    // O_DIRECTORY is tested before anything is opened: a fifo never blocks.
    UniqueFd folder(::openat(parent, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!folder) {
        // errno is kept before fstatat can overwrite it. If something sits at the name, problemOf
        // names the real reason, for instance a link refused by O_NOFOLLOW; otherwise the open
        // error itself is reported.
        const int error = errno;
        if (::fstatat(parent, encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            problem = problemOf(path, st);
        if (problem.isEmpty())
            problem = path + QStringLiteral(" cannot be used: ") + why(error);
        return UniqueFd();
    }
    if (::fstat(folder.get(), &st) != 0) {
        problem = path + QStringLiteral(" cannot be used: ") + why(errno);
        return UniqueFd();
    }
    problem = problemOf(path, st);
    return problem.isEmpty() ? std::move(folder) : UniqueFd();
}

} // namespace

QString problem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("a working folder has no name");
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return path + QStringLiteral(" cannot be used: ") + why(errno);
    return problemOf(path, st);
}

QString make(const QString &path)
{
    if (!path.isEmpty()) {
        if (const int error = makeFolder(path))
            return path + QStringLiteral(" could not be made: ") + why(error);
    }
    return problem(path);
}

UniqueFd makeAndOpen(const QString &path, QString &problem)
{
    problem = make(path);
    if (!problem.isEmpty())
        return UniqueFd();
    const QFileInfo info(path);
    const UniqueFd parent(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent) {
        problem = path + QStringLiteral(" cannot be used: ") + why(errno);
        return UniqueFd();
    }
    return openWithin(parent.get(), info.absolutePath(), info.fileName(), problem);
}

QString makeWithin(const QString &folder, const QStringList &names)
{
    QString problem;
    const UniqueFd parent = makeAndOpen(folder, problem);
    if (!parent)
        return problem;
    for (const QString &name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        // An entry that already exists is left to openWithin, which rejects links, non-folders and
        // entries that are not private.
        if (::mkdirat(parent.get(), encoded.constData(), 0700) == 0)
            ownerOnly(parent.get(), encoded);
        else if (errno != EEXIST)
            return folder + QLatin1Char('/') + name + QStringLiteral(" could not be made: ") + why(errno);
        if (!openWithin(parent.get(), folder, name, problem))
            return problem;
    }
    return QString();
}

} // namespace PrivateFolder
