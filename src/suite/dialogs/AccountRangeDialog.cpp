/*
 * Shows the range form preset with the previous answers. Only when it is confirmed are the trimmed
 * codes and the ledger choice stored and Canceled cleared.
 */
#include "suite/dialogs/AccountRangeDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "value/Conversions.h"

namespace suite {

namespace {

QString textOf(const DialogForm& form, const QString& name)
{
    const value::Variant& v = form.value(name);
    // Empty or non-string fields give "", and typed codes lose surrounding blanks.
    return v.isString() ? v.stringValue().trimmed() : QString();
}

} // namespace

void AccountRangeDialog::Show()
{
    // Checked first, so no form appears without an open year.
    m_engine->year()->requireOpen();
    m_canceled = true;
    DialogForm form(QStringLiteral("AccountRangeDialog"), QStringLiteral("Kontenbereich"));
    form.add(QStringLiteral("CodeFrom"), QStringLiteral("Von Kontonummer"), FieldKind::Text, m_codeFrom, true);
    form.add(QStringLiteral("CodeTo"), QStringLiteral("Bis Kontonummer"), FieldKind::Text, m_codeTo, true);
    FormField& kind = form.add(
        QStringLiteral("GeneralLedger"), QStringLiteral("Konten"), FieldKind::Choice, m_generalLedger ? 1 : 0);
    kind.optionButtons = true;
    kind.choices = {{1, QStringLiteral("Fibukonten")}, {0, QStringLiteral("Klientenkonten")}};
    if (!askForm(form))
        return;
    m_codeFrom = textOf(form, QStringLiteral("CodeFrom"));
    m_codeTo = textOf(form, QStringLiteral("CodeTo"));
    m_generalLedger = value::CLng(form.value(QStringLiteral("GeneralLedger"))) != 0;
    m_canceled = false;
}

} // namespace suite
