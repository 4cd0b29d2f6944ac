#include "platform/QtDesktop.h"

#include "platform/LeftButtonMenu.h"
#include "platform/QtFileDialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

// Weston's XWayland window manager tells an X client nothing when it moves
// its window, so Qt would keep the old position and map from there (the
// titles' menus would open off by the distance dragged). Every mouse event
// carries the real one: where it is on the screen less where in the window.
class RealPosition : public QObject {
public:
    RealPosition(QWidget *window, QWindow *handle) : QObject(handle), window_(window)
    {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only a hover: while the window follows the pointer itself, an
        // event may still tell where it was before its last step.
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton) {
            const QPoint real = (mouse->globalPosition() - mouse->scenePosition()).toPoint();
            if (real != window_->pos())
                window_->move(real);
        }
        return false;
    }

private:
    QWidget *window_;
};

} // namespace

MsgAnswer QtDesktop::messageBox(const MessageBoxRequest &request)
{
    QMessageBox box(request.owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(request.icon == MsgIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    if (request.buttons == MsgButtons::OkCancel) {
        box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

std::optional<QString> QtDesktop::fileDialog(const FileDialogRequest &request)
{
    return QtFileDialog::run(request);
}

void QtDesktop::popupMenu(QMenu *menu, const QPoint &globalPos) { LeftButtonMenu::exec(menu, globalPos); }

QPoint QtDesktop::pointerPosition() { return QCursor::pos(); }

bool QtDesktop::startWindowMove(QWidget *window)
{
    // Under X11 a window manager's move (startSystemMove) ends only at a
    // button-1 release that reaches the manager after it took the pointer,
    // so a right or middle press, or a left click quicker than the manager,
    // would leave the window glued to the pointer: the window follows the
    // pointer itself there. Wayland lets no window place itself, and some
    // compositors' XWayland window managers ignore an X client moving its
    // own window: there the compositor moves it, with any button.
    QWindow *handle = window->windowHandle();
    const bool native = QGuiApplication::platformName() == QLatin1String("wayland");
    if (!handle || !(native || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")))
        return false;
    // GNOME's compositor ends a move at a left or middle release only: one
    // by the right button would stick to the pointer. There that press moves
    // nothing (the window cannot place itself).
    if (native && QGuiApplication::mouseButtons().testFlag(Qt::RightButton)
        && qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        return false;
    if (!handle->startSystemMove())
        return false;
    // Natively the compositor keeps the release, so Qt would hold the button
    // down and send every later move to the window instead of the controls
    // under the pointer: hand it the release. (Its X11 plugin makes its own.)
    if (native) {
        const QPointF global = QCursor::pos();
        const QPointF local = handle->mapFromGlobal(global);
        Qt::MouseButtons held = QGuiApplication::mouseButtons();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (!held.testFlag(button))
                continue;
            held &= ~button;
            QCoreApplication::postEvent(handle,
                                        new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                        button, held, QGuiApplication::keyboardModifiers()));
        }
    } else if (!handle->findChild<RealPosition *>(QString(), Qt::FindDirectChildrenOnly)) {
        new RealPosition(window, handle);
    }
    return true;
}

bool QtDesktop::shellOpen(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktop::doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
