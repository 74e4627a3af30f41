#pragma once
// TRViewClients: every project of the time-and-fee database under its client (template TRClients),
// as an outline that opens collapsed to one summary row per client. A the client ID, B the project
// ID, C the project's number within its client (the count on the summary row), D the name; projects
// without a client form the group "(ohne Klient)". Double-click and the popup open the client
// editor on client rows and the project editor on project rows.

#include "core/ReportView.h"

namespace jet {
class Recordset;
}

namespace views {

class TRViewClients : public core::ReportView {
public:
    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;

    static QString Topic() { return QStringLiteral("Klienten"); }
    core::ReportFrame Frame() const override;
    // The client ID of a client or summary row, minus the project ID of a project row, 0 for rows of
    // neither; -1 outside the data rows.
    long ItemOfRow(long row) const override;
    long RowCount() const { return mlRowCount; }

    static constexpr long FirstRow = 5;
    enum Column { ClientId = 1, ProjectId, Number, Name, EscColumn };

protected:
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // The client, project and summary rows from row FirstRow on; counter follows the rows written.
    void writeRows(jet::Recordset& rs, long& counter);
    void EditItem(long key);

    long mlRowCount = 0;
};

} // namespace views
