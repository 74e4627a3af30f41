/*
 * Holds the button commands of the extras window and builds its version box. Each command runs on
 * its own, with no state kept between calls.
 */
#include "launcher/ExtrasCommands.h"

#include "core/Globals.h"
#include "launcher/frmTLX5hOptions.h"
#include "launcher/modRemote.h"
#include "suite/modules/ReportingModule.h"

#include <QPlainTextEdit>

namespace launcher {

QPlainTextEdit* VersionsBox(QWidget* parent, QObject* doubleClickFilter)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtVersions"));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A QPlainTextEdit receives mouse events on its viewport, so the filter is installed there to
    // see double-clicks.
    box->viewport()->installEventFilter(doubleClickFilter);
    return box;
}

void UpdaterRun()
{
    QString parameter;
    CheckerStart(parameter);
}

void CalculatorRun()
{
    if (core::goReportingModule)
        core::goReportingModule->CalculatorShow();
}

void OptionsRun(QWidget* owner)
{
    frmTLX5hOptions options(owner);
    options.ShowIt();
}

} // namespace launcher
