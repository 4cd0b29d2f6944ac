// The open and save dialogs: the folder rule, the filters, the result rule,
// and once through Qt's real dialog.

#include "dialogs/COMDLG.h"
#include "support/ReadToEnd.h"
#include "support/ScriptedPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets a fresh ScriptedPlatform. The tests read its fileDialogs record of dialog
// requests and set its fileAnswers. Each test also gets a new existing folder, other, which is
// distinct from the program folder, so a case that keeps the given folder can be told apart from
// one that falls back.
class Dialogs : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so scripted exists before
    // other and outlives it.
    ScriptedPlatform scripted;
    QTemporaryDir other;
};

// The cases trace the rule. A blank or whitespace-only folder gives the program folder. An
// existing folder is kept and ends in exactly one slash, so "x" and "x/" both give "x/", and a
// name with a blank and a non-ASCII letter is kept as typed. A missing path, or a path to a plain
// file, falls back to the program folder.
TEST_F(Dialogs, InitialFolderRule)
{
    const QString existing = other.path();
    const QString program = scripted.programFolder();
    // Opening for writing creates the empty file, so the "/plain.txt" case names something that
    // exists but is not a folder.
    QFile file(existing + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDir(existing).mkdir(QStringLiteral("with blank ü"));
    const struct {
        QString given, expected;
    } cases[] = {
        {QString(), program},
        {QStringLiteral("   "), program},
        {existing, existing + QLatin1Char('/')},
        {existing + QLatin1Char('/'), existing + QLatin1Char('/')},
        {existing + QStringLiteral("/with blank ü"), existing + QStringLiteral("/with blank ü/")},
        {existing + QStringLiteral("/no such folder"), program},
        {existing + QStringLiteral("/plain.txt"), program},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        QString initDir = c.given;
        // The record is cleared before each call, so index 0 is always this case's request.
        scripted.fileDialogs.clear();
        // The returned path is ignored here. Only the starting folder matters, and it is checked
        // twice: in initDir, which ShowOpen rewrites through the reference, and in the recorded
        // request.
        COMDLG::ShowOpen(nullptr, QStringLiteral("Open"), initDir, QStringLiteral("A|*.a"), 0);
        EXPECT_EQ(initDir, c.expected) << "the caller's variable holds the outcome";
        ASSERT_EQ(scripted.fileDialogs.size(), 1u);
        // The dialog must start exactly where the caller's variable says it did.
        EXPECT_EQ(scripted.fileDialogs[0].initialFolder, c.expected);
    }
}

// A program folder of the test's choosing.
class PlacedProgram : public ScriptedPlatform {
public:
    // Set before any dialog is asked; programFolder hands it back unchanged, so each case chooses
    // the program folder.
    QString folder;
    QString programFolder() override { return folder; }
};

// Where both dialogs start, and what the caller's variable then holds, as
// another account sees it: nobody when run as root (a forked child drops to
// it), the test's own account otherwise. Each dialog is asked with a blank
// and with a missing initial folder.
QStringList startsAsTheUser(PlacedProgram &scripted, const QString &home)
{
    // The child writes its findings into ends[1] and the parent reads them from ends[0].
    int ends[2];
    if (::pipe(ends) != 0)
        return {QStringLiteral("no pipe")};
    // The fork lets the child change identity without touching the test process. Whatever the
    // child's copy of scripted records never reaches the parent's object; only the pipe carries it
    // back.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // Groups are cleared and the group is set before the user, because once the user is no
        // longer root the process may not change its groups. Exit 100 marks a failed drop, which
        // the parent reports as a child failure.
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
        QStringList seen;
        // Both the blank and the missing folder take the fallback branch of the folder rule, so
        // all four results of a case should agree.
        for (const QString &given : {QString(), QStringLiteral("/no such folder")}) {
            // Each call rewrites its own variable, so open and save get separate copies.
            QString openDir = given, saveDir = given;
            COMDLG::ShowOpen(nullptr, QStringLiteral("Open"), openDir, QStringLiteral("A|*.a"), 0x200008);
            COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), saveDir, QStringLiteral("A|*.a"), 0x200004);
            seen << openDir << saveDir;
        }
        // After the four variables come the initialFolder of each recorded request, in call order,
        // which makes eight lines in all.
        for (const FileDialogRequest &request : scripted.fileDialogs)
            seen << request.initialFolder;
        // The parent splits on the same newline. _exit skips the copied process's exit handlers
        // and static destructors; the status is 0 only when every byte was written, and 101
        // otherwise.
        const QByteArray bytes = seen.join(QLatin1Char('\n')).toUtf8();
        ::_exit(::write(ends[1], bytes.constData(), size_t(bytes.size())) == bytes.size() ? 0 : 101);
    }
    ::close(ends[1]);
    // The parent closed its write end just before, so the child is the only writer left and end of
    // file comes when the child exits.
    const QByteArray bytes = readToEnd(ends[0]);
    ::close(ends[0]);
    int status = 0;
    // A failed fork, a wait for some other process, a signal death or a non-zero status each
    // become a one-entry list. That list cannot match the eight expected entries, so the test
    // fails and shows the status.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {QStringLiteral("the child failed: %1").arg(status)};
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

