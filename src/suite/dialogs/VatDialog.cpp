/*
 * Asks for a VAT return's period and six sheet flags, showing the year's begin and end for dates
 * that are still Null. Values are copied back only when the period passes periodProblem. Edit
 * opens the table editor of the VAT codes.
 */
#include "suite/dialogs/VatDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/editors/TableEditor.h"
#include "suite/editors/TableEditorDefinition.h"
#include "suite/engine/FinanceEngine.h"

namespace suite {

namespace {

// Names and labels must stay in the order of the m_flags indices the getters read, from 0 for
// WithConfig to 5 for WithResult.
const char* const FlagNames[]
    = {"WithConfig", "WithDetails", "WithNewWorkbook", "WithReport", "WithReset", "WithResult"};
const char* const FlagLabels[]
    = {"Konfiguration", "Details", "In neue Arbeitsmappe", "Abrechnung", "Zurücksetzen", "Ergebnis"};

} // namespace

void VatDialog::Show()
{
    DialogForm form(QStringLiteral("VatDialog"), QStringLiteral("Mehrwertsteuer-Abrechnung"));
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date,
        m_dateFrom.hasValue() ? m_dateFrom : value::Variant(m_engine->YearBegin()));
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date,
        m_dateTo.hasValue() ? m_dateTo : value::Variant(m_engine->YearEnd()));
    for (int i = 0; i < 6; ++i)
        form.add(QString::fromLatin1(FlagNames[i]), QString::fromUtf8(FlagLabels[i]), FieldKind::Boolean, m_flags[i]);
    // The dialog is marked cancelled before asking, so an aborted second Show reports cancelled
    // even after an earlier confirmed one.
    m_canceled = true;
    const bool confirmed = askForm(form,
        [](const DialogForm& f) { return periodProblem(f, QStringLiteral("DateFrom"), QStringLiteral("DateTo")); });
    if (!confirmed)
        return;
    // The dates are stored as shown, so a date that was Null comes back as the year's boundary.
    m_dateFrom = form.value(QStringLiteral("DateFrom"));
    m_dateTo = form.value(QStringLiteral("DateTo"));
    for (int i = 0; i < 6; ++i)
        m_flags[i] = form.value(QString::fromLatin1(FlagNames[i])).boolValue();
    m_canceled = false;
}

void VatDialog::Edit()
{
    TableEditor::edit(*m_engine->year(), tableEditors::vatCodes());
}

} // namespace suite
