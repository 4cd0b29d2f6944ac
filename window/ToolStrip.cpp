// Hover and pressed looks of the tool buttons and menu titles, and the
// titles' popup menus.

#include "window/frmMain.h"

#include "platform/Desktop.h"
#include "window/ImageArea.h"
#include "window/Module1.h"
#include "window/frmPop.h"

#include <QMenu>

namespace {

// A title's menu opens just below the title's bottom edge.
constexpr float MenuDrop = Layout::MenuHeight + Layout::MenuGap;

// Index must be below MenuCount: the array holds one menu per title, in the titles' order, and the
// caller checks it first.
QMenu *titleMenu(int index)
{
    frmPop &pop = frmPopInstance();
    QMenu *const menus[Layout::MenuCount] = {pop.menuFile, pop.menuTools, pop.menuSettings, pop.menuAbout};
    return menus[index];
}

} // namespace

// The pressed look goes on the one button, and MenuButtonDown makes moves keep that look until the
// release clears the flag.
void frmMain::imgButton_MouseDown(qint16 Index, qint16, qint16, float, float)
{
    for (ImageArea *button : imgButton)
        button->clearPicture();
    if (quint16(Index) < Layout::ButtonCount)
        imgButton[Index]->setPicture(imgButtonPush[Index]);
    Module1::MenuButtonDown = true;
}

void frmMain::imgButton_MouseMove(qint16 Index, qint16, qint16, float, float)
{
    if (Module1::MenuButtonDown)
        return;
    for (ImageArea *button : imgButton)
        button->clearPicture();
    if (quint16(Index) < Layout::ButtonCount)
        imgButton[Index]->setPicture(imgButtonData[Index]);
}

void frmMain::imgMenu_MouseDown(qint16 Index, qint16, qint16, float, float)
{
    for (ImageArea *title : imgMenu)
        title->clearPicture();
    if (quint16(Index) < Layout::MenuCount)
        imgMenu[Index]->setPicture(imgMenuPush[Index]);
    Module1::MenuButtonDown = true;

    // The corner is in twips, from the title's MenuLeft and MenuTop plus the drop below the title,
    // then mapped from window to screen.
    if (quint16(Index) < Layout::MenuCount) {
        const float x = float(MenuLeft[Index]);
        const float y = float(MenuTop) + MenuDrop;
        const QPoint corner(twips(int(x)), twips(int(y)));
        // Modal: a chosen command, a whole conversion run included, has run
        // to its end when this returns.
        desktop().popupMenu(titleMenu(Index), mapToGlobal(corner));
        // After the first title's menu closes, the main window is activated and takes the focus
        // again.
        if (Index == 0) {
            activateWindow();
            setFocus(Qt::OtherFocusReason);
        }
    }
    // Reset only after the modal menu returns, so hover looks start working again.
    Module1::MenuButtonDown = false;
}

void frmMain::imgMenu_MouseMove(qint16 Index, qint16, qint16, float, float)
{
    if (Module1::MenuButtonDown)
        return;
    for (ImageArea *title : imgMenu)
        title->clearPicture();
    if (quint16(Index) < Layout::MenuCount)
        imgMenu[Index]->setPicture(imgMenuMove[Index]);
}

// A release gives the title its hover picture again, not the pressed one, and lets moves change
// looks again.
void frmMain::imgMenu_MouseUp(qint16 Index, qint16, qint16, float, float)
{
    for (ImageArea *title : imgMenu)
        title->clearPicture();
    if (quint16(Index) < Layout::MenuCount)
        imgMenu[Index]->setPicture(imgMenuMove[Index]);
    desktop().doEvents();
    Module1::MenuButtonDown = false;
}
