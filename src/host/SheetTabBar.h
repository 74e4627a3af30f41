#pragma once
// The sheet tabs of a workbook: a tab per sheet in the workbook's order, the active sheet's tab
// current. Choosing a tab activates its sheet in the model (Deactivate and Activate go to the sheets'
// subscribers); refresh() follows changes the model made. Ctrl+PgDn and Ctrl+PgUp anywhere in the
// window choose the next and the previous sheet's tab (none past the last or before the first).

#include <QTabBar>
#include <memory>
#include <vector>

namespace xl {
class Workbook;
class Worksheet;
}  // namespace xl

namespace host {

class SheetTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit SheetTabBar(QWidget* parent = nullptr);

    // The workbook whose sheets are shown; nullptr shows none.
    void setWorkbook(std::shared_ptr<xl::Workbook> workbook);
    // Follows the workbook's sheets, their names and the active sheet.
    void refresh();
    // The sheet of a tab; nullptr when it is gone.
    std::shared_ptr<xl::Worksheet> sheetAt(int index) const;

Q_SIGNALS:
    // A tab was chosen and its sheet activated.
    void sheetActivated();

private:
    void onCurrentChanged(int index);
    // The next (1) or previous (-1) visible tab made current.
    void step(int direction);

    std::weak_ptr<xl::Workbook> m_workbook;
    std::vector<std::weak_ptr<xl::Worksheet>> m_sheets;
    bool m_following = false;  // set while the bar follows the model, not the user
};

}  // namespace host
