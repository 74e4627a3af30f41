#pragma once
// A spreadsheet with one workbook and its sheet "Tabelle1", for the xl tests.

#include "support/ValueTesting.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <gtest/gtest.h>

namespace xltest {

struct XlFixture : ::testing::Test {
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book = app->Workbooks().Add();
    std::shared_ptr<xl::Worksheet> sheet = book->ActiveSheet();

    xl::Range cell(const char* address) const { return sheet->Range(QString::fromLatin1(address)); }
};

using value::errorOf;

}  // namespace xltest
