/*
 * Builds a fixed-layout form from three tables: captions, twelve editable combo boxes and three
 * link labels, each placed in twips through twipRect and stored into its public member through a
 * pointer-to-member. Each box takes its choice list from SettingsChoices by its object name, and
 * ResetSettings writes defaults from the same source, matched by the same names. The links drive
 * the panel: Default resets, OK hides, Cancel resets and hides. Hovering a link turns it blue, and
 * moving over bare panel area turns all three black again. hideEvent moves keyboard focus out of a
 * panel that was hidden while one of its boxes held it.
 */
#include "jobs/SettingsPanel.h"

#include "jobs/LinkLabel.h"
#include "jobs/core/SettingsChoices.h"
#include "platform/Fonts.h"
#include "skin/Twips.h"

#include <QComboBox>
#include <QHideEvent>
#include <QMouseEvent>

#include <iterator>
#include <tuple>

namespace {

// number is both the index into Label and the suffix of the object name; the four coordinates are
// twips for twipRect; title is passed to Fonts::tahoma and is true for the five format headings.
struct CaptionPlace {
    int number;
    const char *caption;
    int left, top, width, height;
    bool title;
};

// Label1 to Label17.
const CaptionPlace Captions[] = {
    {2, "AVI Settings:", 90, 30, 1230, 210, true},
    {4, "Frame Rate (FPS):", 90, 210, 1500, 210, false},
    {3, "Screen Size (Width x Height):", 2640, 210, 2460, 210, false},
    {6, "WMV Settings:", 90, 870, 1365, 210, true},
    {7, "Frame Rate (FPS):", 90, 1050, 1500, 210, false},
    {8, "Screen Size (Width x Height):", 2640, 1050, 2460, 210, false},
    {9, "MOV Settings:", 90, 1710, 1320, 210, true},
    {10, "Screen Size (W x H):", 90, 1890, 1725, 210, false},
    {11, "MP4 Settings:", 90, 2580, 1305, 210, true},
    {1, "Video Bitrate (Kbps):", 90, 2790, 1725, 210, false},
    {12, "Frame Rate (FPS):", 2640, 2790, 1500, 210, false},
    {13, "Screen Size (Width x Height):", 5400, 2790, 2460, 210, false},
    {15, "3GP Settings:", 90, 3450, 1260, 210, true},
    {5, "Audio Bitrate (Kbps):", 6360, 3630, 1725, 210, false},
    {14, "Video Bitrate (Kbps):", 90, 3660, 1725, 210, false},
    {16, "Frame Rate (FPS):", 1980, 3660, 1500, 210, false},
    {17, "Screen Size (Width x Height):", 3660, 3660, 2460, 210, false},
};
// This checks only the count (17 entries for an 18-slot array); a repeated or out-of-range number
// would pass it.
static_assert(std::size(Captions) + 1 == std::tuple_size_v<decltype(SettingsPanel::Label)>,
              "Label1 to Label17 at their own numbers");

// A control's member and its name, written once.
#define PANEL_CONTROL(name) &SettingsPanel::name, #name

// box is a pointer-to-member, so createBoxes can store each new box in its own field; name is both
// the object name and the key SettingsChoices and ResetSettings look the box up by.
struct BoxPlace {
    QComboBox *SettingsPanel::*box;
    const char *name;
    int left, top, width;
};

// Each box finds its choices and default by its name.
const BoxPlace Boxes[] = {
    {PANEL_CONTROL(cmbFPSAVI), 60, 450, 2415},     {PANEL_CONTROL(cmbSizeAVI), 2610, 450, 2595},
    {PANEL_CONTROL(cmbFPSWMV), 60, 1290, 2415},    {PANEL_CONTROL(cmbSizeWMV), 2610, 1290, 2595},
    {PANEL_CONTROL(cmbSizeMOV), 60, 2130, 2415},   {PANEL_CONTROL(cmbVBRMP4), 60, 3030, 2415},
    {PANEL_CONTROL(cmbFPSMP4), 2610, 3030, 2595},  {PANEL_CONTROL(cmbSizeMP4), 5370, 3030, 2985},
    {PANEL_CONTROL(cmbVBR3GP), 60, 3900, 1785},    {PANEL_CONTROL(cmbFPS3GP), 1950, 3900, 1575},
    {PANEL_CONTROL(cmbSize3GP), 3630, 3900, 2595}, {PANEL_CONTROL(cmbAB3GP), 6330, 3900, 2025},
};
// The count is checked at compile time, but the names only at run time, by the Q_ASSERT in
// createBoxes.
static_assert(std::size(Boxes) == SettingsChoices::SettingCount, "one box per setting");
// Every box has the same height in twips; only position and width come from the table.
constexpr int BoxHeight = 330;

struct LinkPlace {
    LinkLabel *SettingsPanel::*link;
    const char *name;
    const char *caption;
    int left, top, width, height;
};

// One row at the bottom right: Default, OK, Cancel.
const LinkPlace Links[] = {
    {PANEL_CONTROL(lblDefault), "Default", 6090, 4440, 675, 210},
    {PANEL_CONTROL(lblOk), "OK", 7110, 4440, 255, 210},
    {PANEL_CONTROL(lblCancel), "Cancel", 7695, 4440, 585, 210},
};

#undef PANEL_CONTROL

// A missing box is skipped. A text that is not one of the items still shows in the editable field,
// and the current index then keeps whatever item it had.
void writeSetting(QComboBox *box, const QString &text)
{
    if (!box)
        return;
    // Picks the item when the text is one, so the list opens on it.
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
}

} // namespace

