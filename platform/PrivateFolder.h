#pragma once
// Folders only the user can look into or change. The program keeps its
// working files in them, so another local account can neither read the
// user's videos there nor plant a link the program would write through.

#include "platform/UniqueFd.h"

#include <QString>
#include <QStringList>

namespace PrivateFolder {

// Why the folder is not private to the user, as a sentence naming it;
// empty when it is a real folder (not a link), the user's own, and
// neither readable nor writable by group and others.
QString problem(const QString &path);

// Makes the folder owner-only unless it is there, missing parents too,
// then says what problem() says.
QString make(const QString &path);

// make(), then the folder opened without following a link and checked on
// that descriptor, so what was checked is what is used. Invalid, with
// `problem` saying why, when the folder is not private.
UniqueFd makeAndOpen(const QString &path, QString &problem);

// make() for `folder`, then, only once it passed, each of `names` made
// owner-only inside it, relative to its descriptor (never through a link),
// and checked. Empty when all are private; otherwise the first problem.
QString makeWithin(const QString &folder, const QStringList &names);

} // namespace PrivateFolder
