#pragma once
// Recordset: the rows of a table, saved query or SELECT statement, with a current record.
//
// Kinds (Type): dbOpenSnapshot and dbOpenDynaset hold all rows from the moment of opening and move
// freely; with the option dbForwardOnly (or type dbOpenForwardOnly) rows stream from the database
// and only MoveNext and GetRows move; dbOpenTable holds a table's rows and can be ordered by an
// Index and searched with Seek.
//
// Departures, each for one reason:
// - EOF and BOF are Eof() and Bof(): EOF is a macro of the C library.
// - Find and Seek that find nothing leave the current record where it was (NoMatch is True).
// - Recordsets do not write (no Edit/AddNew/Update): changes go through Database::Execute; a
//   dynaset therefore holds its rows like a snapshot and does not show later changes.
//
// Errors (value::Error): 3021 reading a field or moving past BOF/EOF; 3251 a move, Find or Bookmark
// on a forward-only recordset, Seek or Index on a recordset that is not a table; 3159 a bookmark of
// another recordset; 3800 an unknown index; 3420 after Close or after the database was closed.
// Criteria of Find are Jet expressions over the fields ("Accounts.ID=5", "Name=""System""").

#include "value/Error.h"
#include "value/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace jet {

namespace detail {
class Connection;
class RecordsetCore;
} // namespace detail
class Field;
class Fields;

class Recordset {
public:
    explicit Recordset(std::unique_ptr<detail::RecordsetCore> core);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // dbOpenTable, dbOpenDynaset, dbOpenSnapshot or dbOpenForwardOnly.
    int Type() const;

    jet::Fields& Fields();
    // As Fields().Item: by position or by name.
    jet::Field& Fields(const value::Variant& nameOrIndex);
    jet::Field& Fields(int index);
    jet::Field& Fields(const QString& name);
    jet::Field& Fields(const char* name);

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();

    // Rows reached so far (as the engine counts them): 0 for an empty result, at least 1 otherwise,
    // all rows after MoveLast; a table recordset counts all its rows at once.
    int RecordCount() const;

    void FindFirst(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    // True when the last Find or Seek found nothing.
    bool NoMatch() const;

    // An opaque mark of the current record, valid for this recordset only.
    value::Variant Bookmark() const;
    void setBookmark(const value::Variant& bookmark);

    // Table recordsets: the index that orders the rows and that Seek searches. A name finds the
    // SQLite index of that name, "PrimaryKey" the primary key, and the name of a column that column.
    // Setting it makes the first row in index order current.
    const QString& Index() const;
    void setIndex(const QString& name);
    // Table recordsets: finds, in index order, the first row whose index key is "=", ">=" or ">" the
    // keys, or the last row whose key is "<=" or "<" them. Keys may name fewer columns than the
    // index has; a key is taken as its column's type (text or number), and a Null, Empty or Missing
    // key finds the rows whose key is Null. 3219 without an Index, 5 for another comparison.
    void Seek(const QString& comparison, const value::Variant& key);
    void Seek(const QString& comparison, const std::vector<value::Variant>& keys);

    // Up to numRows rows (all remaining when left out) from the current record on, as an array
    // indexed (field, row) from 0; the current record moves past them. No rows give an array of
    // zero rows.
    value::Variant GetRows(const value::Variant& numRows = value::Variant::missing());

    void Close();

private:
    std::unique_ptr<detail::RecordsetCore> m_core;
};

} // namespace jet
