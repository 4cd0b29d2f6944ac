/*
 * Turns the Add command's dialog arguments (a flag word, a "description|pattern|..." filter text
 * and a starting folder) into a FileDialogRequest for the desktop layer and hands back the chosen
 * path. ShowOpen and ShowSave differ only in the mode they pass to runDialog. runDialog first
 * rewrites the caller's InitDir in place by the folder rule, then converts the filter, reads two
 * flag bits, and treats an over-long answer like a cancel.
 */
#include "dialogs/COMDLG.h"

#include "platform/Desktop.h"
#include "platform/System.h"

#include <QDir>
#include <QFileInfo>

namespace COMDLG {
namespace {

// Where a dialog starts without a folder of its own: the program's folder,
// but for a copy installed where the user may not write (root's, read-only)
// the user's home, since a bare output name typed there could never be made.
QString programFolderOrHome()
{
    // A program folder the user can write is kept as it is.
    const QString program = os().programFolder();
    if (QFileInfo(program).isWritable())
        return program;
    const QString home = QDir::homePath();
    // When the home path is not a folder either, the unwritable program folder is still returned.
    return os().isFolder(home) ? home : program;
}

// Joins ';'-separated patterns with spaces for Qt, e.g. " *.flv; *.mp4 " gives "*.flv *.mp4", and
// a blank pattern gives "*".
QString patternsForQt(QString pattern)
{
    pattern = pattern.trimmed();
    if (pattern.isEmpty())
        return QStringLiteral("*");
    QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &p : patterns) {
        p = p.trimmed();
        // "*.*" means every file where these filters come from, dotless names included.
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    }
    return patterns.join(QLatin1Char(' '));
}

QString runDialog(FileDialogRequest::Mode mode, QWidget *owner, const QString &title, QString &initDir,
                  const QString &filter, quint32 flags)
{
    // InitDir is rewritten for the caller as well, so it learns the folder the dialog actually
    // opened in.
    ApplyInitialFolderRule(initDir);
    FileDialogRequest request;
    request.owner = owner;
    request.mode = mode;
    request.title = title;
    request.initialFolder = initDir;
    request.nameFilters = ConvertFilter(filter);
    // Only these two bits are read; every other flag bit is ignored here.
    request.confirmOverwrite = (flags & OFN_OVERWRITEPROMPT) != 0;
    request.fileMustExist = (flags & OFN_FILEMUSTEXIST) != 0;
    const std::optional<QString> chosen = desktop().fileDialog(request);
    // The limit counts UTF-8 bytes, so 200 characters that take two bytes each (400 bytes) are
    // refused like a cancel.
    if (!chosen || chosen->toUtf8().size() > MaxPathBytes)
        return QString();
    return *chosen;
}

} // namespace

void ApplyInitialFolderRule(QString &InitDir)
{
    if (InitDir.trimmed().isEmpty()) {
        InitDir = programFolderOrHome();
        return;
    }
    QString folder = InitDir;
    // The slash is added before the folder test, so "/videos" is tested and stored as "/videos/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    InitDir = os().isFolder(folder) ? folder : programFolderOrHome();
}

QStringList ConvertFilter(const QString &Filter)
{
    QStringList result;
    if (Filter.trimmed().isEmpty())
        return result;
    // Items pair up as description then pattern: "Videos|*.flv|All|*.*" gives "Videos (*.flv)" and
    // "All (*)". An odd last item gets the pattern "*", and an empty description takes the
    // pattern's own text.
    const QStringList parts = Filter.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2) {
        const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
        const QString qtPatterns = patternsForQt(pattern);
        const QString description = parts[i].isEmpty() ? qtPatterns : parts[i];
        result << description + QStringLiteral(" (") + qtPatterns + QLatin1Char(')');
    }
    return result;
}

QString ShowOpen(QWidget *OwnerHwnd, const QString &Title, QString &InitDir, const QString &Filter,
                 quint32 Flags)
{
    return runDialog(FileDialogRequest::Mode::Open, OwnerHwnd, Title, InitDir, Filter, Flags);
}

QString ShowSave(QWidget *OwnerHwnd, const QString &Title, QString &InitDir, const QString &Filter,
                 quint32 Flags)
{
    return runDialog(FileDialogRequest::Mode::Save, OwnerHwnd, Title, InitDir, Filter, Flags);
}

} // namespace COMDLG
