#pragma once
// The main window of the service utility: a tab strip chooses the users or the environment list of
// the model, shown as a tree under the root "Tarvelo Suite 5"; "Beenden" closes, "Status" shows the
// status report, "Expand" opens the whole tree. The window only reads the model.

#include <QDialog>

class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace service {

class Service;

class frmService : public QDialog {
    Q_OBJECT
public:
    explicit frmService(Service& service, QWidget* parent = nullptr);

    QTabBar* tabMode() const { return m_tabMode; }
    QTreeWidget* TreeView1() const { return m_tree; }
    QWidget* fraButtons() const { return m_buttons; }
    QPushButton* btnDone() const { return m_done; }
    QPushButton* btnState() const { return m_state; }
    QPushButton* btnExpand() const { return m_expand; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void TreeInit();
    void TabsInit();
    void tabMode_Click(int index);
    void UsersShow();
    void EnvironmentShow();
    void NodesExpandAll();

    Service& m_service;
    QTabBar* m_tabMode;
    QTreeWidget* m_tree;
    QWidget* m_buttons;
    QPushButton* m_done;
    QPushButton* m_state;
    QPushButton* m_expand;
    QTreeWidgetItem* m_root = nullptr;
};

}  // namespace service
