// SuiteInterface: the version, the logo, the spreadsheet settings and the maintenance of the open
// Finance year, as the launcher windows call them.

#include "suite/dialogs/AskForm.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/interface/SuiteVersion.h"
#include "suite/store/DatabaseMaintenance.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "ui/MessageBox.h"
#include "value/Error.h"

namespace suite {

namespace {

// Caption used as the title of the box that LogoDblClick shows.
const QString Title = QStringLiteral("Tarvel Suite 5");

} // namespace

QString SuiteInterface::Version() const
{
    return SuiteVersion();
}

// The version line follows a CRLF break after the product name.
void SuiteInterface::LogoDblClick()
{
    ui::MsgBox(
        QStringLiteral("Tarvelo Suite 5") + QStringLiteral("\r\nVersion ") + Version(), ui::style::Information, Title);
}

std::shared_ptr<suite::ExcelSettings> SuiteInterface::ExcelSettings() const
{
    return m_excelSettings;
}

// Reads the client's details into a form. On confirmation it writes the trimmed values back to the
// Client row with the lowest ID, inside one transaction; a cancelled form changes nothing.
void SuiteInterface::DatabasePropertiesEdit()
{
    requireStarted();
    const auto year = m_engine->year();
    const auto client = m_engine->Client();
    DialogForm form(QStringLiteral("DatabaseProperties"), QStringLiteral("Datenbank-Eigenschaften"));
    form.add(QStringLiteral("Name"), QStringLiteral("Firma"), FieldKind::Text, client->Name());
    form.add(QStringLiteral("Street"), QStringLiteral("Strasse"), FieldKind::Text, client->Street());
    form.add(QStringLiteral("ZipCode"), QStringLiteral("PLZ"), FieldKind::Text, client->ZipCode());
    form.add(QStringLiteral("City"), QStringLiteral("Ort"), FieldKind::Text, client->City());
    // The validator returns a message, which keeps the form open, when the firm name is blank
    // after trimming, and an empty string to accept the input.
    const bool confirmed = askForm(form, [](const DialogForm& f) {
        return f.value(QStringLiteral("Name")).stringValue().trimmed().isEmpty()
            ? QStringLiteral("Geben Sie den Namen der Firma an.")
            : QString();
    });
    if (!confirmed)
        return;
    SqliteTransaction transaction(year->db());
    auto update
        = year->db().prepare(QStringLiteral("UPDATE Client SET Name = ?, Street = ?, ZipCode = ?, City = ? WHERE ID = "
                                            "(SELECT MIN(ID) FROM Client)"));
    // Name is bound at parameter 1 with bind, since the validator has ruled out a blank one. The
    // loop binds Street, ZipCode and City at parameters 2 to 4 (i + 1 for i = 1, 2, 3) through
    // bindTextOrNull.
    const QString fields[]
        = {QStringLiteral("Name"), QStringLiteral("Street"), QStringLiteral("ZipCode"), QStringLiteral("City")};
    update.bind(1, form.value(fields[0]).stringValue().trimmed());
    for (int i = 1; i < 4; ++i)
        update.bindTextOrNull(i + 1, form.value(fields[i]).stringValue().trimmed());
    update.step();
    // Commit happens only after step returns; an exception from step leaves it uncalled and skips
    // the trace as well.
    transaction.commit();
    Trace(QStringLiteral("Suite"), QStringLiteral("DatabasePropertiesEdit"), m_engine->DatabaseName());
}

void SuiteInterface::DatabaseVerify(const value::Variant&, const value::Variant&, const value::Variant&,
    const value::Variant&, const value::Variant&, const value::Variant&, const value::Variant&, const value::Variant&,
    const value::Variant&, const value::Variant&)
{
    requireStarted();
    m_engine->year();
    DatabaseMaintenance::verifyAndReport(m_engine->DatabaseName(), QStringLiteral("Finance"));
}

// The file name is read before the engine is closed. The engine is closed ahead of compaction, and
// the file is reopened whatever the compaction result.
int SuiteInterface::DatabaseCompact()
{
    requireStarted();
    m_engine->year();
    const QString file = m_engine->DatabaseName();
    m_engine->close();
    const bool compacted = DatabaseMaintenance::compactAndReport(file, QStringLiteral("Finance"));
    DatabaseOpen(file, true);
    Trace(QStringLiteral("Suite"), QStringLiteral("DatabaseCompact"), file, compacted ? 1 : 0);
    // Returns -1 only when compaction succeeded and the reopened engine has a database; otherwise
    // it returns 0.
    return compacted && m_engine->Database() ? -1 : 0;
}

} // namespace suite
