#include "transcoder/ScratchFolder.h"

#include "platform/ChildLifetime.h"
#include "transcoder/EndingCleanup.h"

#include <QDir>

ScratchFolder::ScratchFolder()
{
    // Held from before the folder exists until the handler knows it, so that
    // an ending signal in between cannot leave it behind.
    ChildLifetime::HeldEndingSignals held;
    folder_.emplace(QDir::tempPath() + QStringLiteral("/morvane-conv-XXXXXX"));
    if (!folder_->isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: %1").arg(folder_->errorString());
    } else if (!EndingCleanup::setFolder(folder_->path())) {
        // A folder the handler does not know could outlive an ending signal.
        folder_.reset();
        error_ = QStringLiteral("cannot make a temporary folder: it could not be recorded for its clean-up");
    }
}

ScratchFolder::~ScratchFolder()
{
    // Held while it goes, so that the handler finds it either whole or gone.
    ChildLifetime::HeldEndingSignals held;
    folder_.reset();
    EndingCleanup::forgetFolder();
}

QString ScratchFolder::file(const QString &name)
{
    if (!folder_)
        return QString();
    const QString path = folder_->filePath(name);
    if (!EndingCleanup::addFile(path)) {
        if (error_.isEmpty())
            error_ =
                QStringLiteral("cannot make the temporary file %1: it could not be recorded for its clean-up")
                    .arg(name);
        return QString();
    }
    return path;
}
