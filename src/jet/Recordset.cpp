/*
 * Recordset is a handle over a RecordsetCore and works in one of two modes. A scrollable recordset
 * has rowCount rows; position runs from -1 (BOF) to rowCount (EOF) and moves through movedTo.
 * rowAt maps a position to a stored row and positionOfRow maps back. A forward-only recordset
 * streams: streamRow is the current row, advanceStream fetches the next, atEof marks the end, and
 * reached counts rows seen, which RecordCount reports. Every member except Type checks first that
 * the recordset is still usable.
 */
#include "jet/Recordset.h"

#include "jet/Constants.h"
#include "jet/Field.h"
#include "jet/engine/RecordsetCore.h"
#include "value/Conversions.h"

namespace jet {

namespace {

// A bookmark: the row it marks and the recordset it belongs to.
struct BookmarkMark : value::Object {
    // Compared only as an address, never dereferenced, to reject marks of another recordset.
    const detail::RecordsetCore* owner;
    int row;
    BookmarkMark(const detail::RecordsetCore* o, int r)
        : owner(o)
        , row(r)
    {
    }
};

void notForwardOnly(const detail::RecordsetCore& core)
{
    // 3251 for scrolling and bookmarks on a forward-only recordset.
    if (core.forwardOnly)
        throw value::Error(value::err::OperationNotSupported);
}

} // namespace

Recordset::Recordset(std::unique_ptr<detail::RecordsetCore> core)
    : m_core(std::move(core))
{
}

Recordset::~Recordset() = default;

int Recordset::Type() const
{
    return m_core->type;
}

jet::Fields& Recordset::Fields()
{
    m_core->checkUsable();
    return m_core->fields;
}

// These overloads skip the check above; Fields::Item makes it itself.
jet::Field& Recordset::Fields(const value::Variant& nameOrIndex)
{
    return m_core->fields.Item(nameOrIndex);
}

jet::Field& Recordset::Fields(int index)
{
    return m_core->fields.Item(index);
}

jet::Field& Recordset::Fields(const QString& name)
{
    return m_core->fields.Item(QStringView(name));
}

jet::Field& Recordset::Fields(const char* name)
{
    return m_core->fields.Item(name);
}

bool Recordset::Eof() const
{
    m_core->checkUsable();
    // Forward-only EOF is known only after advanceStream has failed.
    if (m_core->forwardOnly)
        return m_core->atEof;
    return m_core->rowCount == 0 || m_core->position >= m_core->rowCount;
}

bool Recordset::Bof() const
{
    m_core->checkUsable();
    // Forward-only BOF is true only for an empty result: the end was reached while still at
    // position 0.
    if (m_core->forwardOnly)
        return m_core->atEof && m_core->position == 0;
    return m_core->rowCount == 0 || m_core->position < 0;
}

void Recordset::MoveFirst()
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    if (c.forwardOnly) {
        // Already on the first streamed row, MoveFirst does nothing; any later row cannot be
        // returned to.
        if (c.position == 0 && c.streamRow)
            return;
        throw value::Error(value::err::OperationNotSupported);
    }
    if (c.rowCount == 0)
        throw value::Error(value::err::NoCurrentRecord);
    c.movedTo(0);
}

void Recordset::MoveNext()
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    if (c.forwardOnly) {
        if (c.atEof)
            throw value::Error(value::err::NoCurrentRecord);
        ++c.position;
        // On success reached becomes position + 1 (moving to position 1 makes it 2).
        if (c.advanceStream())
            c.reached = c.position + 1;
        else
            c.atEof = true;
        return;
    }
    if (c.rowCount == 0 || c.position >= c.rowCount)
        throw value::Error(value::err::NoCurrentRecord);
    // From BOF (-1) this reaches the first row; from the last row it reaches rowCount, EOF.
    c.movedTo(c.position + 1);
}

void Recordset::MovePrevious()
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    notForwardOnly(c);
    if (c.rowCount == 0 || c.position < 0)
        throw value::Error(value::err::NoCurrentRecord);
    // From the first row this moves to -1, BOF.
    c.movedTo(c.position - 1);
}

void Recordset::MoveLast()
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    notForwardOnly(c);
    if (c.rowCount == 0)
        throw value::Error(value::err::NoCurrentRecord);
    c.movedTo(c.rowCount - 1);
}

int Recordset::RecordCount() const
{
    m_core->checkUsable();
    return m_core->reached;
}

bool Recordset::NoMatch() const
{
    m_core->checkUsable();
    return m_core->noMatch;
}

value::Variant Recordset::Bookmark() const
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    notForwardOnly(c);
    c.checkCurrent();
    // The mark holds the stored row, not the position, and setBookmark turns it back through
    // positionOfRow.
    return value::Variant(std::shared_ptr<value::Object>(std::make_shared<BookmarkMark>(&c, c.rowAt(c.position))));
}

void Recordset::setBookmark(const value::Variant& bookmark)
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    notForwardOnly(c);
    const auto* mark = bookmark.isObject() ? dynamic_cast<const BookmarkMark*>(bookmark.objectValue().get()) : nullptr;
    // 3159 for anything that is not a mark of this recordset or whose row is outside 0 to rowCount
    // - 1.
    if (!mark || mark->owner != &c || mark->row < 0 || mark->row >= c.rowCount)
        throw value::Error(value::err::InvalidBookmark);
    c.movedTo(c.positionOfRow[std::size_t(mark->row)]);
}

value::Variant Recordset::GetRows(const value::Variant& numRows)
{
    detail::RecordsetCore& c = *m_core;
    c.checkUsable();
    // Left out means all remaining rows; a negative count raises 5.
    const int wanted = numRows.isMissing() || numRows.isEmpty() ? INT32_MAX : value::CLng(numRows);
    if (wanted < 0)
        throw value::Error(value::err::InvalidProcedureCall);
    const int width = int(c.columns.size());
    std::vector<value::Variant> taken;
    int rows = 0;
    if (c.forwardOnly) {
        while (rows < wanted && c.streamRow) {
            for (int f = 0; f < width; ++f)
                taken.push_back(c.value(f));
            ++rows;
            ++c.position;
            if (c.advanceStream())
                c.reached = c.position + 1;
            else
                c.atEof = true;
        }
    } else {
        // At BOF with rows present this raises 3021; at EOF the loop takes nothing and an empty
        // array is returned.
        if (c.rowCount > 0 && c.position < 0)
            throw value::Error(value::err::NoCurrentRecord);
        while (rows < wanted && c.position < c.rowCount) {
            for (int f = 0; f < width; ++f)
                taken.push_back(c.cell(c.rowAt(c.position), f));
            ++rows;
            // Each row taken advances the position, so the recordset ends after the last row
            // returned, at EOF when all were taken.
            c.movedTo(c.position + 1);
        }
    }
    // Values were collected row by row; the array is indexed field first, so with width 3 the
    // value for row 1, field 2 is taken[5].
    auto array = std::make_shared<value::VariantArray>(width, rows);
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < width; ++f)
            array->at(f, r) = std::move(taken[std::size_t(r) * std::size_t(width) + std::size_t(f)]);
    return value::Variant(array);
}

void Recordset::Close()
{
    m_core->close();
}

} // namespace jet
