/*
 * Shows one form for the projects, the five report flags, the period, the entry types and whether
 * archived entries are included, then stores the answers for the accessors. Project codes are
 * matched against the Project table to build the items.
 */
#include "suite/reporting/EntryPeriodDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/reporting/EntryReportDialog.h"
#include "suite/store/SqliteDb.h"

namespace suite {

namespace {

// Order matters: m_flags[i] takes the answer of row i, so DetailAccount is 0 and FeesChronological
// 4.
const char* const Flags[][2] = {{"DetailAccount", "Kontoauszug"}, {"WorkStructured", "Arbeitsrapport strukturiert"},
    {"WorkChronological", "Arbeitsrapport chronologisch"}, {"FeesStructured", "Gebührenauszug strukturiert"},
    {"FeesChronological", "Gebührenauszug chronologisch"}};

} // namespace

void EntryPeriodDialog::Show(const value::Variant& subject, const value::Variant&, const value::Variant&)
{
    const QString path = requiredPath(m_path);
    DialogForm form(QStringLiteral("EntryPeriod"),
        subject.isString() ? QStringLiteral("Geschäfte: ") + subject.stringValue() : QStringLiteral("Geschäfte"));
    form.add(QStringLiteral("Projects"), QStringLiteral("Geschäfte (Konten, durch Kommas getrennt)"), FieldKind::Text,
        QString());
    for (const auto& flag : Flags)
        form.add(QLatin1String(flag[0]), QString::fromUtf8(flag[1]), FieldKind::Boolean, false);
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("EntryTypes"), QStringLiteral("Eintragsarten (G, A, R)"), FieldKind::Text,
        EntryReportDialog::AllEntryTypes, true);
    form.add(QStringLiteral("WithArchived"), QStringLiteral("Archivierte Einträge auch"), FieldKind::Boolean, false);
    // Stays true on cancel, and the answers of an earlier Show are then kept.
    m_canceled = true;
    if (!askForm(form, [](const DialogForm& f) {
            return periodProblem(f, QStringLiteral("DateFrom"), QStringLiteral("DateTo"), true);
        }))
        return;
    QStringList chosen;
    // "A1, B2,," gives "A1" and "B2": empty parts are skipped and each code is trimmed.
    for (const QString& code :
        form.value(QStringLiteral("Projects")).stringValue().split(QLatin1Char(','), Qt::SkipEmptyParts))
        chosen << code.trimmed();
    m_items.clear();
    SqliteDb db(path, SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(QStringLiteral("SELECT AccountCode, AccountName FROM Project ORDER BY AccountCode"));
    // Every project gets an item; a ";" in a name becomes ",", so it cannot split the tag list.
    while (s.step())
        m_items << QStringLiteral("Chk=%1;Code=%2;Name=%3")
                       .arg(chosen.contains(s.text(0), Qt::CaseInsensitive) ? 1 : 0)
                       .arg(s.text(0), s.text(1).replace(QLatin1Char(';'), QLatin1Char(',')));
    for (int i = 0; i < 5; ++i)
        m_flags[i] = form.value(QLatin1String(Flags[i][0])).boolValue();
    m_dateFrom = form.value(QStringLiteral("DateFrom"));
    m_dateTo = form.value(QStringLiteral("DateTo"));
    m_entryTypes = EntryReportDialog::entryTypesOf(form.value(QStringLiteral("EntryTypes")));
    // Ticked gives Null (all entries); otherwise False (only entries not archived).
    m_archive = form.value(QStringLiteral("WithArchived")).boolValue() ? value::Variant::null() : value::Variant(false);
    // This dialog asks nothing about proforma, so it never filters by it.
    m_proforma = value::Variant::null();
    m_canceled = false;
}

} // namespace suite
