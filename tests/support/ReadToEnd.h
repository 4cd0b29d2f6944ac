#pragma once
// Everything a descriptor gives until its end, as a child's pipe to the test.

#include <QByteArray>

#include <unistd.h>

inline QByteArray readToEnd(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, qsizetype(got));
    return bytes;
}
