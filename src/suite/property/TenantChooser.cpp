/*
 * Offers the billing runs that are not archived, and keeps the chosen run's ID and whether the
 * user canceled.
 */
#include "suite/property/TenantChooser.h"

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

void TenantChooser::Show()
{
    if (!m_database)
        throw value::Error(value::err::ObjectVariableNotSet);
    DialogForm form(QStringLiteral("TenantChooser"), QStringLiteral("Mieterrechnung"));
    FormField& run = form.add(
        QStringLiteral("RunID"), QStringLiteral("Rechnungslauf"), FieldKind::Choice, value::Variant::null(), true);
    // Newest run date first, with the ID breaking ties, so the latest run heads the list.
    const auto rs = m_database->OpenRecordset(
        QStringLiteral("SELECT ID, BesrRunName FROM BesrRun WHERE Archive = False ORDER BY BesrRunDate DESC, ID DESC"),
        jet::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        run.choices << std::make_pair(
            value::Variant(value::CLng(rs->Fields("ID").Value())), value::CStr(rs->Fields("BesrRunName").Value()));
    // Reset before asking, so a cancel leaves no earlier choice behind.
    m_canceled = true;
    m_recordId = 0;
    // The check keeps the form open until a run is chosen.
    if (!askForm(form, [](const DialogForm& f) {
            return f.value(QStringLiteral("RunID")).isNull() ? QStringLiteral("Wählen Sie einen Rechnungslauf.")
                                                             : QString();
        }))
        return;
    // The choice's value is the run ID stored when the list was filled.
    m_recordId = value::CLng(form.value(QStringLiteral("RunID")));
    m_canceled = false;
}

} // namespace suite
