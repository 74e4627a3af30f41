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
    int id = 0;
    for (const auto& t : taxes) {
        insert.bind(1, ++id).bind(2, QString::fromLatin1(t.code)).bind(3, QString::fromUtf8(t.name)).bind(4, t.rate);
        insert.bindIdOrNull(5, t.owed ? owedVatAccountId : inputVatAccountId);
        insert.run();
    }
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
        insert.bind(14, opening).bind(15, openingFC).bind(16, opening).bind(17, openingFC);
        insert.bind(18, opening).bind(19, openingFC).run();
    }
}

void FinanceFileBuilder::createNew(const QString& path, const QString& clientName, int year, const QString& userName)
{
    const DemoChart chart;
    QList<AccountRecord> accounts;
    for (AccountRecord a : chart.accounts()) {
        if (a.masterId || a.deleteOnCloture || a.foreignCurrencyId)
            continue;
        a.opening = value::Currency();
        a.openingFC = value::Currency();
        accounts.append(a);
    }
    if (QFileInfo::exists(path))
        throw value::Error(value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(path));
    try {
        {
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
            if (!userName.isEmpty())
                db.prepare(QStringLiteral("INSERT INTO Users (ID, Name, FullName) VALUES (1, ?, ?)"))
                    .bind(1, userName)
                    .bind(2, userName)
                    .run();
            db.exec(QStringLiteral("INSERT INTO Journals (ID, Code, Name) VALUES (1, 1, 'Hauptjournal')"));
            writePeriods(db, year);
            writeTaxes(db, chart.id(QStringLiteral("2200")), chart.id(QStringLiteral("1170")));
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
