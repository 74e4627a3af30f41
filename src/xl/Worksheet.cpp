// Worksheet: identity, name, activation, deletion, ranges, page objects and events.

#include "xl/Worksheet.h"

#include "value/Error.h"
#include "xl/Application.h"
#include "xl/ChartObjects.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/Names.h"
#include "xl/Outline.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"

#include <atomic>

namespace xl {

using value::Error;
namespace err = value::err;

namespace {

// Ids come from one counter shared by all sheets and start at 1, so 0 never names a sheet and no
// id is reused.
std::atomic<std::uint64_t> lastSheetId {0};

[[noreturn]] void refuse()
{
    throw Error(err::ApplicationDefined);
}

}  // namespace

std::shared_ptr<Worksheet> Worksheet::create(const std::shared_ptr<Workbook>& workbook, const QString& name)
{
    return std::shared_ptr<Worksheet>(new Worksheet(workbook, name));
}

// m_book is the plain pointer the checks read, and detach clears it. m_workbook is only locked by
// Parent.
Worksheet::Worksheet(const std::shared_ptr<Workbook>& workbook, const QString& name)
    : m_id(++lastSheetId)
    , m_workbook(workbook)
    , m_book(workbook.get())
    , m_name(name)
    , m_pageSetup(std::make_unique<xl::PageSetup>())
    , m_pageBreaks(std::make_unique<xl::HPageBreaks>(*this))
    , m_outline(std::make_unique<xl::Outline>(*this))
    , m_hyperlinks(std::make_unique<xl::Hyperlinks>(*this))
    , m_charts(std::make_unique<xl::ChartObjects>(*this))
{
}

Worksheet::~Worksheet() = default;

bool Worksheet::isAlive() const
{
    // A sheet is alive only while it is attached and its workbook is open. Every checked accessor
    // throws ObjectRequired otherwise.
    return m_alive && m_book && m_book->isOpen();
}

void Worksheet::checkAlive() const
{
    if (!isAlive())
        throw Error(err::ObjectRequired);
}

Workbook& Worksheet::workbook() const
{
    checkAlive();
    return *m_book;
}

void Worksheet::detach()
{
    m_alive = false;
    m_book = nullptr;
}

void Worksheet::setParent(const std::shared_ptr<Workbook>& workbook)
{
    m_workbook = workbook;
    m_book = workbook.get();
    m_alive = true;
}

// Both markChanged and valueChanged bump the sheet's revision. markChanged only makes the workbook
// unsaved, while valueChanged, through cellChanged, also puts results out of date under automatic
// calculation. A detached sheet only counts the revision.
void Worksheet::markChanged()
{
    ++m_revision;
    if (m_book)
        m_book->markChanged();
}

void Worksheet::valueChanged()
{
    ++m_revision;
    if (m_book)
        m_book->cellChanged();
}

QString Worksheet::Name() const
{
    checkAlive();
    return m_name;
}

void Worksheet::setName(const QString& name)
{
    Workbook& book = workbook();
    checkSheetName(name, book.Sheets(), this);
    m_name = name;
    markChanged();
}

// indexOf counts from 0, while the object model counts from 1.
int Worksheet::Index() const
{
    return workbook().Sheets().indexOf(this) + 1;
}

std::shared_ptr<Workbook> Worksheet::Parent() const
{
    checkAlive();
    return m_workbook.lock();
}

void Worksheet::Activate()
{
    Workbook& book = workbook();
    const auto self = shared_from_this();
    // The sheet's workbook becomes the active one first, and any active chart is cleared.
    if (const auto application = book.Parent()) {
        if (application->ActiveWorkbook().get() != &book)
            application->setActiveWorkbook(book.shared_from_this());
        application->setActiveChart(nullptr);
    }
    const auto previous = book.ActiveSheet();
    // Activating the sheet that is already active raises no events.
    if (previous == self)
        return;
    book.setActiveSheet(self);
    // The previous sheet's Deactivate runs after the switch. Its handler may delete this sheet or
    // activate another, so Activate is raised only if this sheet is still alive and active.
    if (previous)
        previous->raiseDeactivate();
    if (isAlive() && book.ActiveSheet() == self)
        raiseActivate();
}

bool Worksheet::Delete()
{
    Workbook& book = workbook();
    xl::Sheets& sheets = book.Sheets();
    // The last remaining sheet cannot be deleted.
    if (sheets.Count() <= 1)
        refuse();
    const auto self = shared_from_this();
    const bool wasActive = book.ActiveSheet() == self;
    const int index = sheets.indexOf(this);
    std::shared_ptr<Worksheet> next;
    // The next active sheet is the following one, or the preceding one when this is the last:
    // deleting the third of three sheets picks the second.
    if (wasActive)
        next = sheets.items()[std::size_t(index + 1 < sheets.Count() ? index + 1 : index - 1)];
    if (wasActive)
        raiseDeactivate();
    sheets.remove(this);
    book.markChanged();
    // Formulas may refer to the removed sheet, so results go out of date.
    book.invalidateResults();
    detach();
    // The Deactivate handler ran before removal and may have removed or detached the chosen sheet,
    // so it is checked again.
    if (next && next->isAlive()) {
        book.setActiveSheet(next);
        next->raiseActivate();
    }
    return true;
}

xl::Range Worksheet::Cells() const
{
    checkAlive();
    // Range takes a non-const sheet, hence the const_pointer_cast here and in the methods below.
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), Area {1, 1, MaxRows, MaxColumns});
}

