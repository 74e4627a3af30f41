#pragma once
// TRListView: the base of the time-and-fee lists that are one query written from row 5 on (the
// master-data lists, the clients with their projects). Populate, Refresh and DeleteRows follow the
// view base; the writer opens the view's query, tells an empty result with the view's text (no sheet
// is made for it), makes the sheet on the first run, writes the rows through the view and selects C1.

#include "core/ReportView.h"

namespace jet {
class Recordset;
}

namespace views {

class TRListView : public core::ReportView {
public:
    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    // Rows FirstRow to the last row written.
    void DeleteRows() override;

    // The sheet's name and the title of the list's boxes.
    virtual QString Topic() const = 0;
    // The rows of the last run from FirstRow on, less one: the last is row FirstRow + mlRowCount().
    long mlRowCount() const { return mlRows - 1; }

    static constexpr long FirstRow = 5;

protected:
    // The query's label in the trace, its SELECT and the text of its empty result.
    virtual QString listLabel() const = 0;
    virtual QString listQuery() const = 0;
    virtual QString emptyText() const = 0;
    // A new sheet from the frame; a view that lays it out further overrides it (null: none made).
    virtual std::shared_ptr<xl::Worksheet> makeSheet();
    // The data rows from FirstRow on, counted in mlRows; then what closes them.
    virtual void writeRows(jet::Recordset& rows) = 0;
    virtual void closeRows() { }
    // What the rows' writer writes besides them: on a new sheet the captions and the hidden columns,
    // on a refresh the captions only (the columns as they stand).
    core::FrameWrite frameWrite() const { return m_frameWrite; }

private:
    core::FrameWrite m_frameWrite = core::FrameWrite::CaptionsAndRows;
};

} // namespace views
