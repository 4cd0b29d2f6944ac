#pragma once
// The screen of a Wayland compositor nested in a private Xvfb (with-wayland):
// what it shows, read from the Xvfb's root, and real input played on that
// Xvfb, which the compositor hands to its clients. The program under test
// cannot tell where the compositor put its window: it is found on the screen.

#include "support/WaitForTool.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

namespace CompositorScreen {

inline QString display() { return qEnvironmentVariable("MORVANE_XTEST_SCREEN"); }

// What is missing to run under the compositor, or empty.
inline QString missing()
{
    if (display().isEmpty())
        return QStringLiteral("not run under tests/support/with-wayland");
    for (const char *tool : {"xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
    return {};
}

// Runs a tool against the Xvfb while this program keeps handling its events.
inline std::optional<QByteArray> run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    if (!tool.waitForStarted())
        return std::nullopt;
    if (!endedWhileHandlingEvents(tool, 60000))
        return std::nullopt;
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

inline bool input(const QStringList &arguments, int settleMs = 150)
{
    const bool ok = run(QStringLiteral("xdotool"), arguments).has_value();
    QTest::qWait(settleMs);
    return ok;
}

inline QString number(int v) { return QString::number(v); }

inline bool movePointer(QPoint to) { return input({"mousemove", number(to.x()), number(to.y())}); }

inline QImage grab()
{
    const auto png = run(QStringLiteral("import"), {"-window", "root", "png:-"});
    if (!png)
        return {};
    return QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// Grabs until `found` gives a result from two grabs in a row that agree, so
// that a window still being drawn or moved is not taken; a loaded machine
// gets a minute.
template <typename T> std::optional<T> settled(const std::function<std::optional<T>(const QImage &)> &found)
{
    QDeadlineTimer deadline(60000);
    std::optional<T> last;
    while (!deadline.hasExpired()) {
        const std::optional<T> now = found(grab());
        if (now && last && *now == *last)
            return now;
        last = now;
        QTest::qWait(100);
    }
    return std::nullopt;
}

} // namespace CompositorScreen
