// The service model: its lists from a folder and an environment the test makes, and the bytes of
// the status file written from it.

#include "service/ServiceFixture.h"
#include "service/modTextStream.h"

using namespace service;

namespace {

using ServiceModel = ServiceFixture;

}  // namespace

// "(Standard)" comes first. ".hidden" and the second spelling of "all users" are left out, while
// the plain file notes.txt is listed (see expectedUsers).
TEST_F(ServiceModel, UsersAreTheEntriesBesideTheHomeFolder)
{
    EXPECT_EQ(service->Users.Keys(), QStringList {"(Standard)"} + expectedUsers());
    // Each user's item is the user's own name.
    EXPECT_EQ(service->Users.Items(), service->Users.Keys());
}

// HOME is set by the fixture but is not one of the 17 names. A name that the environment lacks,
// such as COMPUTERNAME, has an empty item.
TEST_F(ServiceModel, EnvironmentHoldsTheSeventeenNamesInOrder)
{
    const QStringList names = service->Environment.Keys();
    ASSERT_EQ(names.size(), 17);
    EXPECT_EQ(names.first(), QStringLiteral("PROCESSOR_ARCHITECTURE"));
    EXPECT_EQ(names.last(), QStringLiteral("TARVELO_DEBUG"));
    EXPECT_EQ(names, Service::EnvironmentNames());
    EXPECT_EQ(service->Environment.Item(QStringLiteral("USERNAME")), QStringLiteral("Jürg"));
    EXPECT_EQ(service->Environment.Item(QStringLiteral("COMPUTERNAME")), QString());
    EXPECT_FALSE(service->Environment.Exists(QStringLiteral("HOME")));
}

// The lists are a snapshot taken at construction: a changed variable and a new folder show only
// after Init, and Init does not add "(Standard)" twice.
TEST_F(ServiceModel, ListsAreReadAgainOnlyByInit)
{
    environment.set(QStringLiteral("OS"), QStringLiteral("Other"));
    QDir(folder.path()).mkdir(QStringLiteral("home/carla"));
    EXPECT_EQ(service->Environment.Item(QStringLiteral("OS")), QStringLiteral("Linux"));
    service->Init();
    EXPECT_EQ(service->Environment.Item(QStringLiteral("OS")), QStringLiteral("Other"));
    EXPECT_TRUE(service->Users.Exists(QStringLiteral("carla")));
    EXPECT_EQ(service->Users.Keys().count(QStringLiteral("(Standard)")), 1);
}

TEST_F(ServiceModel, StatusFileHoldsBothSectionsInAnsiWithCrLf)
{
    const QString file = path(QStringLiteral("status.ini"));
    // An empty result means success, and an empty charset writes ANSI bytes.
    ASSERT_EQ(TextFileWrite(file, service->StatusText(), QString(), true), QString());

    QByteArray expected = "[Users]\r\n";
    for (const QString& user : expectedUsers())
        expected += user.toLatin1() + "\r\n";
    expected += "\r\n[Environment]\r\n";
    const QHash<QString, QByteArray> values = {{"OS", "Linux"}, {"USERNAME", "J\xFCrg"}, {"TEMP", "/tmp"},
        {"TARVELO_DEBUG", "C:\\Preise in \x80"}};
    for (const QString& name : Service::EnvironmentNames())
        expected += name.toLatin1() + (values.contains(name) ? "=" + values[name] : QByteArray()) + "\r\n";
    EXPECT_EQ(readBytes(file), expected);
}

// With no HOME the Users section is left out, and the text starts with the Environment header: one
// header line plus 17 name lines gives 18 CR LF.
TEST(ServiceModelAlone, WithoutHomeOnlyStandardAndTheStatusBeginsWithTheEnvironment)
{
    platform::FakeEnvironment environment;
    const Service service(environment);
    EXPECT_EQ(service.Users.Keys(), QStringList {"(Standard)"});
    const QString text = service.StatusText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Environment]\r\nPROCESSOR_ARCHITECTURE\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nTARVELO_DEBUG\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1 + 17);
}
