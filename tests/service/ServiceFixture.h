#pragma once
// A service model on a folder of home folders and an environment made by the test:
// home/ holds anna (HOME), ben, "all users", "All Users", ".hidden", "(Standard)" and a plain file.

#include "platform/Environment.h"
#include "service/AnsiText.h"
#include "service/Service.h"
#include "service/ServiceTesting.h"

#include <QDir>
#include <memory>

class ServiceFixture : public TempFolderTest {
protected:
    ServiceFixture()
    {
        QDir home(folder.path());
        home.mkpath(QStringLiteral("home"));
        home.cd(QStringLiteral("home"));
        for (const char* name : {"anna", "ben", "all users", "All Users", ".hidden", "(Standard)"})
            home.mkdir(QString::fromUtf8(name));
        writeBytes(QStringLiteral("home/notes.txt"), "x");
        environment.set(QStringLiteral("HOME"), home.filePath(QStringLiteral("anna")));
        environment.set(QStringLiteral("OS"), QStringLiteral("Linux"));
        environment.set(QStringLiteral("USERNAME"), QStringLiteral("Jürg"));
        environment.set(QStringLiteral("TEMP"), QStringLiteral("/tmp"));
        environment.set(QStringLiteral("TARVELO_DEBUG"), QStringLiteral("C:\\Preise in €"));
        service = std::make_unique<service::Service>(environment);
    }

    // The users the folder gives, after "(Standard)", in name order.
    static QStringList expectedUsers() { return {"all users", "anna", "ben", "notes.txt"}; }

    platform::FakeEnvironment environment;
    std::unique_ptr<service::Service> service;
};
