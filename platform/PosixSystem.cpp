#include "platform/PosixSystem.h"

#include "platform/FileCopy.h"
#include "platform/InstanceLock.h"
#include "platform/PrivateFolder.h"
#include "platform/ProcessRunner.h"
#include "platform/ResultDelivery.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

SysResult PosixSystem::copyFile(const QString &source, const QString &destination)
{
    return FileCopy::copyToNewFile(source, destination);
}

SysResult PosixSystem::deleteFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? SysResult{} : SysResult{errno};
}

bool PosixSystem::isPlainFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

bool PosixSystem::isFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

Delivery PosixSystem::deliver(const QString &stagedResult, const QString &outputPath)
{
    return ResultDelivery::deliver(stagedResult, outputPath);
}

std::unique_ptr<ChildProcess> PosixSystem::startProcess(const QString &program, const QStringList &arguments)
{
    return ProcessRunner::start(program, arguments);
}

bool PosixSystem::previousInstanceRunning()
{
    if (instanceLock_)
        return false;
    // Beside the working folders it guards, whatever the runtime folder: two
    // sessions of one user may have different ones but share the cache. A
    // cache folder that is not private gives no lock; the run then refuses
    // it with its reason.
    QString problem;
    const UniqueFd folder = PrivateFolder::makeAndOpen(cacheFolder(), problem);
    if (!folder)
        return false;
    bool heldByAnother = false;
    instanceLock_ = InstanceLock::take(folder.get(), heldByAnother);
    return heldByAnother;
}

void PosixSystem::endProgram() { std::_Exit(0); }

QString PosixSystem::programFolder() { return QCoreApplication::applicationDirPath(); }

QString PosixSystem::cacheFolder()
{
    // The generic location: no organisation or application name inserted.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/morvane-converter");
}
