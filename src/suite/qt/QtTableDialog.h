#pragma once
// A table editor's window: the rows of the draft in a table, new rows and removed rows as the
// editor allows. Values are read back through the columns' kinds; a value that does not fit keeps
// the window open with the reason.

#include <QDialog>

class QTableWidget;

namespace suite {

struct TableDraft;

class QtTableDialog : public QDialog {
    Q_OBJECT
public:
    QtTableDialog(TableDraft& draft, QWidget* parent = nullptr);

    void accept() override;
    QTableWidget* table() const { return m_table; }
    // Reads the table into the draft; "" when every value fits, else the German reason.
    QString readInto(TableDraft& draft) const;

private:
    void addRow();
    void removeRow();

    TableDraft& m_draft;
    QTableWidget* m_table;
    std::vector<int> m_removed; // IDs of removed stored rows
};

} // namespace suite
