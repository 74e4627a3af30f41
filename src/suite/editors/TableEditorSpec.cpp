/*
 * Builds the fixed editor specs for the open year's tables. Each function fills a TableEditorSpec
 * with a kind, a German caption, a table, columns made by the local column helper, a sort order,
 * and the COUNT queries that find other rows pointing at a row's ID. vatCodes starts from taxes
 * and changes only the kind, the caption and the last column. openingBalances is the only spec
 * that limits its rows, forbids inserting and removing, and adds an afterSave step that works on
 * the FinanceYear.
 */
#include "suite/editors/TableEditorSpec.h"

#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

namespace suite::tableEditors {

namespace {

// Labels are decoded as UTF-8 because several hold umlauts (Fremdwährungen, Eröffnungssaldo),
// while every column name here is plain ASCII read as Latin-1. optional and readOnly default to
// false, so most calls pass only three arguments.
TableColumn column(const char* name, const char* label, FieldKind kind, bool optional = false, bool readOnly = false)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label), kind, optional, readOnly};
}

} // namespace

TableEditorSpec journals()
{
    TableEditorSpec spec;
    spec.kind = QStringLiteral("JournalsEdit");
    spec.caption = QStringLiteral("Journale");
    spec.table = QStringLiteral("Journals");
    // Code is the only optional column here. No orderBy is set, so journals keep the spec's
    // default order.
    spec.columns = {column("Code", "Nummer", FieldKind::Integer, true), column("Name", "Bezeichnung", FieldKind::Text)};
    // A journal that any book entry refers to by JournalID counts as in use.
    spec.inUse = {QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE JournalID = ?")};
    return spec;
}

TableEditorSpec periods()
{
    TableEditorSpec spec;
    spec.kind = QStringLiteral("PeriodsEdit");
    spec.caption = QStringLiteral("Perioden");
    spec.table = QStringLiteral("Periods");
    spec.columns = {column("Name", "Bezeichnung", FieldKind::Text), column("DateFrom", "Von", FieldKind::Date),
        column("DateTo", "Bis", FieldKind::Date)};
    // Sorted by start date rather than ID, so periods show in calendar order whatever order they
    // were inserted in.
    spec.orderBy = QStringLiteral("DateFrom");
    return spec;
}

TableEditorSpec taxes()
{
    TableEditorSpec spec;
    spec.kind = QStringLiteral("TaxesEdit");
    spec.caption = QStringLiteral("Steuercodes");
    spec.table = QStringLiteral("Taxes");
    spec.columns = {column("Code", "Code", FieldKind::Text), column("Name", "Bezeichnung", FieldKind::Text),
        column("Rate", "Satz (%)", FieldKind::Number), column("AccountID", "Konto (ID)", FieldKind::Integer, true)};
    spec.orderBy = QStringLiteral("Code");
    // A tax code is in use when a movement or an account's default tax points to it; both queries
    // take the same row ID.
    spec.inUse = {QStringLiteral("SELECT COUNT(*) FROM Movements WHERE TaxID = ?"),
        QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE DefaultTaxID = ?")};
    return spec;
}

TableEditorSpec vatCodes()
{
    // Copies everything from taxes, including the table, the order by Code and both in-use
    // queries.
    TableEditorSpec spec = taxes();
    spec.kind = QStringLiteral("VatEdit");
    spec.caption = QStringLiteral("Mehrwertsteuer");
    // This drops AccountID only because it is the last column taxes builds. A column appended to
    // taxes would be dropped here instead.
    spec.columns.pop_back();
    return spec;
}

TableEditorSpec foreignCurrencies()
{
    TableEditorSpec spec;
    spec.kind = QStringLiteral("ForeignCurrenciesEdit");
    spec.caption = QStringLiteral("Fremdwährungen");
    spec.table = QStringLiteral("ForeinCurrencies");
    spec.columns
        = {column("Code", "Code", FieldKind::Text), column("Description", "Bezeichnung", FieldKind::Text, true),
            column("Unit", "Einheit", FieldKind::Integer), column("Round", "Rundung", FieldKind::Amount),
            column("AccountExchangeLostID", "Konto Kursverlust (ID)", FieldKind::Integer),
            column("AccountExchangeGainID", "Konto Kursgewinn (ID)", FieldKind::Integer)};
    spec.orderBy = QStringLiteral("Code");
    // Both the accounts kept in the currency and the rates recorded for it stop the currency from
    // being removed.
    spec.inUse = {QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ForeinCurrencyID = ?"),
        QStringLiteral("SELECT COUNT(*) FROM ForeinCurrencyHistories WHERE ForeinCurrencyID = ?")};
    return spec;
}

TableEditorSpec foreignCurrencyRates()
{
    TableEditorSpec spec;
    spec.kind = QStringLiteral("ForeignCurrenciesAdjust");
    spec.caption = QStringLiteral("Fremdwährungskurse");
    spec.table = QStringLiteral("ForeinCurrencyHistories");
    spec.columns = {column("ForeinCurrencyID", "Währung (ID)", FieldKind::Integer),
        column("RateCode", "Kurscode", FieldKind::Text), column("RateDate", "Datum", FieldKind::Date),
        column("Rate", "Kurs", FieldKind::Number)};
    // Sorting by currency first keeps each currency's rates together, in date order.
    spec.orderBy = QStringLiteral("ForeinCurrencyID, RateDate");
    return spec;
}

TableEditorSpec openingBalances()
{
    TableEditorSpec spec;
    spec.kind = QStringLiteral("OpenBalancesEdit");
    spec.caption = QStringLiteral("Eröffnungsbilanz");
    spec.table = QStringLiteral("Accounts");
    // Code and Name are read-only, so only the two balances can be edited on the listed accounts.
    spec.columns = {column("Code", "Konto", FieldKind::Text, false, true),
        column("Name", "Bezeichnung", FieldKind::Text, false, true),
        column("OpeningBalance", "Eröffnungssaldo", FieldKind::Amount),
        column("FCOpeningBalance", "Eröffnungssaldo FW", FieldKind::Amount)};
    // Only non-sum accounts of class 1 are listed, and accounts cannot be added or removed here.
    spec.where = QStringLiteral("IsSum = 0 AND Class = 1");
    spec.orderBy = QStringLiteral("Code");
    spec.canInsert = false;
    spec.canRemove = false;
    // Sums OpeningBalance over every non-sum account, not only the listed class-1 ones, and stores
    // the saved copy only when that total is zero. Example: 1000.00 and -1000.00 give zero and are
    // saved; 1000.00 and -900.00 leave 100.00 and keep the previous saved values.
    spec.afterSave = [](FinanceYear& year) {
        SqliteDb& db = year.db();
        value::Currency total;
        auto query = db.prepare(QStringLiteral("SELECT OpeningBalance FROM Accounts WHERE IsSum = 0"));
        while (query.step())
            total += stored::currencyAt(query, 0);
        if (total.isZero())
            db.exec(QStringLiteral("UPDATE Accounts SET SavedOpeningBalance = OpeningBalance, "
                                   "SavedFCOpeningBalance = FCOpeningBalance"));
        // Reloading and refreshing the stored balances run whether or not the saved copy was
        // written.
        year.reload();
        year.refreshStoredBalances();
    };
    return spec;
}

} // namespace suite::tableEditors
