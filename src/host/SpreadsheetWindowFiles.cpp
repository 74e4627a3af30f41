// SpreadsheetWindow: the commands of the "Datei" menu and closing the window.

#include "host/SpreadsheetWindow.h"

#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

#include <QCloseEvent>
#include <QFileDialog>

namespace host {

namespace {

const QString MessageTitle = QStringLiteral("tlx5");

void reportFailure(const QString& what, const value::Error& error)
{
    ui::MsgBox(what + QStringLiteral("\n") + error.description(), ui::style::Critical, MessageTitle);
}

}  // namespace

void SpreadsheetWindow::chooseFileToOpen()
{
    const QString fileName = QFileDialog::getOpenFileName(
        this, QStringLiteral("Öffnen"), QString(), QStringLiteral("Arbeitsmappen (*.xlsx)"));
    if (!fileName.isEmpty())
        openWorkbook(fileName);
}

void SpreadsheetWindow::chooseFileToSaveAs()
{
    const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook();
    if (!workbook)
        return;
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Speichern unter"), workbook->FullName(), QStringLiteral("Arbeitsmappen (*.xlsx)"));
    if (!fileName.isEmpty())
        saveActiveWorkbookAs(fileName);
}

void SpreadsheetWindow::saveActiveWorkbookAs(const QString& fileName)
{
    const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook();
    if (!workbook)
        return;
    try {
        workbook->SaveAs(fileName);
    } catch (const value::Error& error) {
        reportFailure(QStringLiteral("Die Arbeitsmappe konnte nicht gespeichert werden:"), error);
    }
    synchronize();
}

void SpreadsheetWindow::openWorkbook(const QString& fileName)
{
    if (!m_opener) {
        ui::MsgBox(QStringLiteral("Das Öffnen von Arbeitsmappen ist in diesem Programm noch nicht verfügbar."),
            ui::style::Exclamation, MessageTitle);
        return;
    }
    try {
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
        try {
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
    for (const std::shared_ptr<xl::Workbook>& workbook : workbooks) {
        if (!workbook->isOpen())
            continue;
        try {
            workbook->Close();
        } catch (const value::Error& error) {
            reportFailure(QStringLiteral("Die Arbeitsmappe konnte nicht geschlossen werden:"), error);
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
    if (m_inputBlocked)
        return;
    const QPointer<SpreadsheetWindow> self(this);
    const bool closed = closeAllWorkbooks();
    if (!self)
        return;
    synchronize();
    if (closed)
        Q_EMIT closeRequested();
}

}  // namespace host
