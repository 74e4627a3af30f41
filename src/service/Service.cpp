/*
 * Builds the workstation model from a platform::Environment. Init runs from the constructor and
 * loads the seventeen named variables into Environment and the user list into Users. Users starts
 * with "(Standard)" and then takes the entries of the folder above HOME. StatusText writes both
 * dictionaries into an IniFile4 and returns its stream. Edit and State open the two windows over
 * this object.
 */
#include "service/Service.h"

#include "foundation/TextFunctions.h"
#include "service/IniFile4.h"
#include "service/frmService.h"
#include "service/frmServiceStatus.h"

#include <QDir>

namespace service {

namespace {

// It is added first in UsersLoad, so Dictionary::Add refuses a folder of the same name.
const QString StandardUser = QStringLiteral("(Standard)");

}  // namespace

Service::Service(const platform::Environment& environment)
    : m_environment(environment)
{
    Init();
}

const QStringList& Service::EnvironmentNames()
{
    static const QStringList names = {QStringLiteral("PROCESSOR_ARCHITECTURE"), QStringLiteral("PROCESSOR_IDENTIFIER"),
        QStringLiteral("PROCESSOR_LEVEL"), QStringLiteral("PROCESSOR_REVISION"), QStringLiteral("OS"),
        QStringLiteral("COMPUTERNAME"), QStringLiteral("USERNAME"), QStringLiteral("LOGONSERVER"),
        QStringLiteral("SESSIONNAME"), QStringLiteral("USERDOMAIN"), QStringLiteral("USERDNSDOMAIN"),
        QStringLiteral("USERPROFILE"), QStringLiteral("HOMEDRIVE"), QStringLiteral("HOMEPATH"), QStringLiteral("TEMP"),
        QStringLiteral("TMP"), QStringLiteral("TARVELO_DEBUG")};
    return names;
}

void Service::Init()
{
    EnvironmentLoad();
    UsersLoad();
}

void Service::EnvironmentLoad()
{
    // Cleared first because Add refuses keys that are already present, so a second Init would
    // otherwise keep the old values.
    Environment.RemoveAll();
    for (const QString& name : EnvironmentNames())
        Environment.Add(name, m_environment.variable(name));
}

void Service::UsersLoad()
{
    Users.RemoveAll();
    Users.Add(StandardUser, StandardUser);
    ProfileUsersAdd();
}

void Service::ProfileUsersAdd()
{
    QString home = m_environment.variable(QStringLiteral("HOME"));
    // Trailing slashes are removed so the parent is the folder above the home folder:
    // "/home/user/" becomes "/home/user", whose parent is "/home". The size check keeps a lone
    // "/".
    while (home.size() > 1 && home.endsWith(u'/'))
        home.chop(1);
    const QString folder = foundation::PathParent(home);
    if (folder.isEmpty())
        return;
    // System entries are listed too, in name order; hidden entries come in here as well and are
    // dropped by the "." test below.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (!name.startsWith(u'.') && name != QLatin1String("All Users"))
            Users.Add(name, name);
}

QString Service::StatusText() const
{
    IniFile4 ini;
    for (const QString& user : Users.Keys())
        if (user != StandardUser)
            ini.setValue(QStringLiteral("Users"), user, QString());
    for (const QString& name : Environment.Keys())
        ini.setValue(QStringLiteral("Environment"), name, Environment.Item(name));
    return ini.Stream();
}

void Service::Edit()
{
    frmService window(*this);
    // exec blocks until the window is closed.
    window.exec();
}

void Service::State(QWidget* parent)
{
    frmServiceStatus window(parent);
    window.ShowIt(StatusText());
}

}  // namespace service
