/*
 * Edits the ESR settings sets of the BesrSet table through a generic table editor. Each save is
 * guarded by a check that runs three tests in turn: the ranges of the system ID and ESR index, the
 * uniqueness and use of that pair, and the substitute account against the open finance books. The
 * first non-empty text is shown to the form, and "" lets the form save. Delete refuses while
 * invoices or ESR payments still use the set. DuplicateSystemIdText lists system IDs that several
 * sets share.
 */
#include "suite/billing/EsrSettingsEditor.h"

#include "suite/billing/BillingReferences.h"
#include "suite/billing/EsrReferenceRanges.h"
#include "suite/billing/EsrSettingsRecord.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"

namespace suite {

namespace {

const QString Caption = QStringLiteral("ESR Einstellungen");

// A field's value as stored: "" for Null.
QString textOf(const value::Variant& v)
{
    return v.hasValue() ? value::CStr(v) : QString();
}

// The invoices of the set carry its key on their slips, which are out: while there are any, the key
// stays. The invoices are named.
QString slipsProblem(BillingReferences& references, long id)
{
    const BillingReferences::Listed invoices = references.invoicesOfSet(id);
    if (invoices.count == 0)
        return QString();
    return QStringLiteral("System-ID und ESR-Index der %1 bleiben, weil die Einzahlungsscheine dieser Rechnungen sie "
                          "tragen:\n%2")
        .arg(references.set(id), invoices.text(QStringLiteral("Rechnung"), QStringLiteral("Rechnungen")));
}

} // namespace

// The system ID and ESR index use rangedColumn; they are the two parts of the set that the
// reference carries, and rangeProblem checks them.
EsrSettingsEditor::EsrSettingsEditor(BillingPath path, BillingEngine engine)
    : m_table(std::move(path), QStringLiteral("BesrSet"), QStringLiteral("BillingEsrSet"), Caption,
        {rangedColumn(QStringLiteral("SystemID"), QStringLiteral("System-ID")),
            {QStringLiteral("BesrTn"), QStringLiteral("ESR-Teilnehmernummer"), FieldKind::Text},
            rangedColumn(QStringLiteral("BesrIndex"), QStringLiteral("ESR-Index")),
            {QStringLiteral("AccountBank"), QStringLiteral("Konto Bank"), FieldKind::Text, true},
            {QStringLiteral("AccountCharges"), QStringLiteral("Konto Gebühren"), FieldKind::Text, true},
            {QStringLiteral("AccountExpenses"), QStringLiteral("Konto Auslagen"), FieldKind::Text, true},
            {QStringLiteral("AccountNoClient"), QStringLiteral("Ersatzkonto"), FieldKind::Text, true},
            {QStringLiteral("BesrSetName"), QStringLiteral("Bezeichnung"), FieldKind::Text, true},
            {QStringLiteral("BesrSetArchive"), QStringLiteral("Archiviert"), FieldKind::Boolean}})
    , m_engine(std::move(engine))
{
}

QString EsrSettingsEditor::rangeProblem(long id, const DialogForm& form)
{
    // A number kept as it was stays (older books may hold one).
    const auto changed = [&](const QString& name) {
        const value::Variant& now = form.value(name);
        return id == 0 || value::CDbl(now) != value::CDbl(m_table.value(id, {name, QString(), FieldKind::Integer}));
    };
    QString problem;
    if (changed(QStringLiteral("SystemID")))
        problem = EsrReferenceRanges::systemIdProblem(value::CDbl(form.value(QStringLiteral("SystemID"))));
    // The ESR index is judged only when the system ID raised no problem, so at most one text comes
    // back.
    if (problem.isEmpty() && changed(QStringLiteral("BesrIndex")))
        problem = EsrReferenceRanges::besrIndexProblem(value::CDbl(form.value(QStringLiteral("BesrIndex"))));
    if (problem.isEmpty())
        return QString();
    // The range text begins in lower case ("die System-ID muss ..."). It is capitalised and closed
    // with a period so it reads as a sentence on its own. The empty case has already returned, so
    // problem[0] exists.
    problem[0] = problem[0].toUpper();
    return problem + QLatin1Char('.');
}

QString EsrSettingsEditor::keyProblem(long id, const DialogForm& form)
{
    const long systemId = long(value::CLng(form.value(QStringLiteral("SystemID"))));
    const long besrIndex = long(value::CLng(form.value(QStringLiteral("BesrIndex"))));
    // An existing set whose pair is unchanged needs no database lookup.
    if (id > 0
        && value::CLng(m_table.value(id, {QStringLiteral("SystemID"), QString(), FieldKind::Integer})) == systemId
        && value::CLng(m_table.value(id, {QStringLiteral("BesrIndex"), QString(), FieldKind::Integer})) == besrIndex)
        return QString(); // the pair stays as it is
    SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
    BillingReferences references(db);
    // A positive result names a set that already holds the pair. The refusal text says payments
    // are told apart by this pair.
    if (const long other = references.setWithKey(systemId, besrIndex, id); other > 0)
        return QStringLiteral("Die System-ID %1 mit dem ESR-Index %2 hat schon die %3: Zahlungen könnten die "
                              "Einstellungen nicht mehr unterscheiden.")
            .arg(systemId)
            .arg(besrIndex)
            .arg(references.set(other));
    // A new set has no invoices or payments yet, so only the uniqueness of the pair matters.
    if (id == 0)
        return QString();
    // A changed pair of an existing set is refused while invoices carry it on their slips, and
    // then while ESR payments use it. Invoices are checked first.
    if (QString problem = slipsProblem(references, id); !problem.isEmpty())
        return problem;
    if (const BillingReferences::Listed records = references.recordsOfSet(id); records.count > 0)
        return QStringLiteral("System-ID und ESR-Index der %1 bleiben, weil diese ESR-Zahlungen sie verwenden:\n%2")
            .arg(references.set(id), records.text(QStringLiteral("ESR-Zahlung"), QStringLiteral("ESR-Zahlungen")));
    return QString();
}

QString EsrSettingsEditor::substituteProblem(long id, const DialogForm& form)
{
    const QString code = textOf(form.value(QStringLiteral("AccountNoClient")));
    if (code.isEmpty())
        return QString();
    // m_engine may be empty. Without open books, an unchanged account is kept, while a new or
    // changed one is refused because it cannot be verified.
    const std::shared_ptr<FinanceEngine> engine = m_engine ? m_engine() : nullptr;
    if (!engine || !engine->Database()) {
        if (id > 0
            && textOf(m_table.value(id, {QStringLiteral("AccountNoClient"), QString(), FieldKind::Text})) == code)
            return QString(); // kept as it was
        return QStringLiteral("Das Ersatzkonto %1 kann nicht geprüft werden, weil keine Finanzbuchhaltung geöffnet "
                              "ist.")
            .arg(code);
    }
    const auto account = engine->Accounts()->Item(code);
    if (!account)
        return QStringLiteral("Das Ersatzkonto %1 ist kein Konto der geöffneten Finanzbuchhaltung.").arg(code);
    // The books take neither a group of the chart nor a collective account of client accounts.
    if (account->IsSum() || account->IsCollective())
        return QStringLiteral("Das Ersatzkonto %1 (%2) ist ein %3, auf das nicht gebucht werden kann.")
            .arg(code, account->Name(),
                account->IsSum() ? QStringLiteral("Gruppenkonto") : QStringLiteral("Sammelkonto"));
    return QString();
}

std::function<QString(const DialogForm&)> EsrSettingsEditor::check(long id)
{
    // The lambda captures this, so the editor must outlive the form holding it. The order is
    // range, key, then substitute; a range refusal skips the key test's database work.
    return [this, id](const DialogForm& form) {
        for (const auto& problem :
            {&EsrSettingsEditor::rangeProblem, &EsrSettingsEditor::keyProblem, &EsrSettingsEditor::substituteProblem})
            if (QString text = (this->*problem)(id, form); !text.isEmpty())
                return text;
        return QString();
    };
}

void EsrSettingsEditor::New(long& id)
{
    // check(0) judges the form as a new set.
    id = m_table.create({}, check(0));
}

void EsrSettingsEditor::Edit(long id, long& out)
{
    // out is the id when the edit reports a save, else 0.
    out = m_table.edit(id, check(id)) ? id : 0;
}

void EsrSettingsEditor::Delete(long id)
{
    {
        // The read-only database is closed at the end of this block, before remove works on the
        // table.
        SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
        BillingReferences references(db);
        const BillingReferences::Listed invoices = references.invoicesOfSet(id);
        const BillingReferences::Listed records = references.recordsOfSet(id);
        // Invoices and ESR payments are named together in one message.
        if (invoices.count > 0 || records.count > 0) {
            QStringList users;
            if (invoices.count > 0)
                users << invoices.text(QStringLiteral("Rechnung"), QStringLiteral("Rechnungen"));
            if (records.count > 0)
                users << records.text(QStringLiteral("ESR-Zahlung"), QStringLiteral("ESR-Zahlungen"));
            ui::MsgBox(QStringLiteral("Die %1 wird noch verwendet und kann nicht gelöscht werden:\n%2")
                           .arg(references.set(id), users.join(QLatin1Char('\n'))),
                ui::style::Exclamation, Caption);
            return;
        }
    }
    m_table.remove(id);
}

void EsrSettingsEditor::EditChoose(long& id)
{
    // COALESCE keeps a Null name from turning the whole label Null, since SQLite's || yields Null
    // with a Null operand.
    id = m_table.choose(QStringLiteral("ESR Einstellung wählen"),
        QStringLiteral("SystemID || ' ' || BesrTn || ' ' || COALESCE(BesrSetName, '')"));
    // A chosen set is opened for editing at once. id is 0 when nothing is chosen or the edit
    // reports no save.
    if (id > 0 && !m_table.edit(id, check(id)))
        id = 0;
}

std::shared_ptr<EsrSettingsRecord> EsrSettingsEditor::Item(long id)
{
    // Each call builds a new record on the table's path.
    return std::make_shared<EsrSettingsRecord>(m_table.path(), id);
}

QString EsrSettingsEditor::DuplicateSystemIdText()
{
    SqliteDb db(m_table.path(), SqliteDb::Mode::ReadOnly);
    // The inner query orders by ID, so the IDs are fed to group_concat in that order. Sets 3 and 7
    // with SystemID 12 give "SystemID 12: Einstellungen 3, 7".
    SqliteStatement s = db.prepare(
        QStringLiteral("SELECT SystemID, group_concat(ID, ', ') FROM (SELECT SystemID, ID FROM BesrSet ORDER BY ID) "
                       "GROUP BY SystemID HAVING COUNT(*) > 1 ORDER BY SystemID"));
    QStringList lines;
    while (s.step())
        lines << QStringLiteral("SystemID %1: Einstellungen %2").arg(s.int64(0)).arg(s.text(1));
    // Without duplicates the text is "".
    return lines.join(QLatin1Char('\n'));
}

} // namespace suite