SettingsPanel::SettingsPanel(QWidget *parent) : QWidget(parent)
{
    // The white window colour is only painted because auto-fill is on.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(Fonts::tahoma(false));
    // Tracking delivers moves with no button pressed, which is what lets mouseMoveEvent turn the
    // links black again.
    setMouseTracking(true);
    createCaptions();
    createBoxes();
    createLinks();
}

void SettingsPanel::createCaptions()
{
    for (const CaptionPlace &place : Captions) {
        auto *label = new QLabel(QString::fromLatin1(place.caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(place.number));
        label->setGeometry(twipRect(place.left, place.top, place.width, place.height));
        label->setFont(Fonts::tahoma(place.title));
        // From the top, so a line a pixel taller than its caption loses only descender tips.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
        Label[place.number] = label;
    }
}

void SettingsPanel::createBoxes()
{
    for (const BoxPlace &place : Boxes) {
        const QString name = QString::fromLatin1(place.name);
        const SettingsChoices::Setting *setting = SettingsChoices::settingOf(name);
        // Q_ASSERT_X checks only in debug builds; elsewhere a box whose name has no setting is
        // still made and placed, just with an empty list.
        Q_ASSERT_X(setting, "SettingsPanel", "a box without a setting");
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->setEditable(true);
        // Typing sets the text only; the lists are fixed.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr); // no inline completion while typing
        if (setting) {
            box->addItems(setting->choices);
            // As many visible rows as choices, so the whole list opens without scrolling.
            box->setMaxVisibleItems(setting->choices.size());
        }
        box->setGeometry(twipRect(place.left, place.top, place.width, BoxHeight));
        this->*place.box = box;
    }
}

void SettingsPanel::createLinks()
{
    for (const LinkPlace &place : Links) {
        auto *label = new LinkLabel(QString::fromLatin1(place.caption), this);
        label->setObjectName(QString::fromLatin1(place.name));
        label->setFont(Fonts::tahoma(true, true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(twipRect(place.left, place.top, place.width, place.height));
        this->*place.link = label;
    }

    // Each connection has the panel as its context, so it ends when the panel is destroyed.
    connect(lblDefault, &LinkLabel::clicked, this, [this] { lblDefault_Click(); });
    connect(lblOk, &LinkLabel::clicked, this, [this] { lblOk_Click(); });
    connect(lblCancel, &LinkLabel::clicked, this, [this] { lblCancel_Click(); });
    connect(lblDefault, &LinkLabel::mouseMoved, this, [this] { lblDefault_MouseMove(); });
    connect(lblOk, &LinkLabel::mouseMoved, this, [this] { lblOk_MouseMove(); });
    connect(lblCancel, &LinkLabel::mouseMoved, this, [this] { lblCancel_MouseMove(); });
}

// The outer loop fixes the writing order to the settings' order, not the table's; a setting whose
// box name appears in no table entry is skipped.
void SettingsPanel::ResetSettings()
{
    // In the settings' own order, each into the box of its name.
    for (const SettingsChoices::Setting &setting : SettingsChoices::settings()) {
        for (const BoxPlace &place : Boxes) {
            if (setting.box == QLatin1String(place.name))
                writeSetting(this->*place.box, setting.byDefault);
        }
    }
}

void SettingsPanel::lblDefault_Click() { ResetSettings(); }

void SettingsPanel::lblOk_Click() { hide(); }

void SettingsPanel::lblCancel_Click()
{
    // Cancel restores the defaults, not the texts the boxes held before the panel was shown.
    lblDefault_Click();
    hide();
}

void SettingsPanel::lblDefault_MouseMove() { lblDefault->setTextColour(QColor(0, 0, 255)); }

void SettingsPanel::lblOk_MouseMove() { lblOk->setTextColour(QColor(0, 0, 255)); }

void SettingsPanel::lblCancel_MouseMove() { lblCancel->setTextColour(QColor(0, 0, 255)); }

// Any link left blue by an earlier hover goes back to black, whichever one it was.
void SettingsPanel::picSetting_MouseMove()
{
    lblCancel->setTextColour(Qt::black);
    lblOk->setTextColour(Qt::black);
    lblDefault->setTextColour(Qt::black);
}

QString SettingsPanel::SettingPiece(const QComboBox *box)
{
    // A null box gives an empty text, so a caller gets no setting rather than a crash.
    return box ? box->currentText().trimmed() : QString();
}

void SettingsPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Accepted here so the move does not travel on to the parent widget.
    event->accept();
    // Moves over a caption or a box are theirs, not the panel's.
    if (childAt(event->position().toPoint()))
        return;
    picSetting_MouseMove();
}

void SettingsPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Qt hands the focus of a hidden control to the next control that takes
    // it, and leaves it in the hidden box when there is none: keys typed then
    // would change a setting nobody sees. The window itself takes them instead.
    QWidget *top = window();
    QWidget *focus = top->focusWidget();
    // All four must hold: a hide by the program rather than by the window system, the panel itself
    // hidden, the panel not being the window, and the focused widget inside the panel.
    if (!event->spontaneous() && isHidden() && top != this && focus && isAncestorOf(focus))
        top->setFocus(Qt::OtherFocusReason);
}
