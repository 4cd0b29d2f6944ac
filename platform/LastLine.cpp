/*
 * Feeds output one byte at a time and ends a line at each CR or LF. The newest line that is not
 * blank and not passed over is kept. A line's bytes beyond MaxLineBytes are dropped.
 */
#include "platform/LastLine.h"

void LastLine::take(const QByteArray &chunk)
{
    for (char c : chunk) {
        if (c == '\n' || c == '\r')
            endLine();
        else if (pending_.size() < MaxLineBytes)
            pending_.append(c);
    }
}

QString LastLine::line()
{
    endLine();
    return last_;
}

void LastLine::endLine()
{
    const QString line = QString::fromLocal8Bit(pending_).trimmed();
    if (!line.isEmpty() && !passOver_.contains(line))
        last_ = line;
    pending_.clear();
}
