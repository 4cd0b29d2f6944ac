// Command 2: the window's side of a conversion run. The run itself is
// ConversionRun's; here the list, the labels, the buttons, the busy
// indicator and the message box follow it.

#include "window/frmMain.h"

#include "jobs/FileListView.h"
#include "jobs/SettingsPanel.h"
#include "jobs/core/ConversionRun.h"
#include "platform/Desktop.h"
#include "platform/System.h"
#include "window/ImageArea.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>

using TranscoderCommandLine::SettingPieces;

namespace {

// Shown in lblFileNo before the run and at each count the run reports: 3 gives "3 file(s) left".
QString filesLeft(int count) { return QString::number(count) + QStringLiteral(" file(s) left"); }

// The braced list fills SettingPieces in order, so moving an entry changes which setting it stands
// for; the order runs AVI, WMV, MOV, MP4, 3GP.
SettingPieces piecesOf(const SettingsPanel &panel)
{
    const auto piece = &SettingsPanel::SettingPiece;
    return {piece(panel.cmbFPSAVI),  piece(panel.cmbSizeAVI), piece(panel.cmbFPSWMV),
            piece(panel.cmbSizeWMV), piece(panel.cmbSizeMOV), piece(panel.cmbVBRMP4),
            piece(panel.cmbFPSMP4),  piece(panel.cmbSizeMP4), piece(panel.cmbVBR3GP),
            piece(panel.cmbFPS3GP),  piece(panel.cmbSize3GP), piece(panel.cmbAB3GP)};
}

// The run reads the list itself, row by row, at each step.
class ListEntries : public RunEntries {
public:
    explicit ListEntries(const FileListView &list) : list_(list) {}
    int count() const override { return list_.RowCount(); }
    // A row without text gives an empty source rather than no value, so the run still sees the
    // row.
    QString source(int k) const override { return list_.RowText(k).value_or(QString()); }
    std::optional<QString> output(int k) const override { return list_.SubItemText(k); }

private:
    const FileListView &list_;
};

} // namespace

void frmMain::ConvertCommand()
{
    picSetting->hide();
    if (LV->RowCount() == 0) {
        desktop().messageBox({this, QStringLiteral("Please click Add Button to add a FLV file"),
                              MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Warning")});
        return;
    }
    // The run lives in this stack frame; run_ points at it only while ConvertNextFile runs, so
    // that EndProgram and closeEvent can reach it meanwhile.
    ConversionRun run(os());
    run.observer.counter = [this](int left) { lblFileNo->setText(filesLeft(left)); };
    run.observer.composed = [this](const QString &line) { lstShell->addItem(line); };
    run.observer.starting = [this] {
        setEnabled(false);
        ShowBusyIndicator();
    };
    run.observer.started = [this] { StartBusyTimer(); };
    run.observer.finished = [this] { lstShell->clear(); };
    run_ = &run;

    CurrentFileIndex = 1;
    LV->setEnabled(false);
    imgButton[Layout::ConvertButton]->clearPicture();
    // Only the first ButtonsDisabledByRun buttons are switched off, yet every button is enabled
    // again after the run.
    for (int i = 0; i < Layout::ButtonsDisabledByRun; ++i)
        imgButton[i]->setEnabled(false);
    // Each doEvents lets the disabled looks paint before the copy, and again before the list is
    // hidden.
    desktop().doEvents();
    run.copyTranscoders();
    desktop().doEvents();
    LV->hide();
    lblConverting->show();
    lblFileNo->setText(filesLeft(LV->RowCount()));
    lblFileNo->show();

    // Returns only when every entry has been handled or the run was interrupted; the steps below
    // then undo the run's look.
    ConvertNextFile();

    LV->show();
    LV->setEnabled(true);
    setEnabled(true);
    run.deleteWorkingFiles();
    HideBusyIndicator();
    for (ImageArea *button : imgButton)
        button->setEnabled(true);
    // Cleared before any message box or ending, so a close from here on ends the program directly.
    run_ = nullptr;
    // Asked to end while it ran: the run is wrapped up, the program goes.
    if (run.interrupted()) {
        os().endProgram();
        return;
    }
    // complete() chooses between the success box and the report's own warning text.
    const RunReport &report = run.report();
    if (report.complete()) {
        desktop().messageBox({this, QStringLiteral("Converting Complete."), MsgButtons::Ok,
                              MsgIcon::Exclamation, QStringLiteral("OK")});
    } else {
        desktop().messageBox(
            {this, report.warningText(), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Warning")});
    }
}

void frmMain::ConvertNextFile()
{
    // Does nothing outside a run; the entries are read from LV at each step, starting from
    // CurrentFileIndex, set to 1 before the run.
    if (run_)
        run_->convertEntries(ListEntries(*LV), piecesOf(*picSetting), CurrentFileIndex);
}

void frmMain::EndProgram()
{
    // During a run the ending waits for the run's wrap-up, which ConvertCommand turns into
    // endProgram once the run returns.
    if (run_)
        run_->interrupt();
    else
        os().endProgram();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing during a run ends it cleanly first; its wrap-up ends the program.
    if (run_) {
        // Ignoring keeps the window open; the interrupted run comes back through ConvertCommand,
        // which then ends the program.
        event->ignore();
        run_->interrupt();
        return;
    }
    QWidget::closeEvent(event);
}
