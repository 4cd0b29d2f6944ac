#pragma once
// A tool's stderr as it comes: passed on to ours (unless muted), the last
// telling line kept for the one-line failure report.

#include "platform/LastLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class StderrRelay {
public:
    void take(const QByteArray &chunk);
    // Later chunks are kept track of but not passed on.
    void mute() { muted_ = true; }
    QString lastLine() { return last_.line(); }

    // ffmpeg's closing "Conversion failed!" says nothing; the line before does.
    static QStringList saysNothing() { return {QStringLiteral("Conversion failed!")}; }

private:
    LastLine last_{saysNothing()};
    bool muted_ = false;
};
