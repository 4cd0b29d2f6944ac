// The settings panel: its twelve boxes, layout, links and who shows or hides it.

#define QTEST_QPA_MOUSE_HANDLING
#include <QtTest>

#include "jobs/FileListView.h"
#include "jobs/LinkLabel.h"
#include "jobs/SettingsPanel.h"
#include "jobs/core/SettingsChoices.h"
#include "support/ScriptedPlatform.h"
#include "tools/fake_run.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Frame-rate choices shared by the AVI, WMV, MP4 and 3GP boxes; the lists are compared item by
// item and in order, so reordering or adding one fails the first test.
const QStringList Rates = {"14.985", "23.975", "25.0", "29.97"};
// Twelve sizes; the typing test also expects cmbSizeAVI to still hold exactly 12 items after
// Return, so the count matters twice.
const QStringList Sizes = {"128x96",  "160x120", "176x144", "320x180", "320x240", "352x288",
                           "640x272", "480x480", "640x360", "640x480", "720x306", "720x320"};
// The MP4 size list is a subset of Sizes; its default 480x480 sits at index 3 (320x240, 352x288,
// 640x272, 480x480), which the reset test checks through currentIndex.
const QStringList Mp4Sizes = {"320x240", "352x288", "640x272", "480x480",
                              "640x360", "640x480", "720x306", "720x320"};
// Fourteen bitrates; the typing test expects cmbVBRMP4 to keep count 14 after an empty entry.
const QStringList VideoRates = {"40",  "80",  "120", "128", "256", "384",  "512",
                                "600", "640", "768", "800", "900", "1000", "1500"};
const QStringList AudioRates = {"4.75k", "5.15k", "5.9k", "6.7k", "7.4k", "7.95k", "10.2k", "12.2k"};

// One row per box: its object name, the exact item list, and a default text that the first test
// requires to be one of those items.
struct Expected {
    const char *box;
    QStringList choices;
    const char *byDefault;
};

// In the order the defaults are written.
const std::vector<Expected> Settings = {
    {"cmbFPSAVI", Rates, "25.0"},     {"cmbSizeAVI", Sizes, "320x240"},    {"cmbFPSWMV", Rates, "25.0"},
    {"cmbSizeWMV", Sizes, "320x240"}, {"cmbSizeMOV", Sizes, "320x240"},    {"cmbVBRMP4", VideoRates, "512"},
    {"cmbFPSMP4", Rates, "25.0"},     {"cmbSizeMP4", Mp4Sizes, "480x480"}, {"cmbVBR3GP", VideoRates, "120"},
    {"cmbFPS3GP", Rates, "14.985"},   {"cmbSize3GP", Sizes, "176x144"},    {"cmbAB3GP", AudioRates, "4.75k"},
};

// findChild searches the whole subtree by object name and yields null when no child has it; only
// the first test asserts non-null before use.
QComboBox *box(SettingsPanel *panel, const char *name)
{
    return panel->findChild<QComboBox *>(QString::fromLatin1(name));
}

void expectDefaults(SettingsPanel *panel)
{
    // Compares currentText, which for an editable box is the line-edit text, so this passes
    // whether a default was picked as an item or only written as text.
    for (const Expected &e : Settings)
        EXPECT_EQ(box(panel, e.box)->currentText(), QString::fromLatin1(e.byDefault)) << e.box;
}

// setEditText changes the editable text without choosing an item, so the boxes can hold text that
// is in none of their lists.
void setAll(SettingsPanel *panel, const QString &text)
{
    for (const Expected &e : Settings)
        box(panel, e.box)->setEditText(text);
}

// scripted is declared before window, so it is built first and outlives the window when the
// fixture is torn down.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<frmMain>();
        // A failed load would leave panel unset, so SetUp stops here rather than letting tests use
        // a null pointer.
        ASSERT_TRUE(window->Form_Load());
        panel = window->picSetting;
    }

    // Shown and exposed, for real pointer moves.
    QWindow *shownWindow()
    {
        // A fixed position keeps the mapped pointer coordinates inside the screen.
        window->move(40, 40);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window->windowHandle();
    }

    void moveTo(QWidget *over, QPoint local)
    {
        // Moves go to the window handle at the point mapped into window coordinates, so the
        // toolkit picks the widget under the pointer as for a real move; processEvents delivers
        // the resulting enter events before colours are read.
        QTest::mouseMove(window->windowHandle(), over->mapTo(window.get(), local));
        QCoreApplication::processEvents();
    }

    QColor colour(LinkLabel *link) { return link->textColour(); }

    ScriptedPlatform scripted;
    std::unique_ptr<frmMain> window;
    SettingsPanel *panel = nullptr;
};

