/*
 * Builds the TableEditorDefinition of each table the suite edits with TableEditor: table, caption,
 * kind, columns and order, plus the rules for rows in use and for what happens around writing.
 * Most definitions are plain data. taxes adds aroundUpdate, which vatCodes keeps, and
 * openingBalances adds afterSave; both run only for a table of a FinanceYear.
 */
#include "suite/editors/TableEditorDefinition.h"

#include "suite/editors/TaxHistory.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Today.h"

namespace suite::tableEditors {

namespace {

TableColumn column(const char* name, const char* label, FieldKind kind, bool optional = false, bool readOnly = false)
{
    // The column name is read as Latin-1 and the label as UTF-8, so labels with umlauts such as
    // "Währung" come through.
    return {QString::fromLatin1(name), QString::fromUtf8(label), kind, optional, readOnly};
}

} // namespace

TableEditorDefinition journals()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("JournalsEdit");
    definition.caption = QStringLiteral("Journale");
    definition.table = QStringLiteral("Journals");
    // The journal's code is optional; its name is required.
    definition.columns
        = {column("Code", "Nummer", FieldKind::Integer, true), column("Name", "Bezeichnung", FieldKind::Text)};
    // A journal cannot be removed while any booking entry refers to it.
    definition.inUse = {QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE JournalID = ?")};
    return definition;
}

TableEditorDefinition periods()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("PeriodsEdit");
    definition.caption = QStringLiteral("Perioden");
    definition.table = QStringLiteral("Periods");
    // Periods have no inUse queries, so any period can be removed.
    definition.columns = {column("Name", "Bezeichnung", FieldKind::Text), column("DateFrom", "Von", FieldKind::Date),
        column("DateTo", "Bis", FieldKind::Date)};
    definition.orderBy = QStringLiteral("DateFrom");
    return definition;
}

TableEditorDefinition taxes()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("TaxesEdit");
    definition.caption = QStringLiteral("Steuercodes");
    definition.table = QStringLiteral("Taxes");
    definition.columns = {column("Code", "Code", FieldKind::Text), column("Name", "Bezeichnung", FieldKind::Text),
        column("Rate", "Satz (%)", FieldKind::Number), column("AccountID", "Konto (ID)", FieldKind::Integer, true)};
    definition.orderBy = QStringLiteral("Code");
    // A tax code cannot be removed while a movement or an account's default tax uses it.
    definition.inUse = {QStringLiteral("SELECT COUNT(*) FROM Movements WHERE TaxID = ?"),
        QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE DefaultTaxID = ?")};
    // A new rate starts a new period of the code's history; the old rate keeps its record.
    definition.aroundUpdate = [](FinanceYear& year, int id, const std::function<void()>& write) {
        // The old rate is read before write runs, because afterwards the row holds the new one; it
        // is 0.0 when the row is not found. The history gets today's date and the year's begin.
        auto rate = year.db().prepare(QStringLiteral("SELECT Rate FROM Taxes WHERE ID = ?"));
        rate.bind(1, id);
        const double oldRate = rate.step() ? rate.real(0) : 0.0;
        write();
        TaxHistory::rateChanged(year.db(), id, oldRate, value::Today::date(), year.begin().toQDate());
    };
    return definition;
}

TableEditorDefinition vatCodes()
{
    TableEditorDefinition definition = taxes();
    definition.kind = QStringLiteral("VatEdit");
    definition.caption = QStringLiteral("Mehrwertsteuer");
    // Drops the last column, AccountID, so that column is neither shown nor written. The table,
    // inUse and aroundUpdate stay those of taxes.
    definition.columns.pop_back();
    return definition;
}

TableEditorDefinition foreignCurrencies()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("ForeignCurrenciesEdit");
    definition.caption = QStringLiteral("Fremdwährungen");
    definition.table = QStringLiteral("ForeinCurrencies");
    definition.columns
        = {column("Code", "Code", FieldKind::Text), column("Description", "Bezeichnung", FieldKind::Text, true),
            column("Unit", "Einheit", FieldKind::Integer), column("Round", "Rundung", FieldKind::Amount),
            column("AccountExchangeLostID", "Konto Kursverlust (ID)", FieldKind::Integer),
            column("AccountExchangeGainID", "Konto Kursgewinn (ID)", FieldKind::Integer)};
    definition.orderBy = QStringLiteral("Code");
    // A currency cannot be removed while an account or a rate history uses it.
    definition.inUse = {QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ForeinCurrencyID = ?"),
        QStringLiteral("SELECT COUNT(*) FROM ForeinCurrencyHistories WHERE ForeinCurrencyID = ?")};
    return definition;
}

TableEditorDefinition foreignCurrencyRates()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("ForeignCurrenciesAdjust");
    definition.caption = QStringLiteral("Fremdwährungskurse");
    definition.table = QStringLiteral("ForeinCurrencyHistories");
    definition.columns = {column("ForeinCurrencyID", "Währung (ID)", FieldKind::Integer),
        column("RateCode", "Kurscode", FieldKind::Text), column("RateDate", "Datum", FieldKind::Date),
        column("Rate", "Kurs", FieldKind::Number)};
    // Rates are listed by currency and, within one currency, by date.
    definition.orderBy = QStringLiteral("ForeinCurrencyID, RateDate");
    return definition;
}

TableEditorDefinition openingBalances()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("OpenBalancesEdit");
    definition.caption = QStringLiteral("Eröffnungsbilanz");
    definition.table = QStringLiteral("Accounts");
    // Code and Name are read-only: they are shown but never written, and the required check skips
    // them. Only the two opening balances are stored. The WHERE clause shows non-sum accounts of
    // Class 1, and rows can be neither added nor removed.
    definition.columns = {column("Code", "Konto", FieldKind::Text, false, true),
        column("Name", "Bezeichnung", FieldKind::Text, false, true),
        column("OpeningBalance", "Eröffnungssaldo", FieldKind::Amount),
        column("FCOpeningBalance", "Eröffnungssaldo FW", FieldKind::Amount)};
    definition.where = QStringLiteral("IsSum = 0 AND Class = 1");
    definition.orderBy = QStringLiteral("Code");
    definition.canInsert = false;
    definition.canRemove = false;
    definition.afterSave = [](FinanceYear& year) {
        SqliteDb& db = year.db();
        value::Currency total;
        // The total runs over all non-sum accounts, not only the ones shown. Only when it is zero,
        // as with 1000 and -1000, are both balances copied to the saved columns. The year then
        // reloads and refreshes its stored balances either way.
        auto query = db.prepare(QStringLiteral("SELECT OpeningBalance FROM Accounts WHERE IsSum = 0"));
        while (query.step())
            total += stored::currencyAt(query, 0);
        if (total.isZero())
            db.exec(QStringLiteral("UPDATE Accounts SET SavedOpeningBalance = OpeningBalance, "
                                   "SavedFCOpeningBalance = FCOpeningBalance"));
        year.reload();
        year.refreshStoredBalances();
    };
    return definition;
}

TableEditorDefinition bookingTexts()
{
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("BookingTextEdit");
    definition.caption = QStringLiteral("Buchungstexte");
    definition.table = QStringLiteral("BookingTexts");
    definition.columns = {column("Code", "Kürzel", FieldKind::Text), column("Text", "Buchungstext", FieldKind::Text)};
    definition.orderBy = QStringLiteral("Code");
    return definition;
}

} // namespace suite::tableEditors
