#pragma once
// The model of the service utility: the users of the workstation and seventeen environment
// variables, read once when the object is made, and the status report built from them.
//
// Users are the entries of the folder that holds the home folders (the parent of HOME): folders and
// plain files alike, by name, without names that begin with "." and without "All Users". The first
// entry is always "(Standard)"; a folder of that name is not listed again. Without HOME, or with a
// HOME that has no parent folder, only "(Standard)" is listed.

#include "platform/Environment.h"
#include "service/Dictionary.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace service {

class Service {
public:
    // Reads both lists from the environment (the process's unless another is given).
    explicit Service(const platform::Environment& environment = platform::environment());

    Dictionary Users;  // user name -> user name
    Dictionary Environment;  // variable name -> value, "" when not set

    // The names of Environment, in their order.
    static const QStringList& EnvironmentNames();

    // Reads both lists anew.
    void Init();
    // Shows the main window modally; returns when it is closed.
    void Edit();
    // Shows the status report in the status window, modal over the parent.
    void State(QWidget* parent = nullptr);
    // The status report in INI form: [Users] with the bare user names (without "(Standard)"; the
    // section is left out when there is no other user), then [Environment] with one line per variable.
    QString StatusText() const;

private:
    void EnvironmentLoad();
    void UsersLoad();
    void ProfileUsersAdd();

    const platform::Environment& m_environment;
};

}  // namespace service
