#pragma once
// TRViewProjectsAll: the project list "Geschäftsliste" of the projects chosen in the project
// selection dialog, optionally grouped (header row, project rows, bold footer with the count) as an
// outline collapsed to one line per group. A the project ID, B its account code (hidden), C to L
// code, name, person, department, project type, dates and the client and Finance marks. From a
// project row: the project editor, the account statement of its Finance account, its fee statement.

#include "core/ReportView.h"

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}

namespace views {

class TRViewProjectsAll : public core::ReportView {
public:
    void Populate() override;
    void Refresh() override;
    void DeleteRows() override;

    // The sheet without a template: titles, framed captions, widths, the date and mark columns.
    core::ReportFrame Frame() const override;
    // The account code of the active row when the open Finance year knows it; "" else.
    QString GetAccountCode() const;
    // The rows of the last run from FirstRow on, less one: the last is row FirstRow + mlRowCount().
    long mlRowCount() const { return mlRows - 1; }

    static constexpr long FirstRow = 5;
    enum Column {
        Id = 1,
        AccountKey,
        Account, // on a group's footer: its count
        Name,
        Person,
        Department,
        ProjectType,
        Opened,
        Closed,
        Billed,
        Client,
        Fibu
    };

protected:
    // The double-click: nothing while another Finance database is open; outside the rows it is the
    // spreadsheet's.
    std::optional<core::DoubleClickPolicy> DoubleClick() const override
    {
        return core::DoubleClickPolicy {.tellClosedDatabase = false};
    }
    void OpenItem(long item) override { EditItem(item); }
    bool refreshStateOnDeactivate() const override { return CanRefresh(); }
    bool OrientationLocked() const override { return true; }
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // False only when the dialog was cancelled.
    bool WriteProjects();
    // The rows from the query on, with the group header and footer rows when grouped; stops at Esc.
    void writeRows(core::ReportRows& out, jet::Recordset& rs, const QString& groupTable, const QString& groupCaption,
        const QString& groupNone);
    void EditItem(long id);
    void ShowAccountStatement(const QString& code);
    void ShowFeeSheet(const QString& code);

};

} // namespace views
