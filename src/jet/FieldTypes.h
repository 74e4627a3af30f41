#pragma once
// How the database files store values, and how declared column types become field types.
// These are the conventions every schema of the suite is written against.
//
// Declared column types (SQLite's CREATE TABLE types), read case-insensitively by their first word:
//   BOOLEAN, BIT, YESNO, LOGICAL           -> dbBoolean   stored as -1 (True) and 0 (False); any other
//                                                         number reads as True, so -1 sorts before 0
//   BYTE, TINYINT                          -> dbByte
//   SHORT, SMALLINT                        -> dbInteger   (16 bits)
//   LONG, INTEGER, INT, COUNTER, AUTOINCREMENT -> dbLong  (32 bits; INTEGER PRIMARY KEY for keys)
//   CURRENCY, MONEY                        -> dbCurrency  stored as a number; read back exactly, rounded
//                                                         half to even at four decimals
//   SINGLE                                 -> dbSingle
//   DOUBLE, FLOAT, REAL, NUMBER, NUMERIC, DECIMAL -> dbDouble
//   DATETIME, DATE, TIME                   -> dbDate      stored as a REAL day count since 1899-12-30,
//                                                         the time of day as the fraction
//   TEXT, VARCHAR, CHAR, STRING            -> dbText
//   LONGTEXT, MEMO                         -> dbMemo      (declare memo columns LONGTEXT: SQLite gives a
//                                                         column declared MEMO numeric affinity, which
//                                                         turns texts such as "0012" into numbers)
//   BLOB, BINARY, LONGBINARY               -> dbLongBinary (read as a text of the bytes)
//   anything else, and expressions of unknown type: by the stored value (integer -> Long, or Double
//   beyond 32 bits; real -> Double; text -> String).
// Null is stored as SQL NULL in every type.
//
// Text compares and sorts without regard to case (as the engine's text comparison does), both in
// queries and in Seek and Find; the files themselves keep SQLite's binary collation.
//
// Stored queries: the table jet_queries(name, sql) holds each saved query's text as written; a view
// of the same name holds its translation, whose columns carry the names the engine gives them
// ("BookEntries.ID" where two sources share ID). Both are created by Database::CreateQueryDef; the
// table is created by the first saved query of a writable database.

#include <QString>

namespace jet {

// The field type (dbBoolean ... dbMemo) of a declared column type; 0 when the type is unknown and
// values are read by what is stored.
int fieldTypeOfDeclaredType(const QString& declaredType);

} // namespace jet
