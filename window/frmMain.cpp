/*
 * Builds the frameless skinned main window and handles the mouse on its own surface. The
 * constructor sizes it from the layout's twips, keeps the skin picture, creates each child control
 * at its layout place and routes every ImageArea signal to the index-carrying handlers in the
 * other frmMain files. Presses and moves count only on the bare background: a press starts a move,
 * through the desktop or by the window following the pointer, and desktopMoving_ and
 * followingPointer_ carry that move through move and release events until no button is held.
 * paintEvent clips to the window's mask so that key-coloured pixels stay see-through.
 */
#include "window/frmMain.h"

#include "jobs/BusyCell.h"
#include "jobs/FileListView.h"
#include "jobs/SettingsPanel.h"
#include "platform/Fonts.h"
#include "skin/Skin.h"
#include "window/ImageArea.h"
#include "window/frmPop.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace {

// The run's labels start hidden with white text; ConvertCommand shows them during a run.
QLabel *runLabel(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->hide();
    return label;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Morvane Converter"));
    setWindowIcon(Skin::windowIcon());
    // The size is fixed, so the skin picture drawn from 0,0 is never stretched.
    setFixedSize(twips(Layout::ClientWidth), twips(Layout::ClientHeight));
    setFont(Fonts::tahoma());
    // Tracking makes moves arrive with no button held, which the hover clearing in Form_MouseMove
    // needs.
    setMouseTracking(true);
    skin_ = Skin::background();
    createControls();
    connectHandlers();
    registerMainWindow(this);
}

frmMain::~frmMain() { unregisterMainWindow(this); }

void frmMain::createControls()
{
    lstShell = new QListWidget(this);
    lstShell->setGeometry(Layout::pixels(Layout::lstShell));
    lstShell->hide();

    Timer1 = new QTimer(this);
    // One busy-indicator step every 500 ms, while StartBusyTimer has it running.
    Timer1->setInterval(500);

    menuMsg = new QLineEdit(this);
    menuMsg->setGeometry(Layout::pixels(Layout::menuMsg));
    // The hidden line edit is the menus' command channel; its starting text is set here, before
    // any handler is connected.
    menuMsg->setText(QStringLiteral("b0"));
    menuMsg->hide();

    lblFileNo = runLabel(this, QStringLiteral("0 file(s) left"), Layout::pixels(Layout::lblFileNo));
    lblConverting = runLabel(this, QStringLiteral("Converting..."), Layout::pixels(Layout::lblConverting));

    // All cells start hidden; ShowBusyIndicator and HideBusyIndicator switch them together.
    for (int i = 0; i < Layout::BusyCellCount; ++i) {
        SP[i] = new BusyCell(this);
        SP[i]->setGeometry(Layout::pixels(Layout::SP(i)));
        SP[i]->hide();
    }

    imgExit = new ImageArea(this);
    imgExit->setGeometry(Layout::pixels(Layout::imgExit));
    imgExit->setToolTip(QStringLiteral("Exit"));
    imgExit->setCursor(Skin::handCursor());

    // The push and hover pictures are indexed with the same numbers as the controls they belong
    // to.
    imgMenuPush = Skin::menuPush();
    imgMenuMove = Skin::menuHover();
    for (int i = 0; i < Layout::MenuCount; ++i) {
        imgMenu[i] = new ImageArea(this);
        imgMenu[i]->setGeometry(Layout::pixels(Layout::imgMenu(i)));
    }

    imgButtonPush = Skin::buttonPush();
    imgButtonData = Skin::buttonHover();
    for (int i = 0; i < Layout::ButtonCount; ++i) {
        imgButton[i] = new ImageArea(this);
        imgButton[i]->setGeometry(Layout::pixels(Layout::imgButton(i)));
    }

    // The list and the panel are windows of their own: above everything drawn
    // on the window, the panel above the list.
    LV = new FileListView(this);
    LV->setGeometry(Layout::pixels(Layout::LV));
    LV->hide();

    picSetting = new SettingsPanel(this);
    picSetting->setGeometry(Layout::pixels(Layout::picSetting));
    picSetting->hide();
}

