/*
 * Builds a new Finance year file and fills its master data. createNew takes the demo chart of
 * accounts, keeps only plain accounts with zero balances, and creates the tables. In one SQLite
 * transaction it writes setup, client, business year, user, journal, periods, taxes, tax
 * histories, VAT lines and accounts. After that transaction commits and the SQLite handle closes,
 * it reopens the file through the jet engine to save the stored queries. The write helpers only
 * insert, so each expects empty tables.
 */
#include "suite/schema/FinanceFileBuilder.h"

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "suite/schema/FinanceSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

#include <QFile>
#include <QFileInfo>

namespace suite {

namespace {

using value::Date;

} // namespace

void FinanceFileBuilder::writePeriods(SqliteDb& db, int year)
{
    // Quarter q runs from month 3q-2 to the day before the first of month 3q+1; for q=2 that is
    // April 1 to June 30, named "2. Quartal Y".
    auto insert = db.prepare(QStringLiteral("INSERT INTO Periods (ID, Name, DateFrom, DateTo) VALUES (?,?,?,?)"));
    for (int q = 1; q <= 4; ++q) {
        insert.bind(1, q)
            .bind(2, QStringLiteral("%1. Quartal %2").arg(q).arg(year))
            .bind(3, stored::fromDate(Date::fromYmd(year, 3 * q - 2, 1)))
            .bind(4, stored::fromDate(Date(Date::serial(year, 3 * q + 1, 1).serial() - 1)))
            .run();
    }
}

void FinanceFileBuilder::writeTaxes(SqliteDb& db, int owedVatAccountId, int inputVatAccountId)
{
    auto insert = db.prepare(QStringLiteral("INSERT INTO Taxes (ID, Code, Name, Rate, AccountID) VALUES (?,?,?,?,?)"));
    const struct {
        const char* code;
        const char* name;
        double rate;
        bool owed;
    } taxes[] = {{"UN81", "Umsatz Normalsatz 8.1%", 8.1, true},
        {"VM81", "Vorsteuer Material und Dienstleistungen 8.1%", 8.1, false},
        {"VI81", "Vorsteuer Investitionen 8.1%", 8.1, false}, {"UR26", "Umsatz reduzierter Satz 2.6%", 2.6, true}};
    // IDs follow array order, 1 to 4, and TaxHistories later copies them as TaxID.
    int id = 0;
    for (const auto& t : taxes) {
        insert.bind(1, ++id).bind(2, QString::fromLatin1(t.code)).bind(3, QString::fromUtf8(t.name)).bind(4, t.rate);
        // UN81 and UR26 are owed tax and link to the owed-VAT account; VM81 and VI81 are input tax
        // and link to the input-VAT account.
        insert.bindIdOrNull(5, t.owed ? owedVatAccountId : inputVatAccountId);
        insert.run();
    }
}

// The flags use -1 for true. TaxCodes lists codes that writeTaxes writes, so a code renamed there
// must be renamed here too.
void FinanceFileBuilder::writeVatLines(SqliteDb& db)
{
    // The Swiss VAT return, effective method (see VatLines in finance.sql).
    db.exec(QStringLiteral(
        "INSERT INTO VatLines (ID, Code, Caption, Level, IsGroupStart, IsSum, Source, TaxCodes, HasRate, IsComputed, "
        "IsBalanceBase, InBalance, AccountsCaption, SettingCaption, SettingValue, SettingText) VALUES "
        "(1, 'MWST2_000', 'Umsatz', 1, 0, 0, 0, NULL, 0, 0, 0, 0, NULL, 'Abrechnungsmethode', 'E', "
        "'Effektive Methode, vereinbarte Entgelte'),"
        "(2, 'MWST2_200', 'Total der vereinbarten Entgelte', 2, 0, 0, 1, 'UN81,UR26', 0, 0, 0, 0, 'Ertragskonten', "
        "NULL, NULL, NULL),"
        "(3, 'MWST2_220', 'Von der Steuer befreite Leistungen', 2, 0, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),"
        "(4, 'MWST2_000', 'Steuerberechnung', 2, -1, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),"
        "(5, 'MWST2_300', 'Leistungen zum Normalsatz', 3, 0, 0, 1, 'UN81', -1, 0, 0, 0, 'Konten Normalsatz', NULL, "
        "NULL, NULL),"
        "(6, 'MWST2_310', 'Leistungen zum reduzierten Satz', 3, 0, 0, 1, 'UR26', -1, 0, 0, 0, "
        "'Konten reduzierter Satz', NULL, NULL, NULL),"
        "(7, 'MWST2_340', 'Beherbergungsleistungen', 3, 0, 0, 1, NULL, -1, 0, 0, 0, 'Konten Beherbergung', NULL, NULL, "
        "NULL),"
        "(8, 'MWST2_399', 'Total geschuldete Steuer', 2, 0, -1, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),"
        "(9, 'MWST2_000', 'Vorsteuer', 2, -1, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),"
        "(10, 'MWST2_400', 'Vorsteuer auf Material- und Dienstleistungsaufwand', 3, 0, 0, 2, 'VM81', 0, 0, 0, 0, "
        "'Aufwandkonten', NULL, NULL, NULL),"
        "(11, 'MWST2_405', 'Vorsteuer auf Investitionen', 3, 0, 0, 2, 'VI81', 0, 0, 0, 0, 'Investitionskonten', NULL, "
        "NULL, NULL),"
        "(12, 'MWST2_479', 'Total Vorsteuer', 2, 0, -1, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),"
        "(13, 'MWST2_000', 'Abrechnung', 2, -1, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL),"
        "(14, 'MWST2_490', 'Geschuldete Steuer', 3, 0, 0, 3, NULL, 0, 0, -1, 0, NULL, NULL, NULL, NULL),"
        "(15, 'MWST2_491', 'Abziehbare Vorsteuer', 3, 0, 0, 4, NULL, 0, 0, 0, -1, NULL, NULL, NULL, NULL),"
        "(16, 'MWST2_500', 'Zu bezahlender Betrag', 3, 0, 0, 0, NULL, 0, -1, 0, -1, NULL, NULL, NULL, NULL)"));
}

void FinanceFileBuilder::writeAccounts(SqliteDb& db, const QList<AccountRecord>& accounts)
{
    auto insert = db.prepare(QStringLiteral(
        "INSERT INTO Accounts (ID, Code, Name, ParentID, MasterID, Class, IsSum, IsMaster, IsGeneralLedger, "
        "DebitSide, DeleteOnCloture, DefaultTaxID, ForeinCurrencyID, OpeningBalance, FCOpeningBalance, "
        "SavedOpeningBalance, SavedFCOpeningBalance, Balance, FCBalance) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (const AccountRecord& a : accounts) {
        insert.bind(1, a.id).bind(2, a.code).bind(3, a.name);
        // Parent, default tax and foreign currency are optional links and go through bindIdOrNull;
        // MasterID is bound as it stands.
        insert.bindIdOrNull(4, a.parentId);
        insert.bind(5, a.masterId);
        insert.bind(6, a.accountClass)
            .bind(7, stored::fromBool(a.isSum))
            .bind(8, stored::fromBool(a.isMaster))
            .bind(9, stored::fromBool(a.isGeneralLedger))
            .bind(10, stored::fromBool(a.debitSide))
            .bind(11, stored::fromBool(a.deleteOnCloture));
        insert.bindIdOrNull(12, a.defaultTaxId);
        insert.bindIdOrNull(13, a.foreignCurrencyId);
        const double opening = stored::fromCurrency(a.opening);
        const double openingFC = stored::fromCurrency(a.openingFC);
        // The opening balance is written as the current opening, the saved opening and the
        // balance, so a new file starts with all three equal.
        insert.bind(14, opening).bind(15, openingFC).bind(16, opening).bind(17, openingFC);
        insert.bind(18, opening).bind(19, openingFC).run();
    }
}

void FinanceFileBuilder::createNew(const QString& path, const QString& clientName, int year, const QString& userName)
{
    const DemoChart chart;
    QList<AccountRecord> accounts;
    // Copies each record so the demo chart stays unchanged. Sub-accounts of a master, accounts
    // deleted on closing and foreign-currency accounts are left out, and balances are zeroed.
    for (AccountRecord a : chart.accounts()) {
        if (a.masterId || a.deleteOnCloture || a.foreignCurrencyId)
            continue;
        a.opening = value::Currency();
        a.openingFC = value::Currency();
        accounts.append(a);
    }
    // Checked outside the try, so an existing file raises error 58 without reaching the catch that
    // removes the path.
    if (QFileInfo::exists(path))
        throw value::Error(value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(path));
    try {
        {
            // The inner block destroys the transaction and this handle before the jet engine opens
            // the same file for the stored queries.
            SqliteDb db(path, SqliteDb::Mode::Create);
            FinanceSchema::createTables(db);
            SqliteTransaction transaction(db);
            db.prepare(QStringLiteral("INSERT INTO Setup (ID, BusinessYearID, SchemaVersion) VALUES (1, 1, ?)"))
                .bind(1, FinanceSchema::Version)
                .run();
            db.prepare(QStringLiteral("INSERT INTO Client (ID, Name) VALUES (1, ?)")).bind(1, clientName).run();
            db.prepare(QStringLiteral("INSERT INTO BusinessYears (ID, Beginn, Ende, dbname, State) VALUES (1,?,?,?,0)"))
                .bind(1, stored::fromDate(Date::fromYmd(year, 1, 1)))
                .bind(2, stored::fromDate(Date::fromYmd(year, 12, 31)))
                .bind(3, QFileInfo(path).completeBaseName())
                .run();
            // With no user name, the Users table stays empty.
            if (!userName.isEmpty())
                db.prepare(QStringLiteral("INSERT INTO Users (ID, Name, FullName) VALUES (1, ?, ?)"))
                    .bind(1, userName)
                    .bind(2, userName)
                    .run();
            db.exec(QStringLiteral("INSERT INTO Journals (ID, Code, Name) VALUES (1, 1, 'Hauptjournal')"));
            writePeriods(db, year);
            // The owed-VAT account is the chart's "2200" and the input-VAT account is "1170".
            writeTaxes(db, chart.id(QStringLiteral("2200")), chart.id(QStringLiteral("1170")));
            // Each code's history starts with the year, at its rate.
            db.prepare(QStringLiteral("INSERT INTO TaxHistories (TaxID, DateFrom, Description, HistoryRate, "
                                      "IsNetAmount, HistoryAccountID) SELECT ID, ?, Name, Rate, -1, AccountID FROM Taxes"))
                .bind(1, stored::fromDate(Date::fromYmd(year, 1, 1)))
                .run();
            // Must follow writeTaxes: the INSERT ... SELECT gives each tax one history row
            // starting January 1 of the year, with the tax's name, rate and account, and
            // IsNetAmount -1.
            writeVatLines(db);
            writeAccounts(db, accounts);
            transaction.commit();
        }
        jet::DBEngine engine;
        auto database = engine.OpenDatabase(path);
        FinanceSchema::saveQueries(*database);
        database->Close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace suite