TEST_F(SettingsPanelTest, BoxesOfferTheFixedListsAndStartAtTheDefaults)
{
    // Equal lengths let index i pair each expected row with the shared settings table.
    ASSERT_EQ(SettingsChoices::settings().size(), Settings.size());
    for (size_t i = 0; i < Settings.size(); ++i) {
        const Expected &e = Settings[i];
        SCOPED_TRACE(e.box);
        EXPECT_EQ(SettingsChoices::settings()[i].box, QString::fromLatin1(e.box));
        EXPECT_TRUE(e.choices.contains(QString::fromLatin1(e.byDefault)));
        QComboBox *b = box(panel, e.box);
        ASSERT_NE(b, nullptr);
        QStringList items;
        for (int k = 0; k < b->count(); ++k)
            items << b->itemText(k);
        EXPECT_EQ(items, e.choices);
        EXPECT_TRUE(b->isEditable());
        // NoInsert is what keeps Return from appending typed text as a new item.
        EXPECT_EQ(b->insertPolicy(), QComboBox::NoInsert);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->currentText(), QString::fromLatin1(e.byDefault));
    }
    // The members are the named boxes.
    EXPECT_EQ(panel->cmbFPSAVI, box(panel, "cmbFPSAVI"));
    EXPECT_EQ(panel->cmbAB3GP, box(panel, "cmbAB3GP"));
    // After the load the panel starts hidden; only SettingsCommand shows it.
    EXPECT_TRUE(panel->isHidden());
    window->SettingsCommand();
    EXPECT_TRUE(panel->isVisibleTo(window.get()));
    expectDefaults(panel);
}

TEST_F(SettingsPanelTest, ResetWritesTheTwelveInTableOrderAndLeavesLooksAlone)
{
    // Putting "x" everywhere first makes every default write a real change, so each box emits
    // editTextChanged during the reset.
    setAll(panel, "x");
    QStringList order;
    for (const Expected &e : Settings) {
        QComboBox *b = box(panel, e.box);
        // The panel is the connection's context; the lambda records only a box's first change, so
        // a box that emits more than once still appears once in order.
        QObject::connect(b, &QComboBox::editTextChanged, panel, [&order, b] {
            if (!order.contains(b->objectName()))
                order << b->objectName();
        });
    }
    // A colour set just before the reset shows the reset leaves the links' look alone.
    panel->lblDefault->setTextColour(QColor(0, 0, 255));
    panel->ResetSettings();
    QStringList names;
    for (const Expected &e : Settings)
        names << QString::fromLatin1(e.box);
    EXPECT_EQ(order, names);
    expectDefaults(panel);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->lblDefault->textColour(), QColor(0, 0, 255));
    // A default that is an item is picked, so the list opens on it.
    EXPECT_EQ(panel->cmbSizeMP4->currentIndex(), 3);
}

TEST_F(SettingsPanelTest, OkKeepsTheTextsCancelAndDefaultBringBackTheDefaults)
{
    // The sequence runs OK, then Cancel, then Default, each time after reopening through
    // SettingsCommand.
    window->SettingsCommand();
    panel->cmbSizeAVI->setEditText("640x480");
    panel->lblOk_Click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->cmbSizeAVI->currentText(), "640x480");

    window->SettingsCommand();
    // OK kept the typed size, so reopening shows 640x480 rather than the default.
    EXPECT_EQ(panel->cmbSizeAVI->currentText(), "640x480");
    panel->cmbSizeAVI->setEditText("720x320");
    panel->cmbAB3GP->setEditText("12.2k");
    panel->lblCancel_Click();
    EXPECT_TRUE(panel->isHidden());
    // Cancel brings back the defaults, not the 640x480 that OK had kept before this opening.
    expectDefaults(panel);

    window->SettingsCommand();
    setAll(panel, "1");
    panel->lblDefault_Click();
    // Default resets the boxes but leaves the panel open.
    EXPECT_TRUE(panel->isVisibleTo(window.get()));
    expectDefaults(panel);
}

