// One procedure runs the six commands by number, from the tool strip's
// release or from the menus' command channel.

#include "window/frmMain.h"

#include "jobs/SettingsPanel.h"
#include "platform/Desktop.h"
#include "platform/System.h"
#include "window/ImageArea.h"
#include "window/Module1.h"

void frmMain::imgButton_MouseUp(qint16 Index, qint16, qint16, float, float)
{
    for (ImageArea *button : imgButton)
        button->clearPicture();
    if (!CalledFromMenu && quint16(Index) < Layout::ButtonCount)
        imgButton[Index]->setPicture(imgButtonData[Index]);
    CalledFromMenu = false;
    desktop().doEvents();
    Module1::MenuButtonDown = false;

    // Unsigned, so negative numbers fall out with those past the last button.
    switch (quint16(Index)) {
    case Layout::AddButton: AddCommand(); break;
    case Layout::RemoveButton: RemoveCommand(); break;
    case Layout::ConvertButton: ConvertCommand(); break;
    case Layout::SettingsButton: SettingsCommand(); break;
    case Layout::HelpButton: HelpCommand(); break;
    case Layout::ExitButton: ExitCommand(); break;
    default: break;
    }
}

void frmMain::SettingsCommand() { picSetting->show(); }

void frmMain::HelpCommand()
{
    // The outcome is not looked at: a missing file or a failing shell shows nothing.
    desktop().shellOpen(os().programFolder() + QStringLiteral("/help.chm"));
}

void frmMain::ExitCommand() { os().endProgram(); }
