/*
 * Asks the archive settings in a form, then in one transaction reads the IDs of the entries that
 * will change and updates those same rows, keeping the IDs for Count and IDList.
 */
#include "suite/reporting/ArchiveHelper.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"

namespace suite {

void ArchiveHelper::ArchiveSet(const value::Variant& ProjectID, const value::Variant& DateTo)
{
    // Cleared first, so a cancelled dialog leaves Count at 0.
    m_ids.clear();
    const QString path = requiredPath(m_path);
    QString project;
    if (!ProjectID.isMissing() && !ProjectID.isNull()) {
        const value::Variant code = RecordEditor(path, RecordTable::of(QStringLiteral("Project")))
                                        .value(value::CLng(ProjectID), QStringLiteral("AccountCode"));
        // A project without a text account code leaves the field empty, which means all projects.
        project = code.isString() ? code.stringValue() : QString();
    }
    DialogForm form(QStringLiteral("ReportingArchive"), QStringLiteral("Archivflag"));
    form.add(QStringLiteral("DateTo"), QStringLiteral("Einträge bis"), FieldKind::Date,
        DateTo.isMissing() || DateTo.isNull() ? value::Variant::null() : value::Variant(value::CDate(DateTo)));
    form.add(QStringLiteral("Project"), QStringLiteral("Geschäft (Konto, leer für alle)"), FieldKind::Text,
        project.isEmpty() ? value::Variant::null() : value::Variant(project), true);
    form.add(QStringLiteral("Set"), QStringLiteral("Archivflag setzen (sonst löschen)"), FieldKind::Boolean, true);
    if (!askForm(form, [](const DialogForm& f) {
            return f.value(QStringLiteral("DateTo")).isNull() ? QStringLiteral("Geben Sie ein Datum ein.") : QString();
        }))
        return;
    const value::Variant& code = form.value(QStringLiteral("Project"));
    const bool set = form.value(QStringLiteral("Set")).boolValue();

    SqliteDb db(path);
    SqliteTransaction transaction(db);
    // Archive <> ?2 picks only entries whose flag would change, and an empty ?3 lets entries of
    // every project through; account codes match ignoring case.
    const QString where
        = QStringLiteral("FROM Entry WHERE BookDate < ?1 + 1 AND Archive <> ?2 AND (?3 = '' OR ProjectID IN "
                         "(SELECT ID FROM Project WHERE AccountCode = ?3 COLLATE NOCASE))");
    // Select and update bind the same values, so the IDs collected are exactly the rows updated.
    const auto bound = [&](SqliteStatement s) {
        s.bind(1, stored::fromDate(value::CDate(form.value(QStringLiteral("DateTo")))));
        s.bind(2, stored::fromBool(set));
        // Trimmed, so a code of blanks counts as empty and selects all projects.
        s.bind(3, code.isString() ? code.stringValue().trimmed() : QString());
        return s;
    };
    SqliteStatement select = bound(db.prepare(QStringLiteral("SELECT ID ") + where + QStringLiteral(" ORDER BY ID")));
    while (select.step())
        m_ids << select.int64(0);
    SqliteStatement update = bound(db.prepare(
        QStringLiteral("UPDATE Entry SET Archive = ?2 WHERE ID IN (SELECT ID ") + where + QStringLiteral(")")));
    update.run();
    transaction.commit();
}

QString ArchiveHelper::IDList() const
{
    QStringList ids;
    for (const qint64 id : m_ids)
        ids << QString::number(id);
    // For IDs 3, 7 and 12 this gives "3,7,12"; an empty text when none changed.
    return ids.join(QLatin1Char(','));
}

} // namespace suite
