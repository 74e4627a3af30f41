// SpreadsheetWindow: the commands of the "Datei" menu and closing the window.

#include "host/SpreadsheetWindow.h"

#include "host/DialogFolder.h"
#include "host/PageSetupDialog.h"
#include "platform/SaveFileDialog.h"
#include "platform/SwissFileDialog.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/PrintCanceled.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QCloseEvent>
#include <QDir>

namespace host {

namespace {

const QString MessageTitle = QStringLiteral("tlx5");
// The type of the files the window reads and writes: "Öffnen" lists only these.
const QString WorkbookSuffix = QStringLiteral("xlsx");
const QString WorkbookFilter = QStringLiteral("Arbeitsmappen (*.xlsx)");

// Shows what failed and then, on the next line, the error's description in a critical message box.
void reportFailure(const QString& what, const value::Error& error)
{
    ui::MsgBox(what + QStringLiteral("\n") + error.description(), ui::style::Critical, MessageTitle);
}

}  // namespace

void SpreadsheetWindow::chooseFileToOpen()
{
    const std::shared_ptr<xl::Workbook> active = m_application->ActiveWorkbook();
    const QString fileName = platform::askFileName(this, QStringLiteral("Öffnen"),
        dialogStartFolder(active.get(), m_booksFolder), WorkbookFilter, false);
    // An empty name means the dialog was cancelled, and nothing is opened.
    if (!fileName.isEmpty())
        openWorkbook(fileName);
}

QString SpreadsheetWindow::askSaveFileName(const xl::Workbook& workbook)
{
    // Proposes the workbook's name with ".xlsx" in its start folder; for example, "Buchungen"
    // becomes "Buchungen.xlsx" inside that folder.
    const QString proposed = QDir(dialogStartFolder(&workbook, m_booksFolder))
                                 .filePath(platform::SaveFileDialog::withSuffix(workbook.Name(), WorkbookSuffix));
    // The dialog completes the name before it asks whether to replace the file; a chooser's answer
    // gets the suffix here.
    const QString chosen = m_saveFileChooser
        ? m_saveFileChooser(proposed)
        : platform::askFileName(this, QStringLiteral("Speichern unter"), proposed, WorkbookFilter, true, WorkbookSuffix);
    // The suffix is also added to a chooser's answer; callers treat an empty result as a cancel.
    return platform::SaveFileDialog::withSuffix(chosen, WorkbookSuffix);
}

void SpreadsheetWindow::chooseFileToSaveAs()
{
    const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook();
    if (!workbook)
        return;
    const QString fileName = askSaveFileName(*workbook);
    if (!fileName.isEmpty())
        saveActiveWorkbookAs(fileName);
}

void SpreadsheetWindow::saveActiveWorkbook()
{
    if (const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook())
        saveWorkbook(workbook);
}

bool SpreadsheetWindow::saveWorkbook(const std::shared_ptr<xl::Workbook>& workbook)
{
    // A workbook with no Path is asked for a file name first; otherwise it is saved again under
    // its FullName.
    const QString fileName = workbook->Path().isEmpty() ? askSaveFileName(*workbook) : workbook->FullName();
    if (fileName.isEmpty())
        return false;
    try {
        workbook->SaveAs(fileName);
    } catch (const value::Error& error) {
        reportFailure(QStringLiteral("Die Arbeitsmappe konnte nicht gespeichert werden:"), error);
        return false;
    }
    // Synchronizes only after a successful save; a failure has already shown its message box and
    // returned false.
    synchronize();
    return true;
}

bool SpreadsheetWindow::saveActiveWorkbookAs(const QString& fileName)
{
    const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook();
    if (!workbook)
        return false;
    bool saved = true;
    try {
        workbook->SaveAs(fileName);
    } catch (const value::Error& error) {
        reportFailure(QStringLiteral("Die Arbeitsmappe konnte nicht gespeichert werden:"), error);
        saved = false;
    }
    // Unlike saveWorkbook, this synchronizes after a failure too.
    synchronize();
    return saved;
}

bool SpreadsheetWindow::askToSaveChanges(const std::vector<std::shared_ptr<xl::Workbook>>& workbooks)
{
    for (const std::shared_ptr<xl::Workbook>& workbook : workbooks) {
        // Closed and unchanged workbooks are passed over, so an empty or all-saved list returns
        // true without asking.
        if (!workbook->isOpen() || workbook->Saved())
            continue;
        // The workbook is activated and shown first, so the user sees which one the question is
        // about.
        workbook->Activate();
        synchronize();
        const ui::Answer answer
            = ui::MsgBox(QStringLiteral("Möchten Sie die Änderungen in '%1' speichern?").arg(workbook->Name()),
                ui::style::YesNoCancel | ui::style::Exclamation, MessageTitle);
        // Cancel or a failed save stops at once: workbooks already saved stay saved, and the ones
        // after are not asked. No skips only this workbook.
        if (answer == ui::Answer::Cancel)
            return false;
        if (answer == ui::Answer::Yes && !saveWorkbook(workbook))
            return false;
    }
    return true;
}

void SpreadsheetWindow::printActiveSheet()
{
    printOrPreviewActiveSheet(false);
}

void SpreadsheetWindow::printOrPreviewActiveSheet(bool preview)
{
    const std::shared_ptr<xl::Worksheet> sheet = m_application->ActiveSheet();
    if (!sheet)
        return;
    // Emitted before the print or preview starts, even when it then fails or is cancelled.
    Q_EMIT printStarting();
    try {
        sheet->PrintOut(preview);
    } catch (const xl::PrintCanceled&) {
        // The user's choice; the printing said so in the status bar.
    } catch (const value::Error& error) {
        reportFailure(QStringLiteral("Das Blatt wurde nicht gedruckt:"), error);
    }
}

void SpreadsheetWindow::pageSetupActiveSheet()
{
    if (const std::shared_ptr<xl::Worksheet> sheet = m_application->ActiveSheet()) {
        PageSetupDialog dialog(*sheet, this);
        dialog.exec();
    }
    // Synchronizes after the dialog closes, and also when no sheet is active.
    synchronize();
}

void SpreadsheetWindow::previewActiveSheet()
{
    printOrPreviewActiveSheet(true);
}

void SpreadsheetWindow::openWorkbook(const QString& fileName)
{
    if (!m_opener) {
        ui::MsgBox(QStringLiteral("Das Öffnen von Arbeitsmappen ist in diesem Programm noch nicht verfügbar."),
            ui::style::Exclamation, MessageTitle);
        return;
    }
    try {
        // A null result from the opener is not activated, and no error is shown.
        if (const std::shared_ptr<xl::Workbook> workbook = m_opener(*m_application, fileName))
            workbook->Activate();
    } catch (const value::Error& error) {
        reportFailure(QStringLiteral("Die Datei konnte nicht geöffnet werden:"), error);
    }
    synchronize();
}

void SpreadsheetWindow::closeActiveWorkbook()
{
    if (const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook()) {
        // Cancel or a failed save leaves the workbook open.
        if (!askToSaveChanges({workbook}))
            return;
        try {
            // A failed close is reported, and synchronize still runs.
            workbook->Close();
        } catch (const value::Error& error) {
            reportFailure(QStringLiteral("Die Arbeitsmappe konnte nicht geschlossen werden:"), error);
        }
    }
    synchronize();
}

bool SpreadsheetWindow::closeAllWorkbooks()
{
    // A copy: subscribers of WorkbookBeforeClose may open or close workbooks themselves.
    const std::vector<std::shared_ptr<xl::Workbook>> workbooks = m_application->Workbooks().items();
    // Asked before any closes: closing the add-in's own workbook shuts the add-in down, which marks
    // that workbook saved.
    if (!askToSaveChanges(workbooks))
        return false;
    // Closed in the copied order; a workbook that a subscriber has already closed is passed over.
    for (const std::shared_ptr<xl::Workbook>& workbook : workbooks) {
        if (!workbook->isOpen())
            continue;
        try {
            workbook->Close();
        } catch (const value::Error& error) {
            reportFailure(QStringLiteral("Die Arbeitsmappe konnte nicht geschlossen werden:"), error);
            // A failure stops the loop, leaving the later workbooks open, and returns false so
            // that the window stays.
            return false;
        }
        if (workbook->isOpen())
            return false;  // a subscriber cancelled
    }
    return true;
}

void SpreadsheetWindow::closeEvent(QCloseEvent* event)
{
    // The window stays; the host ends the program when it is told to.
    event->ignore();
    // While a command runs (Interactive False), closing is refused outright.
    if (m_inputBlocked)
        return;
    // closeAllWorkbooks runs subscribers and message boxes that may destroy the window; the
    // guarded pointer then turns null, and nothing more is touched.
    const QPointer<SpreadsheetWindow> self(this);
    const bool closed = closeAllWorkbooks();
    if (!self)
        return;
    synchronize();
    // closeRequested is emitted only when every workbook closed; after a cancel the window stays,
    // with whatever is still open.
    if (closed)
        Q_EMIT closeRequested();
}

}  // namespace host