void Worksheet::checkCell(int row, int column) const
{
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        refuse();
}

xl::Range Worksheet::Cells(int row, int column) const
{
    checkAlive();
    checkCell(row, column);
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), Area::cell(row, column));
}

xl::Range Worksheet::Range(const QString& address) const
{
    Workbook& book = workbook();
    auto self = std::const_pointer_cast<Worksheet>(shared_from_this());
    // An address is tried first. Otherwise a defined name counts only when it refers to this
    // sheet, and RefersToRange may throw its own Error 1004.
    if (const auto areas = parseAddress(address))
        return xl::Range(self, *areas);
    if (const auto name = book.Names().find(address.trimmed())) {
        const xl::Range range = name->RefersToRange();
        if (range.sheet() == self)
            return range;
    }
    refuse();
}

xl::Range Worksheet::Range(const xl::Range& first, const xl::Range& last) const
{
    checkAlive();
    if (first.sheet().get() != this || last.sheet().get() != this)
        refuse();
    const Area a = first.area();
    const Area b = last.area();
    // Builds the bounding box of both ranges: A1:B2 and C3 give A1:C3.
    const Area box {
        std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), box);
}

xl::Range Worksheet::Rows(int row) const
{
    checkAlive();
    if (row < 1 || row > MaxRows)
        refuse();
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), Area::rows(row, row));
}

xl::Range Worksheet::Rows(const QString& rows) const
{
    checkAlive();
    const auto span = parseRowSpan(rows);
    if (!span)
        refuse();
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), Area::rows(span->first, span->second));
}

xl::Range Worksheet::Columns(int column) const
{
    checkAlive();
    if (column < 1 || column > MaxColumns)
        refuse();
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), Area::columns(column, column));
}

xl::Range Worksheet::Columns(const QString& columns) const
{
    checkAlive();
    const auto span = parseColumnSpan(columns);
    if (!span)
        refuse();
    return xl::Range(std::const_pointer_cast<Worksheet>(shared_from_this()), Area::columns(span->first, span->second));
}

xl::Range Worksheet::UsedRange() const
{
    checkAlive();
    int top = 0, left = MaxColumns + 1, bottom = 0, right = 0;
    // Treats each row's first and last cell as its leftmost and rightmost columns. For example,
    // cells in row 3 at columns 2 to 4 and in row 7 at columns 1 to 5 give rows 3 to 7 and columns
    // 1 to 5, which is A3:E7.
    for (int r = 1; r <= m_store.rowCount(); ++r) {
        const auto& cells = m_store.row(r)->cells;
        if (cells.empty())
            continue;
        if (top == 0)
            top = r;
        bottom = r;
        left = std::min(left, int(cells.front().column));
        right = std::max(right, int(cells.back().column));
    }
    auto self = std::const_pointer_cast<Worksheet>(shared_from_this());
    // A sheet with no cells reports A1.
    if (top == 0)
        return xl::Range(self, Area::cell(1, 1));
    return xl::Range(self, Area {top, left, bottom, right});
}

xl::PageSetup& Worksheet::PageSetup() const
{
    checkAlive();
    return *m_pageSetup;
}

xl::HPageBreaks& Worksheet::HPageBreaks() const
{
    checkAlive();
    return *m_pageBreaks;
}

xl::Outline& Worksheet::Outline() const
{
    checkAlive();
    return *m_outline;
}

xl::Hyperlinks& Worksheet::Hyperlinks() const
{
    checkAlive();
    return *m_hyperlinks;
}

xl::ChartObjects& Worksheet::ChartObjects() const
{
    checkAlive();
    return *m_charts;
}

void Worksheet::PrintOut(const value::Variant& preview)
{
    Workbook& book = workbook();
    const auto keep = shared_from_this();
    // A cancel in BeforePrint skips both printing and the count. Without a printer, the call is
    // still counted.
    if (book.raiseBeforePrint())
        return;
    // Only a Boolean True asks for a preview.
    const bool withPreview = preview.kind() == value::Variant::Kind::Boolean && preview.boolValue();
    if (const auto application = book.Parent(); application && application->sheetPrinter())
        application->sheetPrinter()(*this, withPreview);
    ++m_printCount;
    m_lastPrintPreview = withPreview;
}

bool Worksheet::raiseBeforeDoubleClick(const xl::Range& target)
{
    // Keeps the sheet alive while handlers run, in case one of them deletes it.
    const auto keep = shared_from_this();
    bool cancel = false;
    m_events.BeforeDoubleClick.raise(target, cancel);
    return cancel;
}

bool Worksheet::raiseBeforeRightClick(const xl::Range& target)
{
    const auto keep = shared_from_this();
    bool cancel = false;
    m_events.BeforeRightClick.raise(target, cancel);
    return cancel;
}

void Worksheet::setSelection(std::vector<Area> areas, int activeRow, int activeColumn)
{
    m_selection = std::move(areas);
    m_activeRow = activeRow;
    m_activeColumn = activeColumn;
}

}  // namespace xl