TEST_F(SettingsPanelTest, TypedTextIsTheSettingUnvalidatedAndNeverAddsItems)
{
    // The window is shown so key events reach the box's line edit.
    shownWindow();
    window->SettingsCommand();
    QLineEdit *edit = panel->cmbSizeAVI->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "  999x111 ");
    QTest::keyClick(edit, Qt::Key_Return);
    // Leading and trailing spaces stay in the box's text.
    EXPECT_EQ(panel->cmbSizeAVI->currentText(), "  999x111 ");
    // SettingPiece gives the trimmed text: "  999x111 " becomes "999x111".
    EXPECT_EQ(SettingsPanel::SettingPiece(panel->cmbSizeAVI), "999x111");
    EXPECT_EQ(panel->cmbSizeAVI->count(), 12);

    edit = panel->cmbVBRMP4->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    // An emptied box gives an empty piece rather than falling back to a default.
    EXPECT_EQ(SettingsPanel::SettingPiece(panel->cmbVBRMP4), "");
    EXPECT_EQ(panel->cmbVBRMP4->count(), 14);

    // Typing is taken as typed: no completion, no case folding onto an item.
    edit = panel->cmbAB3GP->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "12.2K");
    QTest::keyClick(edit, Qt::Key_Return);
    // "12.2K" is kept with its capital K although the list holds "12.2k".
    EXPECT_EQ(panel->cmbAB3GP->currentText(), "12.2K");
    edit = panel->cmbSizeMOV->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "64");
    // "64" is not completed to a list item such as "640x480".
    EXPECT_EQ(panel->cmbSizeMOV->currentText(), "64");

    // Picking an item is the same as typing it.
    panel->cmbFPS3GP->setCurrentIndex(3);
    EXPECT_EQ(SettingsPanel::SettingPiece(panel->cmbFPS3GP), "29.97");
}

// Positions and sizes are in twips and go through twips() before comparing; the font kind decides
// bold (Title and Link) and underline (Link only).
struct Place {
    const char *name;
    const char *caption; // nullptr for a box
    int left, top, width, height;
    enum Font { Title, Plain, Link } font;
};

// 32 places, the same count as the panel's direct children, so every child is checked.
const Place Layout[] = {
    {"Label2", "AVI Settings:", 90, 30, 1230, 210, Place::Title},
    {"Label4", "Frame Rate (FPS):", 90, 210, 1500, 210, Place::Plain},
    {"Label3", "Screen Size (Width x Height):", 2640, 210, 2460, 210, Place::Plain},
    {"cmbFPSAVI", nullptr, 60, 450, 2415, 330, Place::Plain},
    {"cmbSizeAVI", nullptr, 2610, 450, 2595, 330, Place::Plain},
    {"Label6", "WMV Settings:", 90, 870, 1365, 210, Place::Title},
    {"Label7", "Frame Rate (FPS):", 90, 1050, 1500, 210, Place::Plain},
    {"Label8", "Screen Size (Width x Height):", 2640, 1050, 2460, 210, Place::Plain},
    {"cmbFPSWMV", nullptr, 60, 1290, 2415, 330, Place::Plain},
    {"cmbSizeWMV", nullptr, 2610, 1290, 2595, 330, Place::Plain},
    {"Label9", "MOV Settings:", 90, 1710, 1320, 210, Place::Title},
    {"Label10", "Screen Size (W x H):", 90, 1890, 1725, 210, Place::Plain},
    {"cmbSizeMOV", nullptr, 60, 2130, 2415, 330, Place::Plain},
    {"Label11", "MP4 Settings:", 90, 2580, 1305, 210, Place::Title},
    {"Label1", "Video Bitrate (Kbps):", 90, 2790, 1725, 210, Place::Plain},
    {"Label12", "Frame Rate (FPS):", 2640, 2790, 1500, 210, Place::Plain},
    {"Label13", "Screen Size (Width x Height):", 5400, 2790, 2460, 210, Place::Plain},
    {"cmbVBRMP4", nullptr, 60, 3030, 2415, 330, Place::Plain},
    {"cmbFPSMP4", nullptr, 2610, 3030, 2595, 330, Place::Plain},
    {"cmbSizeMP4", nullptr, 5370, 3030, 2985, 330, Place::Plain},
    {"Label15", "3GP Settings:", 90, 3450, 1260, 210, Place::Title},
    {"Label5", "Audio Bitrate (Kbps):", 6360, 3630, 1725, 210, Place::Plain},
    {"Label14", "Video Bitrate (Kbps):", 90, 3660, 1725, 210, Place::Plain},
    {"Label16", "Frame Rate (FPS):", 1980, 3660, 1500, 210, Place::Plain},
    {"Label17", "Screen Size (Width x Height):", 3660, 3660, 2460, 210, Place::Plain},
    {"cmbVBR3GP", nullptr, 60, 3900, 1785, 330, Place::Plain},
    {"cmbFPS3GP", nullptr, 1950, 3900, 1575, 330, Place::Plain},
    {"cmbSize3GP", nullptr, 3630, 3900, 2595, 330, Place::Plain},
    {"cmbAB3GP", nullptr, 6330, 3900, 2025, 330, Place::Plain},
    {"lblDefault", "Default", 6090, 4440, 675, 210, Place::Link},
    {"lblOk", "OK", 7110, 4440, 255, 210, Place::Link},
    {"lblCancel", "Cancel", 7695, 4440, 585, 210, Place::Link},
};

