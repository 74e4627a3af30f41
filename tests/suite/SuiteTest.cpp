/*
 * Pins the fixture's clock, copies the demo years into the test's folder and starts a suite
 * interface whose settings live in memory. TearDown terminates the suite before the clock is
 * released. openYear opens one copy by its year.
 */
#include "suite/SuiteTest.h"

#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SettingsStorage.h"

namespace suitetest {

void SuiteTest::SetUp()
{
    platform::setClock(&clock);
    files = testsupport::copyDemo(demoFiles(), folder.path());
    auto settings = std::make_shared<suite::MemorySettingsStorage>();
    settings->write(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("String>Luca D'Angelo"));
    suite = std::make_shared<suite::SuiteInterface>(suite::SuiteInterface::Services {
        settings, folder.filePath(QStringLiteral("trace.log")), folder.filePath(QStringLiteral("templates")), QString()});
    suite->Start();
}

void SuiteTest::TearDown()
{
    suite->Terminate();
    platform::setClock(nullptr);
}

std::shared_ptr<suite::FinanceEngine> SuiteTest::openYear(int year)
{
    // The copies keep the demo order, oldest first, so year minus FirstYear indexes them.
    suite->DatabaseOpen(files[year - suite::DemoDataGenerator::FirstYear]);
    return suite->FinanceEngine();
}

} // namespace suitetest
