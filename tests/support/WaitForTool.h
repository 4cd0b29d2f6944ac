#pragma once
// Waits for a started tool while this program keeps handling its events:
// tools that talk to the display (xdotool, import) may need this program to
// answer. A tool still running at the limit is killed.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

// True once the tool has ended by itself within `limitMs`.
inline bool endedWhileHandlingEvents(QProcess &tool, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (tool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (tool.state() == QProcess::NotRunning)
        return true;
    tool.kill();
    tool.waitForFinished();
    return false;
}