TEST_F(SettingsPanelTest, ControlsStandWhereTheLayoutPutsThemInItsFonts)
{
    // The panel fills its own white background.
    EXPECT_EQ(panel->geometry(), QRect(twips(210), twips(1950), twips(8535), twips(4785)));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(panel->autoFillBackground());
    // Above the file list.
    const QObjectList &siblings = window->children();
    // A later place among the window's children means the panel stacks above the file list.
    EXPECT_GT(siblings.indexOf(panel), siblings.indexOf(static_cast<QObject *>(window->LV)));

    const QList<QWidget *> children = panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Counting direct children only: 12 + 17 + 3.
    EXPECT_EQ(children.size(), 32); // twelve boxes, seventeen captions, three links
    for (const Place &p : Layout) {
        SCOPED_TRACE(p.name);
        auto *w = panel->findChild<QWidget *>(QString::fromLatin1(p.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), QRect(twips(p.left), twips(p.top), twips(p.width), twips(p.height)));
        const QFont f = w->font();
        EXPECT_EQ(f.family(), "Tahoma");
        EXPECT_EQ(f.pixelSize(), 12); // 9 pt at 15 twips a pixel
        EXPECT_EQ(f.bold(), p.font != Place::Plain);
        EXPECT_EQ(f.underline(), p.font == Place::Link);
        // QFontInfo checks the font actually resolved is bold, not only that bold was asked for.
        EXPECT_EQ(QFontInfo(f).bold(), p.font != Place::Plain);
        if (p.caption) {
            auto *label = qobject_cast<QLabel *>(w);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromLatin1(p.caption));
            // Link colours change with the pointer, so only captions are held to black.
            if (p.font != Place::Link) {
                EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
            }
        }
    }
    // The Label array is read from 1 to 17, matching the names Label1 to Label17.
    for (int n = 1; n <= 17; ++n)
        EXPECT_EQ(panel->Label[n], panel->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))) << n;
    for (LinkLabel *link : {panel->lblDefault, panel->lblOk, panel->lblCancel}) {
        EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
        const Qt::CursorShape shape = link->cursor().shape();
        // A bitmap cursor is accepted as well as the standard pointing hand.
        EXPECT_TRUE(shape == Qt::PointingHandCursor || shape == Qt::BitmapCursor);
    }
}

