#pragma once
// TRViewClients: every project of the time-and-fee database under its client (template TRClients),
// as an outline that opens collapsed to one summary row per client. A the client ID, B the project
// ID, C the project's number within its client (the count on the summary row), D the name; projects
// without a client form the group "(ohne Klient)". Double-click and the popup open the client
// editor on client rows and the project editor on project rows.

#include "views/reporting/TRListView.h"

namespace views {

class TRViewClients : public TRListView {
public:
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;

    QString Topic() const override { return QStringLiteral("Klienten"); }
    core::ReportFrame Frame() const override;
    // The client ID of a client or summary row, minus the project ID of a project row, 0 for rows of
    // neither; -1 outside the data rows.
    long ItemOfRow(long row) const override;

    enum Column { ClientId = 1, ProjectId, Number, Name, EscColumn };

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    QString listLabel() const override { return QStringLiteral("TRViewClients"); }
    QString listQuery() const override;
    QString emptyText() const override { return QStringLiteral("Keine solchen -Einträge vorhanden!"); }
    // The client, project and summary rows; the outline shown collapsed to the summary rows.
    void writeRows(jet::Recordset& rs) override;
    void closeRows() override;

private:
    void EditItem(long key);
};

} // namespace views
