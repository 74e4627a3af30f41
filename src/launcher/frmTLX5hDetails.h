#pragma once
// frmTLX5hDetails ("TLX5 - Details"): the maintenance dialog of the launcher window while a Finance
// database is open. It shows the open database, year and client, and runs the database operations
// of the suite's objects for the chosen module (Finance, Reporting, Remitex); what it shows follows
// DetailsStateFor. Each "Details" click makes a new dialog; it shows modeless and deletes itself when
// it is closed with "Beenden" or the close box. Errors of the outside operations are not caught here.

#include "launcher/ModuleActions.h"

#include <QDialog>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace suite {
class DatabaseModule;
}

namespace launcher {

class frmTLX5hDetails : public QDialog {
    Q_OBJECT

public:
    explicit frmTLX5hDetails(QWidget* parent = nullptr);

    // Chooses Finance, fills the description and shows the dialog modeless.
    void ShowIt();
    DetailsChoice choice() const { return m_choice; }

private:
    void optDatabaseClick(int index);
    void DatabaseRefresh();
    // The module object of the chosen option (none for Finance).
    suite::DatabaseModule* chosenModule() const;
    QString moduleDatabaseName() const;
    // Open, close or new on the chosen module, then the dialog anew.
    void runModuleAction(const std::function<void(suite::DatabaseModule&)>& action);
    void runVerify();
    void runCompact();
    void runUsers();

    DetailsChoice m_choice = DetailsChoice::Finance;
    QGroupBox* fraActuel = nullptr;
    QLabel* lblActual = nullptr;
    QGroupBox* fraDatabase = nullptr;
    QLabel* lblDatabase = nullptr;
    std::array<QRadioButton*, 3> optDatabase {};
    QGroupBox* fraAction = nullptr;
    QGroupBox* fraProperties = nullptr;
    QGroupBox* fraService = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEditProperties = nullptr;
    QPushButton* btnVerify = nullptr;
    QPushButton* btnCompact = nullptr;
    QPushButton* btnUsers = nullptr;
    QLabel* lblUsers = nullptr;
    QPushButton* btnQuit = nullptr;
};

} // namespace launcher
