#pragma once
// A private (owner-only) temporary folder for intermediate files. It goes
// away with the object, and also when the program is ended by SIGTERM,
// SIGINT or SIGHUP while it exists (EndingCleanup). One at a time.

#include <QString>
#include <QTemporaryDir>

#include <optional>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // False once the folder, or a file in it, could not be made or recorded for its clean-up.
    bool isValid() const { return error_.isEmpty(); }
    QString errorString() const { return error_; }
    // The path of a file in the folder, removed with it; at most four.
    // Empty when the file could not be recorded for an ending signal's
    // clean-up: then nothing may make it (errorString says why).
    QString file(const QString &name);

private:
    std::optional<QTemporaryDir> folder_; // made in the constructor, with the signals held
    QString error_;
};