// An installed copy lies where its users may not write: a bare output name
// typed in its folder could never be made, so the dialogs start at home.
TEST(DialogsForAnotherAccount, AProgramFolderTheUserMayNotWriteGivesHomeAWritableOneKeepsTheRule)
{
    // user is the account the child runs as: the one it drops to under root, or the test's own
    // account otherwise.
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    // mkdtemp fills in the X's in place, so top holds the created path afterwards.
    char top[] = "/tmp/dialogs-start-XXXXXX";
    ASSERT_NE(::mkdtemp(top), nullptr);
    // With 0755 the other account can pass through the top folder to reach the folders inside it.
    ASSERT_EQ(::chmod(top, 0755), 0);
    const QString t = QString::fromLocal8Bit(top);
    const QString installed = t + QStringLiteral("/installed"), built = t + QStringLiteral("/built"),
                  home = t + QStringLiteral("/home");
    for (const QString &folder : {installed, built, home})
        ASSERT_TRUE(QDir().mkdir(folder));
    // root's and read-only, as cmake --install and chmod -R a-w leave it
    ASSERT_EQ(::chmod(QFile::encodeName(installed).constData(), 0555), 0);
    // built and home belong to the user, so the user may write in them; home is closed to everyone
    // else with 0700.
    ASSERT_EQ(::chown(QFile::encodeName(built).constData(), user, gid_t(-1)), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), user, gid_t(-1)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);

    // Installed and unwritable, with a home folder, gives home. A build tree the user owns keeps
    // the program folder. Installed with a home that does not exist also keeps the program folder,
    // because there is nothing better.
    const struct {
        const char *what;
        QString program, home, expected;
    } cases[] = {
        {"installed", installed, home, home},
        {"a build tree", built, home, built},
        {"installed, no home folder", installed, t + QStringLiteral("/no home"), installed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PlacedProgram scripted;
        scripted.folder = c.program;
        // A fresh PlacedProgram per case, so no request recorded by an earlier case is counted.
        const QStringList seen = startsAsTheUser(scripted, c.home);
        // Four callers' variables, then the four dialogs' first folders.
        EXPECT_EQ(seen.join(QLatin1Char(',')).toStdString(),
                  QStringList(8, c.expected).join(QLatin1Char(',')).toStdString());
    }
    ::chmod(QFile::encodeName(installed).constData(), 0755);
    // For a non-root run this removal works only because installed was made writable again just
    // above; nothing inside a 0555 folder could be deleted.
    QDir(t).removeRecursively();
}

// The cases trace the conversion. Each description|pattern pair becomes "description (patterns)".
// "*.*" becomes "*", and ';'-separated patterns are joined by a blank. An empty description shows
// its pattern instead. A trailing description with no pattern gets "*". An empty filter gives no
// entries.
TEST(DialogFilter, EachDescriptionKeepsItsOwnText)
{
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("FLV Files(*.FLV)|*.flv|All(*.*)|*.*"),
         {QStringLiteral("FLV Files(*.FLV) (*.flv)"), QStringLiteral("All(*.*) (*)")}},
        {QStringLiteral("Only|*.x"), {QStringLiteral("Only (*.x)")}},
        {QStringLiteral("Pictures|*.png;*.jpg"), {QStringLiteral("Pictures (*.png *.jpg)")}},
        {QStringLiteral("|*.x|Lone"), {QStringLiteral("*.x (*.x)"), QStringLiteral("Lone (*)")}},
        {QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(COMDLG::ConvertFilter(c.filter), c.expected);
    }
}

