/*
 * Turns Finance accounts and recordset rows into printable labels through one shared builder, and
 * gives reports small utilities for temporary queries, column letters, rounding and files beside
 * the open Finance database. Both kinds of account are first reduced to an AccountParts triple, so
 * the marker and suffix rules live only in labelOf. TempQueryNameGet draws TempNameMake names
 * until the open database has no query of that name. TempQueryClose releases the recordset before
 * it deletes that query. Several helpers reach the Finance database through goFinanceEngine, so
 * their results depend on one being open.
 */
#include "foundation/ReportHelpers.h"

#include "foundation/AddInSlots.h"
#include "foundation/TextFunctions.h"
#include "foundation/XLUtils.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "platform/Clock.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <random>

namespace foundation {

using value::Variant;

namespace {

// The three fields a label needs, read once from either an engine account or a recordset row.
struct AccountParts {
    QString code;
    QString name;
    bool deleteOnCloture = false;
};

QString labelOf(const AccountParts& account, bool withCode, bool withName)
{
    QString label;
    // Code only: "4000 " keeps its trailing blank, or becomes "4000*" for a deleted account; the
    // extra blank is added only when the name follows. With both flags false the label is "".
    if (withCode)
        label = account.code + (account.deleteOnCloture ? "*" : " ") + (withName ? " " : "");
    if (withName)
        label += account.name + (account.deleteOnCloture ? QStringLiteral(" (wird gelöscht)") : QString());
    return label;
}

AccountParts partsOf(const suite::EngineAccount& account)
{
    return {account.Code(), account.Name(), account.DeleteOnCloture()};
}

// Reads the fields of the current record by name, so the recordset must stand on a record.
AccountParts partsOf(jet::Recordset& account)
{
    return {value::CStr(account.Fields("Code").Value()), value::CStr(account.Fields("Name").Value()),
        value::CBool(account.Fields("DeleteOnCloture").Value())};
}

// The full name of the open Finance database; Error 91 while none is open.
QString financeDatabaseName()
{
    return value::Required(value::Required(goFinanceEngine).Database()).Name();
}

bool fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

QString AccountLabelMake(const std::shared_ptr<suite::EngineAccount>& Account, bool WithCode, bool WithName)
{
    // The pointer is checked before partsOf dereferences it.
    return Account ? labelOf(partsOf(*Account), WithCode, WithName) : QString();
}

QString AccountLabelMake(jet::Recordset& Account, bool WithCode, bool WithName)
{
    return labelOf(partsOf(Account), WithCode, WithName);
}

QString AccountLabel(const std::shared_ptr<suite::EngineAccount>& Account)
{
    return AccountLabelMake(Account, true, true);
}
QString AccountLabel(jet::Recordset& Account)
{
    return AccountLabelMake(Account, true, true);
}
QString AccountLabelName(const std::shared_ptr<suite::EngineAccount>& Account)
{
    return AccountLabelMake(Account, false, true);
}
QString AccountLabelName(jet::Recordset& Account)
{
    return AccountLabelMake(Account, false, true);
}
QString AccountLabelCode(const std::shared_ptr<suite::EngineAccount>& Account)
{
    return AccountLabelMake(Account, true, false);
}
QString AccountLabelCode(jet::Recordset& Account)
{
    return AccountLabelMake(Account, true, false);
}

QString NameOrDiverse(const Variant& Name, const Variant& AccountID)
{
    if (!Name.isNull())
        return value::CStr(Name);
    if (AccountID.isNull())
        return QStringLiteral("Diverse");
    // The ID is converted to Long for the lookup. Required turns a missing engine, collection or
    // account into an error instead of a null dereference.
    const auto accounts = value::Required(goFinanceEngine).Accounts();
    return value::Required(value::Required(accounts).Item(value::CLng(AccountID))).Name();
}

QString TempNameMake()
{
    // Seeded from the clock once; every call mixes the clock in again.
    static std::mt19937 generator(std::uint32_t(platform::clock().timer() * 1000));
    // The previous output is part of the new seed, so two calls within the same millisecond of the
    // clock still seed differently.
    generator.seed(generator() ^ std::uint32_t(platform::clock().timer() * 1000));
    const double fraction = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // The fraction is scaled to a whole number and padded by StrNumPad: for example, 0.042137
    // gives 42137, then "042137".
    const auto number = std::int32_t(std::lround(fraction * 1000000));
    return StrNumPad(number, 6, QStringLiteral("0")) + QStringLiteral("temp");
}

void TempQueryClose(std::shared_ptr<jet::Recordset>& recordset, QString& tempQuery,
    const std::function<jet::Database&()>& database) noexcept
{
    try {
        if (recordset)
            recordset->Close();
    } catch (...) {
        // Cleanup of a recordset that may be closed already; it is released below either way.
    }
    // Released even when Close threw, so the caller never keeps a half-closed recordset.
    recordset.reset();
    // An empty name means no temporary query was made, so the database is not touched.
    if (tempQuery.isEmpty())
        return;
    try {
        // The caller's database function takes precedence. Without one, a missing Finance database
        // raises here and is swallowed below.
        jet::Database& db = database ? database() : value::Required(value::Required(goFinanceEngine).Database());
        db.QueryDefs().Delete(tempQuery);
    } catch (...) {
        // A temporary query already gone (or its database closed) needs no deleting.
    }
    // With the name cleared, a second call skips the query part.
    tempQuery.clear();
}

QString TempQueryNameGet()
{
    for (;;) {
        const QString name = TempNameMake();
        try {
            const std::shared_ptr<jet::Database> database = value::Required(goFinanceEngine).Database();
            // The loop repeats only while the drawn name is taken. A null database returns the
            // name at once.
            if (!database || !database->QueryDefs().Item(name))
                return name;
        } catch (const value::Error&) {
            return name;
        }
    }
}

QString ColumnLetters(long Column)
{
    return ColumnName(Column);
}

QString ColumnRange(long FirstColumn, long Count)
{
    // Columns 27 and Count 2 give "AA" and "AB", joined as "AA:AB".
    return ColumnLetters(FirstColumn) + ":" + ColumnLetters(FirstColumn + Count - 1);
}

double RoundTo(double Value, int Decimals)
{
    const double p = std::pow(10.0, Decimals);
    // Rounds the magnitude so both signs round alike: 1.25 at one decimal gives trunc(12.5 + 0.5)
    // / 10 = 1.3, and -1.25 gives -1.3.
    const double magnitude = std::trunc(std::fabs(Value) * p + 0.5) / p;
    return Value < 0 ? -magnitude : magnitude;
}

std::shared_ptr<jet::Database> DatabaseOpenBeside(const QString& DatabaseName)
{
    // Static, so every call shares one engine, and databases it opens live on through the returned
    // pointer.
    static jet::DBEngine engine;
    try {
        const QString finance = financeDatabaseName();
        // Only the base name of DatabaseName is used; folder and extension come from the Finance
        // database.
        return engine.OpenDatabase(PathParent(finance) + PathBaseName(DatabaseName) + PathExtension(finance));
    } catch (const value::Error&) {
        // Any value::Error, including the one from financeDatabaseName with no open database,
        // becomes null.
        return nullptr;
    }
}

QString FilePathResolve(const QString& FileName)
{
    QString path = Trim(FileName);
    if (path.isEmpty())
        return QString();
    // A name without a folder is tried beside the database first. A name with a folder is checked
    // only as given.
    if (PathParent(path).isEmpty()) {
        const QString besideDatabase = PathCombine(PathParent(financeDatabaseName()), path);
        if (fileExists(besideDatabase))
            return besideDatabase;
        // Fallback to the program folder; this candidate is checked by the final test.
        path = PathCombine(QCoreApplication::applicationDirPath(), path);
    }
    // isFile is false for folders and for paths that do not exist, so both give "".
    return fileExists(path) ? path : QString();
}

} // namespace foundation
