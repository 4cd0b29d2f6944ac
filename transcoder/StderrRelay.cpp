/*
 * Writes each chunk straight to our stderr unless muted; the last-line tracker always sees it.
 */
#include "transcoder/StderrRelay.h"

#include <cstdio>

void StderrRelay::take(const QByteArray &chunk)
{
    if (!muted_) {
        std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stderr);
        std::fflush(stderr);
    }
    last_.take(chunk);
}