// The limit counts UTF-8 bytes, not characters: 254 bytes pass and 255 give an empty result, as
// does cancelling. For example, accented254 is "/d/" (3 bytes) plus 125 two-byte letters (250)
// plus "x" (1), which is 254 bytes in 129 characters.
TEST_F(Dialogs, ResultIsTheChosenPathWithinTheByteLimitOrEmpty)
{
    const QString dir = QStringLiteral("/d/");
    // "/d/" plus 251 'a' makes 254 characters and 254 bytes.
    const QString ascii254 = dir + QString(254 - dir.size(), QLatin1Char('a'));
    // Each 'é' is two bytes in UTF-8.
    const QString accented254 = dir + QString(125, QChar(0xe9)) + QStringLiteral("x");
    const QString accented255 = accented254 + QStringLiteral("x");
    const struct {
        const char *what;
        std::optional<QString> chosen;
        QString expected;
    } cases[] = {
        {"cancelled", std::nullopt, QString()},
        {"blanks and letters", QStringLiteral("/home/u/My Films/Été 1.flv"),
         QStringLiteral("/home/u/My Films/Été 1.flv")},
        {"254 bytes", ascii254, ascii254},
        {"255 bytes", ascii254 + QLatin1Char('b'), QString()},
        {"254 bytes in 129 characters", accented254, accented254},
        {"255 bytes in 130 characters", accented255, QString()},
    };
    // These guards check the byte arithmetic, so a miscount fails here rather than passing
    // silently inside the cases.
    ASSERT_EQ(ascii254.toUtf8().size(), 254);
    ASSERT_EQ(accented255.toUtf8().size(), 255);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString initDir;
        // The same answer is set afresh before each of the two calls, so save and open are judged
        // on identical input.
        scripted.fileAnswers = {c.chosen};
        EXPECT_EQ(COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir, QStringLiteral("A|*.a"),
                                   COMDLG::OFN_LONGNAMES),
                  c.expected);
        scripted.fileAnswers = {c.chosen};
        EXPECT_EQ(COMDLG::ShowOpen(nullptr, QStringLiteral("Open"), initDir, QStringLiteral("A|*.a"),
                                   COMDLG::OFN_LONGNAMES),
                  c.expected);
    }
}

// The first two calls pass the plain flag values used elsewhere in these tests and must ask for
// neither check. The third names both flags and must ask for both.
TEST_F(Dialogs, FlagsAskForNoExistenceTestAndNoOverwritePrompt)
{
    QString initDir;
    COMDLG::ShowOpen(nullptr, QStringLiteral("Open"), initDir, QStringLiteral("A|*.a"), 0x200008);
    COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir, QStringLiteral("A|*.a"), 0x200004);
    COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir, QStringLiteral("A|*.a"),
                     COMDLG::OFN_OVERWRITEPROMPT | COMDLG::OFN_FILEMUSTEXIST);
    ASSERT_EQ(scripted.fileDialogs.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(scripted.fileDialogs[i].fileMustExist);
        EXPECT_FALSE(scripted.fileDialogs[i].confirmOverwrite);
    }
    EXPECT_TRUE(scripted.fileDialogs[2].fileMustExist);
    EXPECT_TRUE(scripted.fileDialogs[2].confirmOverwrite);
}

// The stand-in, but with Qt's real file dialog.
class RealDialogPlatform : public ScriptedPlatform {
public:
    // Only the dialog itself is real; every other platform call still goes to the ScriptedPlatform
    // this class derives from.
    std::optional<QString> fileDialog(const FileDialogRequest &request) override
    {
        return QtDesktop::fileDialog(request);
    }
};

// Reads the entries listed by the dialog's child view named "listView" and returns them sorted. If
// the view is not found, the list is empty, and a caller waiting for names simply times out.
QStringList shownNames(QFileDialog *dialog)
{
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QStringList names;
    if (!view)
        return names;
    // rootIndex is the folder on show, and the rows under it are that folder's entries.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// Answers the next modal file dialog from inside its own event loop.
void whenDialogOpens(const std::function<void(QFileDialog *)> &act)
{
    // A zero-delay shot runs once events are next processed, which happens inside the dialog's own
    // modal loop, because the call under test blocks there. qWaitFor keeps processing events while
    // it polls for up to 5000 ms.
    QTimer::singleShot(0, [act] {
        QFileDialog *dialog = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                return dialog != nullptr;
            },
            5000);
        // If no dialog appears in time, act never runs and the test sees whatever the call under
        // test returned without it.
        if (open)
            act(dialog);
        // A dialog the answer did not close would hold the test for ever.
        if (open && dialog->isVisible())
            dialog->reject();
    });
}

