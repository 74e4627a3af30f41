#pragma once
// The grid of one worksheet: paints the visible cells (and only those) straight from the sheet's
// accessors, with headers, outline bars and the print-title rows kept in view; follows clicks with
// the sheet's selection, and delivers double-clicks and right-clicks as the sheet's events. A
// right-click that no subscriber cancelled shows the grid's own menu ("Kopieren"). The grid does
// not edit cells. The sheet's charts lie over the cells; a click on one selects it (the
// application's ActiveChart, which a print then prints alone), a click on a cell ends that.
//
// The keyboard moves the active cell as a spreadsheet's cell cursor does: arrows by one cell (over
// hidden lines), Ctrl+arrows to the edge of the data, Page Up/Down by a screen, Home to the first
// column, Ctrl+Home to the first cell below the frozen rows (A1 without them), End and Ctrl+End to
// the last used column and cell; with Shift the selection extends from the active cell. The view
// follows the cursor. Ctrl+C copies the selection as tab-separated text and as an HTML table (with
// the wait cursor; Esc stops a long copy, leaving the clipboard as it was), Ctrl+A selects the whole
// sheet.
//
// The sheet has no change signal: the owner calls refresh() (the window polls), which repaints when
// the sheet's revision or selection changed.

#include "host/CellPainter.h"
#include "host/GridLayout.h"
#include "xl/CellAddress.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class PopupMenu;
}
namespace xl {
class Worksheet;
}

namespace host {

class SheetGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit SheetGrid(QWidget* parent = nullptr);
    ~SheetGrid() override;

    // The sheet shown; nullptr (or a sheet that was closed) shows an empty grid. Each sheet keeps its
    // scroll position while the grid shows another.
    void setSheet(std::shared_ptr<xl::Worksheet> sheet);
    const std::shared_ptr<xl::Worksheet>& sheet() const { return m_sheet; }
    // The menu of a right-click nobody cancelled; a Qt menu unless set.
    void setContextMenu(std::shared_ptr<ui::PopupMenu> menu);

    // Repaints when the sheet changed since the last look (revision, selection, print titles).
    void refresh();
    // Scrolls so that the row and column come first after the frozen rows.
    void scrollTo(int row, int column);

    // --- What the grid shows ---
    // The text drawn for a cell in the last paint; nullopt when the cell showed no text (empty,
    // hidden, covered by a merged area, or out of view).
    std::optional<QString> paintedText(int row, int column) const;
    // Where a cell lies in the viewport now; empty when it is hidden or out of view.
    QRect cellRect(int row, int column) const;
    // The rows kept in view at the top: rows 1 to the last print-title row, while they take at most
    // half the view (the model has no freeze panes).
    int frozenRows() const;
    // Where everything lies in the viewport now; only while a sheet is shown.
    GridLayout currentLayout() const;
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool showsSheet() const;
    GridPosition position() const;
    // Re-reads what depends on the sheet as a whole: metrics, outline levels, scroll ranges.
    void readSheet();
    void updateScrollRanges();
    void paintSelection(QPainter& painter, const GridLayout& layout) const;
    // The cell, or the merged area that holds it.
    xl::Area cellArea(int row, int column) const;
    void select(const xl::Area& area, int activeRow, int activeColumn);
    // A click on a chart selects it; false when no chart is at the point.
    bool selectChartAt(QPoint point, const GridLayout& layout);
    void selectAt(const GridHit& hit, const GridLayout& layout, bool extend);
    // Runs a sheet event; an error a subscriber raised is shown, not passed into Qt. Returns Cancel.
    bool raiseSheetEvent(const std::function<bool()>& raise);
    void showOwnMenu(QPoint globalPos);
    void copySelection();
    // The cell the cursor goes to from (row, column) for a key; nullopt for other keys.
    std::optional<std::pair<int, int>> cursorTarget(int key, bool control, int row, int column) const;
    // The next visible line from `from` in direction step (+1, -1), or `from` at the sheet's edge.
    int visibleStep(Axis axis, int from, int step) const;
    // The edge of the data from `from` in direction step, as Ctrl+arrow goes.
    int dataEdge(Axis axis, int fixed, int from, int step) const;
    void moveCursor(int row, int column, bool extend);
    void ensureVisible(int row, int column);

    std::shared_ptr<xl::Worksheet> m_sheet;
    std::shared_ptr<ui::PopupMenu> m_menu;
    GridMetrics m_metrics;
    int m_rowLevels = 1;
    int m_columnLevels = 1;
    std::uint64_t m_seenRevision = 0;
    std::vector<xl::Area> m_seenSelection;
    const void* m_seenChart = nullptr;
    int m_seenFrozen = 0;
    QHash<std::uint64_t, GridPosition> m_positions;  // by sheet id
    int m_lastTopRow = 1;
    int m_lastLeftColumn = 1;
    std::optional<GridHit> m_dragAnchor;
    std::pair<int, int> m_extendEnd {0, 0};  // the moving corner of a selection extended by keys
    PaintedTexts m_painted;
    bool m_copying = false;
    int m_paintCount = 0;
};

}  // namespace host
