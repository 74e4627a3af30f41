// Fuzzes the .xlsx reader: the input is written to a file and loaded into a fresh workbook. A file
// is either read or refused with value::Error; a crash, undefined behaviour, another exception or
// memory beyond libFuzzer's limit is a fault.

#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/xlsx/FileSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("fuzz.xlsx"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const auto application = xl::Application::create();
    const auto workbook = application->Workbooks().Add();
    try {
        xl::loadWorkbook(workbook, path);
    } catch (const value::Error& e) {
        if (e.description().isEmpty())
            std::abort();
    }
    return 0;
}
