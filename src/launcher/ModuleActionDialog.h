#pragma once
// The module database action dialogs of the older launcher window, one family: frmTLX5Finance,
// frmTLX5Reporting, frmTLX5Vavurazediz, frmTLX5Remitex, frmTLX5Salary. A dialog records the user's
// choice in Action (DatabaseAction) and hides itself; the window then runs the operation. Inside the
// dialog only the users window is shown, and verifying or compacting is refused while other users
// have the database open (the question of SingleUserQuestion; Yes shows the users window). The
// buttons' enabled state is set once, when the dialog is made (ActionButtonsEnabled).

#include "launcher/ModuleActions.h"

#include <QDialog>

class QPushButton;

namespace suite {
class DatabaseUsers;
}

namespace launcher {

class ModuleActionDialog : public QDialog {
    Q_OBJECT

public:
    ModuleActionDialog(DatabaseModule module, QWidget* owner);

    // The choice: 0 until a button that ends the dialog sets it ("&Ok" and the close box leave 0).
    int Action() const { return m_action; }
    DatabaseModule module() const { return m_module; }

    // Whether the module's database counts as open for the dialog: the module object exists and its
    // Database is set (Salary follows the Reporting database; Vavurazediz is never open).
    static bool DatabaseOpenFor(DatabaseModule module);

private:
    QPushButton* addButton(QWidget* frame, const QString& name, const QString& caption, const QString& text, int top);
    void choose(int action);
    void chooseChecked(int action, const QString& title);
    // True when the operation may go on: fewer than two users have the database open.
    bool CheckSingleUser(const QString& title);
    std::shared_ptr<suite::DatabaseUsers> users() const;
    void usersShow();

    DatabaseModule m_module;
    int m_action = ActionNone;
};

// The members of the family, one class each.
template <DatabaseModule M> class ModuleActionDialogOf : public ModuleActionDialog {
public:
    explicit ModuleActionDialogOf(QWidget* owner = nullptr)
        : ModuleActionDialog(M, owner)
    {
    }
};
using frmTLX5Finance = ModuleActionDialogOf<DatabaseModule::Finance>;
using frmTLX5Reporting = ModuleActionDialogOf<DatabaseModule::Reporting>;
using frmTLX5Vavurazediz = ModuleActionDialogOf<DatabaseModule::Vavurazediz>;
using frmTLX5Remitex = ModuleActionDialogOf<DatabaseModule::Remitex>;
using frmTLX5Salary = ModuleActionDialogOf<DatabaseModule::Salary>;

} // namespace launcher
