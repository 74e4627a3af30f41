#pragma once
// The sheet-helper scene with the suite interface started (settings in memory, the templates of the
// build), and on request a new Finance year "Muster AG" 2025 open in core::goFinanceEngine.

#include "foundation/SheetsFixture.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/PrintSettings.h"
#include "suite/interface/TemplateStore.h"
#include "suite/schema/FinanceFileBuilder.h"

namespace sheetstest {

struct SuiteFixture : SheetsFixture {
    SuiteFixture() { suite->Start(); }

    suite::PrintSettings& printSettings() { return *suite->PrintSettings(); }

    // Creates the year file in the test's folder and opens it; its full path.
    QString openFinanceYear(const QString& fileName = QStringLiteral("Muster 2025.tdb5f"))
    {
        const QString path = folder.filePath(fileName);
        suite::FinanceFileBuilder::createNew(path, QStringLiteral("Muster AG"), 2025, QStringLiteral("tester"));
        suite->FinanceEngine()->open(path);
        core::goFinanceEngine = suite->FinanceEngine();
        return path;
    }
};

} // namespace sheetstest
