/*
 * TestSystem puts itself in place as the current System when it is built and puts back the one it
 * replaced when it is destroyed, so test systems that overlap must end in the reverse order they
 * began. Each file and process call first looks through `faults` for an entry with the same call
 * name whose path part occurs in the path. On a match it returns that fault's error; otherwise it
 * passes the call to a PosixSystem. Delivery is run by ResultDelivery::deliver, with renameAt,
 * openAt, linkAt and copyChunk wrapped the same way, so a fault can hit a single step inside a
 * delivery.
 */
#include "support/TestSystem.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>

// Keeps what setSystem gives back, which the destructor sets again.
TestSystem::TestSystem() { previous_ = setSystem(this); }

TestSystem::~TestSystem() { setSystem(previous_); }

// Returns the first fault in list order whose call name matches exactly and whose pathPart occurs
// in `path`, so {"deleteFile", "out"} matches "/tmp/out.avi". An empty pathPart is contained in
// any string, so it matches any path, including the empty one passed for copyChunk and
// openUnnamed. The pointer points into `faults` and holds only until that vector changes.
const TestSystem::Fault *TestSystem::faultFor(const char *call, const QString &path) const
{
    for (const Fault &fault : faults) {
        if (fault.call == QLatin1String(call) && path.contains(fault.pathPart))
            return &fault;
    }
    return nullptr;
}

SysResult TestSystem::copyFile(const QString &source, const QString &destination)
{
    // A failing copy still empties the name first, as the real one does.
    if (const Fault *fault = faultFor("copyFile", destination)) {
        // Goes to real_ directly, so a deleteFile fault does not stop this emptying. Its result is
        // dropped, because the copy's own fault is what gets reported.
        real_.deleteFile(destination);
        return {fault->error};
    }
    return real_.copyFile(source, destination);
}

SysResult TestSystem::deleteFile(const QString &path)
{
    if (const Fault *fault = faultFor("deleteFile", path))
        return {fault->error};
    return real_.deleteFile(path);
}

bool TestSystem::isPlainFile(const QString &path) { return real_.isPlainFile(path); }

bool TestSystem::isFolder(const QString &path) { return real_.isFolder(path); }

Delivery TestSystem::deliver(const QString &stagedResult, const QString &outputPath)
{
    // The wrappers capture a default Calls by value and fall back to its members. Each one reports
    // a failure as the POSIX call does: -1 with errno set.
    ResultDelivery::Calls calls;
    const ResultDelivery::Calls real;
    calls.renameAt = [this, real](int fromDir, const char *from, int toDir, const char *to) {
        if (const Fault *fault = faultFor("renameAt", QFile::decodeName(from))) {
            errno = fault->error;
            return -1;
        }
        return real.renameAt(fromDir, from, toDir, to);
    };
    calls.openAt = [this, real](int dir, const char *name, int flags, mode_t mode) {
        // On Linux, O_TMPFILE carries the O_DIRECTORY bits as well, so the whole mask must be
        // present; testing one bit alone would also match a plain directory open.
        const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
        const Fault *fault = faultFor("openAt", QFile::decodeName(name));
        // openUnnamed ignores the path and is looked up only when no openAt fault matched and the
        // open asks for an unnamed file.
        if (!fault && unnamed)
            fault = faultFor("openUnnamed", QString());
        if (fault) {
            errno = fault->error;
            return -1;
        }
        return real.openAt(dir, name, flags, mode);
    };
    calls.linkAt = [this, real](int fromDir, const char *from, int toDir, const char *to, int flags) {
        if (const Fault *fault = faultFor("linkAt", QFile::decodeName(to))) {
            errno = fault->error;
            return -1;
        }
        return real.linkAt(fromDir, from, toDir, to, flags);
    };
    // Counts the bytes moved across all copyChunk calls of this one delivery. It is shared so that
    // the lambda copy stored in `calls` can update it.
    auto written = std::make_shared<qint64>(0);
    calls.copyChunk = [this, real, written](int in, int out, size_t count) -> ssize_t {
        if (const Fault *fault = faultFor("copyChunk", QString())) {
            // Example: with afterBytes 10000 and a request for 65536, the first call is trimmed to
            // 10000 bytes. Once all of them have moved, the next call fails with the fault's
            // error. With afterBytes 0, the first call fails at once.
            if (*written >= fault->afterBytes) {
                errno = fault->error;
                return -1;
            }
            count = std::min<size_t>(count, size_t(fault->afterBytes - *written));
        }
        const ssize_t moved = real.copyChunk(in, out, count);
        if (moved > 0)
            *written += moved;
        return moved;
    };
    // When temporaryName is unset, the default that Calls already holds is kept.
    if (temporaryName)
        calls.temporaryName = temporaryName;
    return ResultDelivery::deliver(stagedResult, outputPath, calls);
}

std::unique_ptr<ChildProcess> TestSystem::startProcess(const QString &program, const QStringList &arguments)
{
    if (faultFor("startProcess", program))
        return nullptr;
    return real_.startProcess(program, arguments);
}

bool TestSystem::previousInstanceRunning() { return otherInstanceRunning; }

void TestSystem::endProgram() { ++endProgramCalls; }

QString TestSystem::programFolder() { return programDir.path(); }

// Only a path is formed below the test's own cache folder; nothing is created here.
QString TestSystem::cacheFolder() { return cacheDir.path() + QStringLiteral("/morvane-converter"); }