TEST_F(SettingsPanelTest, LinksTurnBlueUnderThePointerAndBlackOverThePanel)
{
    // Before any pointer move the links show the application's button text colour.
    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    const QColor blue(0, 0, 255), black(0, 0, 0);
    shownWindow();
    window->SettingsCommand();
    QCoreApplication::processEvents();
    for (LinkLabel *link : {panel->lblDefault, panel->lblOk, panel->lblCancel})
        EXPECT_EQ(colour(link), buttonText);

    // From "Default" to "OK", crossing the panel between them.
    moveTo(panel->lblDefault, panel->lblDefault->rect().center());
    EXPECT_EQ(colour(panel->lblDefault), blue);
    EXPECT_EQ(colour(panel->lblOk), buttonText);
    // Midway between Default's right edge and OK's left edge, in panel coordinates; in the layout
    // Default ends at 6765 twips and OK starts at 7110, so the point lies over bare panel between
    // them.
    const int gapX = (panel->lblDefault->geometry().right() + panel->lblOk->geometry().left()) / 2;
    moveTo(panel, QPoint(gapX, panel->lblOk->geometry().center().y()));
    // Bare panel turns all three links black, Cancel included though it was never hovered.
    EXPECT_EQ(colour(panel->lblDefault), black);
    EXPECT_EQ(colour(panel->lblOk), black);
    EXPECT_EQ(colour(panel->lblCancel), black);
    moveTo(panel->lblOk, panel->lblOk->rect().center());
    EXPECT_EQ(colour(panel->lblOk), blue);
    EXPECT_EQ(colour(panel->lblDefault), black);
    EXPECT_EQ(colour(panel->lblCancel), black);

    // No leave handling: a move onto a caption or a box changes nothing.
    moveTo(panel->Label[5], panel->Label[5]->rect().center());
    moveTo(panel->cmbAB3GP, panel->cmbAB3GP->rect().center());
    // Passing over a caption and a box leaves OK blue.
    EXPECT_EQ(colour(panel->lblOk), blue);

    // A link still blue when OK hid the panel is blue when it shows again...
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      panel->lblOk->mapTo(window.get(), panel->lblOk->rect().center()));
    EXPECT_TRUE(panel->isHidden());
    window->SettingsCommand();
    EXPECT_EQ(colour(panel->lblOk), blue);
    // ... until the pointer moves over the bare window.
    window->picSetting->hide();
    moveTo(window.get(), QPoint(300, 200));
    EXPECT_EQ(colour(panel->lblOk), black);
}

TEST_F(SettingsPanelTest, ClicksOnTheLinksActAsTheirHandlers)
{
    shownWindow();
    // Each click lands at the link's centre mapped into window coordinates; processEvents lets its
    // handler run before the checks.
    auto click = [this](LinkLabel *link) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          link->mapTo(window.get(), link->rect().center()));
        QCoreApplication::processEvents();
    };
    window->SettingsCommand();
    setAll(panel, "7");
    click(panel->lblDefault);
    EXPECT_TRUE(panel->isVisibleTo(window.get()));
    expectDefaults(panel);

    panel->cmbSizeMOV->setEditText("640x480");
    click(panel->lblOk);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->cmbSizeMOV->currentText(), "640x480");

    window->SettingsCommand();
    click(panel->lblCancel);
    EXPECT_TRUE(panel->isHidden());
    expectDefaults(panel);

    // A right click is no click.
    window->SettingsCommand();
    // The same point as OK's click, but with the right button.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      panel->lblOk->mapTo(window.get(), panel->lblOk->rect().center()));
    EXPECT_TRUE(panel->isVisibleTo(window.get()));
}

TEST_F(SettingsPanelTest, OnlySettingsShowsThePanelAddRemoveConvertHideIt)
{
    struct Case {
        int command;
        bool visibleAfterFromShown;
    };
    // Command codes go to imgButton_MouseUp: 0 to 2 hide the panel, 3 shows it, 4 and 5 leave it
    // as it was.
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        for (bool shownBefore : {true, false}) {
            panel->setVisible(shownBefore);
            panel->cmbSizeWMV->setEditText("640x360");
            window->imgButton_MouseUp(qint16(c.command), 1, 0, 0, 0);
            // Example: command 4 from hidden expects hidden, from shown expects shown; command 3
            // expects shown either way.
            const bool expected = c.command == 3 || (shownBefore && c.visibleAfterFromShown);
            EXPECT_EQ(panel->isVisibleTo(window.get()), expected) << "shown before: " << shownBefore;
            // No command reads, resets or remembers the settings.
            EXPECT_EQ(panel->cmbSizeWMV->currentText(), "640x360");
        }
    }
    // Across all twelve calls, exactly two reach the platform's end-program call.
    EXPECT_EQ(scripted.endProgramCalls, 2);
}

