#pragma once
// Small helpers the report views share: account labels, the counter-account name of a booking line,
// temporary query names, column letters, rounding, a database beside the open Finance database, and
// file names resolved against the database and program folders.

#include "value/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet
namespace suite {
class EngineAccount;
}

namespace foundation {

// Code, marker and name of an account: "1000  Kasse", or for an account deleted at the year-end
// closing "1000* Kasse (wird gelöscht)". A recordset gives the fields Code, Name and DeleteOnCloture
// of its current record. A null account gives "". A DeleteOnCloture that is no Boolean raises
// (Error 13, or 94 for Null).
QString AccountLabel(const std::shared_ptr<suite::EngineAccount>& Account);
QString AccountLabel(jet::Recordset& Account);
QString AccountLabelName(const std::shared_ptr<suite::EngineAccount>& Account);
QString AccountLabelName(jet::Recordset& Account);
QString AccountLabelCode(const std::shared_ptr<suite::EngineAccount>& Account);
QString AccountLabelCode(jet::Recordset& Account);
// The code part (code, marker, and a blank when the name follows) and the name part as asked for.
QString AccountLabelMake(const std::shared_ptr<suite::EngineAccount>& Account, bool WithCode, bool WithName);
QString AccountLabelMake(jet::Recordset& Account, bool WithCode, bool WithName);

// The name when it is not Null; "Diverse" when both are Null; else the name of the Finance account
// with that ID (Error 91 when there is none or no year is open).
QString NameOrDiverse(const value::Variant& Name, const value::Variant& AccountID);

// Six random digits followed by "temp" ("042137temp").
QString TempNameMake();
// A TempNameMake name that no query of the open Finance database has; any failure of the lookup
// (also no open database) counts as a free name.
QString TempQueryNameGet();
// Closes a recordset read from a temporary query and deletes that query (named by tempQuery) from the
// database the function gives (the open Finance database without one); both are cleared. Failures are
// passed over: the query is a leftover at worst.
void TempQueryClose(std::shared_ptr<jet::Recordset>& recordset, QString& tempQuery,
    const std::function<jet::Database&()>& database = {}) noexcept;

// Column letters A .. Z, AA ..; "" for 0 or less.
QString ColumnLetters(long Column);
// The letters of the first and the last of Count columns joined by ":" (A:C for 1 and 3).
QString ColumnRange(long FirstColumn, long Count);
// Rounded half away from zero to that many decimals.
double RoundTo(double Value, int Decimals);

// The database of that base name beside the open Finance database, with the same extension, opened
// by a DAO engine kept for the life of the add-in; null on any failure (also no open database).
std::shared_ptr<jet::Database> DatabaseOpenBeside(const QString& DatabaseName);
// The trimmed name of an existing file, or "". A bare file name is looked for in the folder of the
// open Finance database first, then in the folder of the program. Error 91 for a bare name while no
// Finance database is open.
QString FilePathResolve(const QString& FileName);

} // namespace foundation