// Puts text in the file-name field and presses Return, as a user would. A missing field fails the
// test and returns early.
void typeAndAccept(QFileDialog *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    // A message box the dialog puts up (not found, replace?) is closed
    // unanswered after a while, so that a wrong one fails the test, not hangs it.
    QTimer guard;
    // The timer repeats every 3 s while it lives. It can fire only in event loops nested inside
    // the Return key press, such as a message box's, and it dies when this function returns.
    guard.setInterval(3000);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
    });
    guard.start();
    QTest::keyClick(edit, Qt::Key_Return);
}

// The checks are: the title as given, the start in initDir, the filter texts shown without their
// patterns, matching that ignores case (so notes.txt is the only file hidden), and a typed name
// that does not exist handed back.
TEST(RealFileDialog, ShowsTheFoldersFiltersAndHandsBackTheTypedPath)
{
    RealDialogPlatform real;
    QTemporaryDir folder;
    // Each file is created empty just by opening it for writing.
    for (const char *name : {"CLIP.FLV", "other.flv", "notes.txt"}) {
        QFile f(folder.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString title, directory;
    QStringList filterTexts, names;
    whenDialogOpens([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                filterTexts << types->itemText(i);
        (void)QTest::qWaitFor([&] { return shownNames(dialog).size() >= 2; }, 5000);
        // The names are read after the wait, once the view has filled.
        names = shownNames(dialog);
        typeAndAccept(dialog, folder.path() + QStringLiteral("/new name é.flv"));
    });
    // An existing folder, so the folder rule keeps it and the dialog opens there.
    QString initDir = folder.path();
    const QString chosen = COMDLG::ShowOpen(nullptr, QStringLiteral("Open"), initDir,
                                            QStringLiteral("FLV Files(*.FLV)|*.flv|All(*.*)|*.*"), 0x200008);
    EXPECT_EQ(title, QStringLiteral("Open"));
    EXPECT_EQ(directory, folder.path());
    EXPECT_EQ(filterTexts, (QStringList{"FLV Files(*.FLV)", "All(*.*)"}));
    EXPECT_EQ(names, (QStringList{"CLIP.FLV", "other.flv"})) << "patterns match without regard to case";
    EXPECT_EQ(chosen, folder.path() + QStringLiteral("/new name é.flv"))
        << "a typed name is handed back although no such file exists";
}

// If a replace prompt appeared, typeAndAccept's guard would reject it unanswered and the returned
// path would differ, so passing shows that no prompt was asked.
TEST(RealFileDialog, SaveTakesAnExistingFileWithoutAskingAndCancelGivesEmpty)
{
    RealDialogPlatform real;
    QTemporaryDir folder;
    const QString existing = folder.path() + QStringLiteral("/old.avi");
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // The full path of the existing file is typed.
    whenDialogOpens([&](QFileDialog *dialog) { typeAndAccept(dialog, existing); });
    QString initDir = folder.path();
    EXPECT_EQ(COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir,
                               QStringLiteral("AVI Files(*.AVI)|*.avi"), 0x200004),
              existing);

    // Rejecting is what a user's Cancel does.
    whenDialogOpens([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir,
                               QStringLiteral("AVI Files(*.AVI)|*.avi"), 0x200004),
              QString());
}

// Four types, chosen below by index: 0 gives .avi, 1 gives .wmv, 2 gives .mov, and 3 is "All".
const QString SaveFilter = QStringLiteral(
    "AVI Files(*.AVI)|*.avi|WMV Files(*.wmv) - Zune/Pocket PC|*.wmv|MOV Files(*.mov) - QuickTime|*.mov|"
    "All(*.*)|*.*");

// Every file below the test's own HOME and XDG folders.
QStringList filesUnderTheUsersFolders()
{
    // Every entry, hidden ones included, is listed under each variable that is set, and unset ones
    // are skipped. The list is sorted and deduplicated, because the XDG folders may lie inside
    // HOME and would then list the same files twice.
    QStringList files;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString top = qEnvironmentVariable(variable);
        if (top.isEmpty())
            continue;
        QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    files.removeDuplicates();
    return files;
}

// Quotes and blanks, leading and trailing ones included, come back unchanged. The chosen type's
// extension is added only to a name that has none: any extension is kept, even one of another type
// ("clip.tar" under .mov) or in another case ("clip.AVI"). "All" adds nothing, and a relative path
// into a subfolder works.
TEST(RealFileDialog, TypedNamesComeBackExactlyAndBareOnesGetTheChosenTypesExtension)
{
    RealDialogPlatform real;
    QTemporaryDir folder;
    const QString quoted = QStringLiteral("my \"clip  é 名\".avi");
    QFile f(folder.path() + QLatin1Char('/') + quoted);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub \"dir\"")));
    // The snapshot is taken, and QtProject is shown to be absent, before any dialog runs, so the
    // final comparison catches anything the dialogs write.
    const QStringList before = filesUnderTheUsersFolders();
    ASSERT_TRUE(before.filter(QStringLiteral("QtProject")).isEmpty());

    const struct {
        bool save;
        int type;         // the "Files of type" entry chosen
        QString typed;    // relative to the dialog's folder unless it starts with '/'
        QString expected; // relative to the dialog's folder
    } cases[] = {
        {false, 0, quoted, quoted}, // an existing file with a quote opens
        {true, 0, QStringLiteral("my \"clip.avi"), QStringLiteral("my \"clip.avi")},
        {true, 0, folder.path() + QStringLiteral("/\"a\" \"b\".wmv"), QStringLiteral("\"a\" \"b\".wmv")},
        {true, 0, QStringLiteral("  blanks  ü "), QStringLiteral("  blanks  ü .avi")},
        {true, 0, QStringLiteral("clip"), QStringLiteral("clip.avi")},
        {true, 2, QStringLiteral("clip"), QStringLiteral("clip.mov")},
        {true, 1, QStringLiteral("my \"clip"), QStringLiteral("my \"clip.wmv")},
        {true, 1, QStringLiteral("clip.AVI"), QStringLiteral("clip.AVI")}, // has one: left alone
        {true, 2, QStringLiteral("clip.tar"), QStringLiteral("clip.tar")},
        {true, 3, QStringLiteral("clip"), QStringLiteral("clip")}, // "All": nothing to add
        {true, 0, QStringLiteral("sub \"dir\"/x"), QStringLiteral("sub \"dir\"/x.avi")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The lambda holds c by reference. That is valid because it runs inside the ShowSave or
        // ShowOpen call below, within the same loop iteration.
        whenDialogOpens([&](QFileDialog *dialog) {
            const QStringList filters = dialog->nameFilters();
            // A failed assertion returns only from the lambda. whenDialogOpens then rejects the
            // still-open dialog, and the wrong result fails the expectation below.
            ASSERT_LT(c.type, filters.size());
            dialog->selectNameFilter(filters[c.type]);
            typeAndAccept(dialog, c.typed);
        });
        // Reset each time, since every call rewrites it.
        QString initDir = folder.path();
        const QString chosen =
            c.save ? COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir, SaveFilter, 0x200004)
                   : COMDLG::ShowOpen(nullptr, QStringLiteral("Open"), initDir,
                                      QStringLiteral("FLV Files(*.FLV)|*.flv|All(*.*)|*.*"), 0x201008);
        EXPECT_EQ(chosen, folder.path() + QLatin1Char('/') + c.expected);
    }
    // Nothing remembered: no QtProject settings, no history, nothing at all.
    EXPECT_EQ(filesUnderTheUsersFolders(), before);
}

// The first text names a folder, so the dialog moves into it. The second text is then taken
// relative to that folder and gets the .avi of type 0.
TEST(RealFileDialog, TypingAFolderWithAQuoteOpensItInsteadOfChoosingIt)
{
    RealDialogPlatform real;
    QTemporaryDir folder;
    const QString sub = folder.path() + QStringLiteral("/a \"b\"");
    ASSERT_TRUE(QDir().mkdir(sub));
    QString shown;
    whenDialogOpens([&](QFileDialog *dialog) {
        typeAndAccept(dialog, QStringLiteral("a \"b\""));
        // Read between the two typings, after the move into the folder.
        shown = dialog->directory().absolutePath();
        typeAndAccept(dialog, QStringLiteral("in it"));
    });
    QString initDir = folder.path();
    EXPECT_EQ(COMDLG::ShowSave(nullptr, QStringLiteral("Save as"), initDir, SaveFilter, 0x200004),
              sub + QStringLiteral("/in it.avi"));
    EXPECT_EQ(shown, sub);
}

} // namespace
