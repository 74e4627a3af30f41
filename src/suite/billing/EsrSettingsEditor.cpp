#include "suite/billing/EsrSettingsEditor.h"

#include "suite/billing/EsrSettingsRecord.h"
#include "suite/store/SqliteDb.h"

namespace suite {

EsrSettingsEditor::EsrSettingsEditor(BillingPath path)
    : m_table(std::move(path), QStringLiteral("BesrSet"), QStringLiteral("BillingEsrSet"),
        QStringLiteral("ESR Einstellungen"),
        {{QStringLiteral("SystemID"), QStringLiteral("System-ID"), FieldKind::Integer},
            {QStringLiteral("BesrTn"), QStringLiteral("ESR-Teilnehmernummer"), FieldKind::Text},
            {QStringLiteral("BesrIndex"), QStringLiteral("ESR-Index"), FieldKind::Integer},
            {QStringLiteral("AccountBank"), QStringLiteral("Konto Bank"), FieldKind::Text, true},
            {QStringLiteral("AccountCharges"), QStringLiteral("Konto Gebühren"), FieldKind::Text, true},
            {QStringLiteral("AccountExpenses"), QStringLiteral("Konto Auslagen"), FieldKind::Text, true},
            {QStringLiteral("AccountNoClient"), QStringLiteral("Ersatzkonto"), FieldKind::Text, true},
            {QStringLiteral("BesrSetName"), QStringLiteral("Bezeichnung"), FieldKind::Text, true},
            {QStringLiteral("BesrSetArchive"), QStringLiteral("Archiviert"), FieldKind::Boolean}})
{
}

void EsrSettingsEditor::New(long& id)
{
    id = m_table.create();
}

void EsrSettingsEditor::Edit(long id, long& out)
{
    out = m_table.edit(id) ? id : 0;
}

void EsrSettingsEditor::Delete(long id)
{
    m_table.remove(id);
}

void EsrSettingsEditor::EditChoose(long& id)
{
    id = m_table.choose(QStringLiteral("ESR Einstellung wählen"),
        QStringLiteral("SystemID || ' ' || BesrTn || ' ' || COALESCE(BesrSetName, '')"));
    if (id > 0 && !m_table.edit(id))
        id = 0;
}

std::shared_ptr<EsrSettingsRecord> EsrSettingsEditor::Item(long id)
{
    return std::make_shared<EsrSettingsRecord>(m_table.path(), id);
}

QString EsrSettingsEditor::DuplicateSystemIdText()
{
    SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(
        QStringLiteral("SELECT SystemID, group_concat(ID, ', ') FROM (SELECT SystemID, ID FROM BesrSet ORDER BY ID) "
                       "GROUP BY SystemID HAVING COUNT(*) > 1 ORDER BY SystemID"));
    QStringList lines;
    while (s.step())
        lines << QStringLiteral("SystemID %1: Einstellungen %2").arg(s.int64(0)).arg(s.text(1));
    return lines.join(QLatin1Char('\n'));
}

} // namespace suite