void frmMain::connectHandlers()
{
    for (int i = 0; i < Layout::ButtonCount; ++i) {
        // Captured by value, so each lambda reports its own control's number; the position
        // arguments are passed as zero.
        const auto index = qint16(i);
        ImageArea *button = imgButton[i];
        connect(button, &ImageArea::mouseDown, this,
                [this, index](int b) { imgButton_MouseDown(index, qint16(b), 0, 0, 0); });
        connect(button, &ImageArea::mouseMove, this,
                [this, index] { imgButton_MouseMove(index, 0, 0, 0, 0); });
        connect(button, &ImageArea::mouseUp, this,
                [this, index](int b) { imgButton_MouseUp(index, qint16(b), 0, 0, 0); });
    }
    for (int i = 0; i < Layout::MenuCount; ++i) {
        const auto index = qint16(i);
        ImageArea *title = imgMenu[i];
        connect(title, &ImageArea::mouseDown, this,
                [this, index](int b) { imgMenu_MouseDown(index, qint16(b), 0, 0, 0); });
        connect(title, &ImageArea::mouseMove, this, [this, index] { imgMenu_MouseMove(index, 0, 0, 0, 0); });
        connect(title, &ImageArea::mouseUp, this,
                [this, index](int b) { imgMenu_MouseUp(index, qint16(b), 0, 0, 0); });
    }
    connect(imgExit, &ImageArea::clicked, this, [this] { imgExit_Click(); });
    // Connected after the design text is in place: creating the window runs no command.
    connect(menuMsg, &QLineEdit::textChanged, this, [this] { menuMsg_Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The key's pixels stay transparent.
    if (!mask().isEmpty())
        painter.setClipRegion(mask());
    painter.drawImage(0, 0, skin_);
}

// The bare background: drawn skin under no visible control. Presses and moves
// that a control passes on to its parent (labels, busy cells, the list's
// frame) belong to that control, not to the window.
bool frmMain::isBareBackground(const QPoint &pos) const
{
    // A point is bare only inside the window with no visible child over it; a key-coloured skin
    // pixel, such as a corner cut, is not background, while points past the skin picture are.
    if (!rect().contains(pos) || childAt(pos))
        return false;
    return !skin_.valid(pos) || skin_.pixel(pos) != Layout::KeyColour;
}

void frmMain::mousePressEvent(QMouseEvent *event)
{
    // Accepted even when nothing follows, so the press does not travel on to a parent.
    event->accept();
    if (!isBareBackground(event->position().toPoint()))
        return;
    // Kept for the pointer-following move: the window's top-left is then the global pointer minus
    // this offset, so a press at 300,470 with the pointer later at 900,700 puts the window at
    // 600,230.
    dragOffset_ = event->position().toPoint();
    Form_MouseDown(qint16(mouseButtonNumber(event->button())), 0, 0, 0);
}

void frmMain::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // A release that went elsewhere (a popup, the window manager) still ends the move.
    if (event->buttons() == Qt::NoButton)
        followingPointer_ = desktopMoving_ = false;
    // GNOME's XWayland takes no move by the right or middle button: the
    // window follows the pointer itself.
    if (desktopMoving_) {
        desktopMoving_ = false;
        // With the left button held the desktop's move is trusted; with any other button the
        // window follows the pointer itself from here on.
        followingPointer_ = !event->buttons().testFlag(Qt::LeftButton);
    }
    if (followingPointer_) {
        // Returning here skips the hover clearing, so the controls keep their looks while the
        // window moves.
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    if (isBareBackground(event->position().toPoint()))
        Form_MouseMove(0, 0, 0, 0);
}

void frmMain::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The move ends only once every button is up, so letting go of one of two held buttons keeps
    // it going.
    if (event->buttons() == Qt::NoButton)
        followingPointer_ = desktopMoving_ = false;
}