// Keys typed once the panel has gone: whichever way it went, they change no
// setting, and the next Convert uses what the panel showed.
class KeysAfterThePanelHides : public ::testing::Test, protected FakeRun {
protected:
    void SetUp() override
    {
        // The window must be active so keys sent through its handle go to its focus widget.
        ASSERT_TRUE(start());
        window.move(40, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Box texts in table order, so index 1 is cmbSizeAVI.
    QStringList settings()
    {
        QStringList texts;
        for (const Expected &e : Settings)
            texts << box(window.picSetting, e.box)->currentText();
        return texts;
    }

    // A real click into a box's text, as the user gives it the focus.
    void clickInto(QComboBox *into)
    {
        // The click lands on the centre of the box's own line edit, mapped into window
        // coordinates.
        const QPoint at = into->lineEdit()->mapTo(&window, into->lineEdit()->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Through the window, as the keyboard delivers them: to whatever has the focus now.
    void typeAnything()
    {
        QWindow *w = window.windowHandle();
        // Tab first moves the focus, so the keys after it land on whatever takes the focus next.
        QTest::keyClick(w, Qt::Key_Tab);
        for (char c : QByteArray("999x999"))
            QTest::keyClick(w, c);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_End,
                            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
            QTest::keyClick(w, key);
        // Ctrl+A then Ctrl+X would empty a focused text field.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

TEST_F(KeysAfterThePanelHides, ChangeNoSettingAndConvertUsesWhatThePanelShowed)
{
    SettingsPanel *panel = window.picSetting;
    const struct {
        const char *how;
        std::function<void()> hide;
    } ways[] = {
        {"OK", [panel] { panel->lblOk_Click(); }},
        {"Cancel", [panel] { panel->lblCancel_Click(); }},
        {"Add, cancelled",
         [this] {
             // The file question is answered with nothing (Add cancelled) and the message with OK.
             platform.fileAnswers = {std::nullopt};
             platform.messageAnswers = {MsgAnswer::Ok};
             window.imgButton_MouseUp(0, 1, 0, 0, 0);
         }},
        {"Remove",
         [this] {
             // An empty menu choice for Remove.
             platform.menuChoices = {QString()};
             window.imgButton_MouseUp(1, 1, 0, 0, 0);
         }},
    };
    const QString input = source("clip.flv", "clip");
    for (bool listShown : {false, true}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(way.how) + (listShown ? ", list shown" : ", list never shown"));
            // Rows are removed at 1 until the list is empty, then the list is hidden, so each
            // round starts alike.
            while (window.LV->RowCount() > 0)
                window.LV->RemoveRow(1);
            window.LV->setVisible(false);
            // Every round starts from the defaults, so the typed 640x480 is a change.
            panel->ResetSettings();
            if (listShown) {
                // Add is answered with the source file and then the output path, which shows the
                // list.
                platform.fileAnswers = {input, path("by add.avi")};
                window.imgButton_MouseUp(0, 1, 0, 0, 0);
                ASSERT_FALSE(window.LV->isHidden());
            }
            window.SettingsCommand();
            clickInto(panel->cmbSizeAVI);
            // The focus must be inside the panel before it hides, or the test proves nothing about
            // keys after hiding.
            ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
            panel->cmbSizeAVI->lineEdit()->selectAll();
            QTest::keyClicks(panel->cmbSizeAVI->lineEdit(), "640x480");
            way.hide();
            ASSERT_TRUE(panel->isHidden());
            // The texts at the moment the panel went, which the stray keys must not change.
            const QStringList shown = settings();

            typeAnything();

            // Joined into one string so a failure prints every box's text at once.
            EXPECT_EQ(settings().join(" | ").toStdString(), shown.join(" | ").toStdString());
            EXPECT_FALSE(panel->isAncestorOf(QApplication::focusWidget()));

            if (!listShown)
                addEntry(input, path("by add.avi"));
            // With the log removed, calls() holds only what this Convert starts.
            QFile::remove(platform.cacheFolder() + QStringLiteral("/calls.log"));
            platform.messageAnswers = {MsgAnswer::Ok};
            convert();
            const std::vector<QStringList> started = calls();
            ASSERT_EQ(started.size(), 1u);
            // The value after "-s" is the AVI size passed to the started run, compared with the
            // size the panel showed.
            const int s = started[0].indexOf(QStringLiteral("-s"));
            ASSERT_GE(s, 0);
            EXPECT_EQ(started[0].value(s + 1).toStdString(), shown[1].toStdString())
                << "the AVI size the panel showed";
        }
    }
}

} // namespace
