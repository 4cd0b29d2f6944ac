#pragma once
// The last line a child wrote, read as its output comes: lines end at "\n"
// or "\r" (progress lines end in "\r"), blank ones and those that say
// nothing are passed over. Qt Core only, shared by the program and the
// transcoder stand-in.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>

class LastLine {
public:
    // A line keeps this many bytes at most, so a child cannot make us hold more.
    static constexpr qsizetype MaxLineBytes = 4096;

    // Lines that, without their outer blanks, equal one of these are passed over.
    explicit LastLine(QStringList passOver = {}) : passOver_(std::move(passOver)) {}

    void take(const QByteArray &chunk);
    // The last line kept so far, one still unfinished included; without its outer blanks.
    QString line();

private:
    void endLine();

    QStringList passOver_;
    QByteArray pending_;
    QString last_;
};
