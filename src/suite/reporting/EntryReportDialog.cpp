/*
 * Builds the report form in one of two shapes. With no Title it lists every project to choose from
 * and offers Structured and further projects by code; otherwise it shows ItemName read-only. Both
 * shapes ask the report kind, period, entry types and the archive and proforma filters. Once the
 * form is accepted, the answers are stored in members for the accessors, and project codes are
 * resolved against the list read from Project.
 */
#include "suite/reporting/EntryReportDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/store/SqliteDb.h"

namespace suite {

namespace {

// 0 all (Null), 1 the not-flagged (False), 2 the flagged (True).
void addTriState(DialogForm& form, const QString& name, const QString& label, const QString& no, const QString& yes)
{
    // Starts at 0, so both filters default to all entries.
    FormField& field = form.add(name, label, FieldKind::Choice, 0);
    field.choices = {{0, QStringLiteral("Alle")}, {1, no}, {2, yes}};
}

value::Variant triState(const DialogForm& form, const QString& name)
{
    const qint64 choice = form.value(name).integralValue();
    // Choice 1 gives False and 2 gives True.
    return choice == 0 ? value::Variant::null() : value::Variant(choice == 2);
}

} // namespace

const QString EntryReportDialog::AllEntryTypes = QStringLiteral("G,A,R");

QStringList EntryReportDialog::entryTypesOf(const value::Variant& text)
{
    QStringList letters;
    // "G, a,R" gives G, A and R; "geb, x" gives G and X; a value that is not text gives no
    // letters.
    for (const QString& item :
        (text.isString() ? text.stringValue() : QString()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            letters << item.trimmed().left(1).toUpper();
    return letters;
}

void EntryReportDialog::Show()
{
    const bool chooseProject = Title.isEmpty();
    DialogForm form(QStringLiteral("EntryReport"), chooseProject ? QStringLiteral("Geschäft") : Title);
    QList<std::pair<value::Variant, QString>> projects;
    if (chooseProject) {
        SqliteDb db(requiredPath(m_path), SqliteDb::Mode::ReadOnly);
        SqliteStatement s
            = db.prepare(QStringLiteral("SELECT AccountCode, AccountName FROM Project ORDER BY AccountCode"));
        while (s.step())
            projects.append({value::Variant(s.text(0)), s.text(1)});
        // The first project is preselected, or an empty code when the table has none.
        FormField& project = form.add(QStringLiteral("Project"), QStringLiteral("Geschäft"), FieldKind::Choice,
            projects.isEmpty() ? value::Variant(QString()) : projects.first().first);
        project.choices = projects;
        // Always offered here; Extended only sets its default.
        form.add(QStringLiteral("Structured"), QStringLiteral("Strukturiert"), FieldKind::Boolean, Extended);
        form.add(QStringLiteral("Checked"), QStringLiteral("Weitere Geschäfte (Konten, durch Kommas getrennt)"),
            FieldKind::Text, QString(), true);
    } else {
        FormField& item = form.add(QStringLiteral("Item"), Title, FieldKind::Text, ItemName);
        item.readOnly = true;
    }
    form.add(QStringLiteral("WorkType"), QStringLiteral("Arbeitsrapport (sonst Gebührenauszug)"), FieldKind::Boolean,
        WorkType);
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, value::Variant::null(), true);
    form.add(
        QStringLiteral("EntryTypes"), QStringLiteral("Eintragsarten (G, A, R)"), FieldKind::Text, AllEntryTypes, true);
    addTriState(form, QStringLiteral("Archive"), QStringLiteral("Archiv"), QStringLiteral("Nicht archivierte"),
        QStringLiteral("Nur archivierte"));
    addTriState(form, QStringLiteral("Proforma"), QStringLiteral("Proforma"), QStringLiteral("Nur effektive"),
        QStringLiteral("Nur Proforma"));

    // Set before asking, so a cancelled form leaves it true and every other answer as before.
    m_canceled = true;
    if (!askForm(form, [](const DialogForm& f) {
            return periodProblem(f, QStringLiteral("DateFrom"), QStringLiteral("DateTo"), true);
        }))
        return;
    m_canceled = false;
    m_checkedItems.clear();
    if (chooseProject) {
        m_itemCode = form.value(QStringLiteral("Project")).stringValue();
        // When no project has the chosen code, ItemName keeps the value set before Show.
        for (const auto& p : projects)
            if (p.first.stringValue() == m_itemCode)
                ItemName = p.second;
        m_structured = form.value(QStringLiteral("Structured")).boolValue();
        const value::Variant& checked = form.value(QStringLiteral("Checked"));
        const QStringList codes
            = checked.isString() ? checked.stringValue().split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
        // Codes are compared trimmed and case-sensitively; an unknown code is skipped and a
        // repeated one is ticked twice.
        for (const QString& code : codes)
            for (const auto& p : projects)
                if (p.first.stringValue() == code.trimmed())
                    m_checkedItems << QStringLiteral("Chk=1;Code=%1;Name=%2")
                                          .arg(p.first.stringValue(),
                                              QString(p.second).replace(QLatin1Char(';'), QLatin1Char(',')));
    }
    // With a Title, m_itemCode and m_structured keep their earlier values, while CheckedItems was
    // cleared above.
    WorkType = form.value(QStringLiteral("WorkType")).boolValue();
    m_dateFrom = form.value(QStringLiteral("DateFrom"));
    m_dateTo = form.value(QStringLiteral("DateTo"));
    m_entryTypes = entryTypesOf(form.value(QStringLiteral("EntryTypes")));
    // Null, False or True as chosen in the three-way fields.
    m_archive = triState(form, QStringLiteral("Archive"));
    m_proforma = triState(form, QStringLiteral("Proforma"));
}

} // namespace suite
