/*
 * Tests the workbook mark, a custom document property named TLX5, on the sheet fixture's workbook.
 * MarkWorkbook writes the mark and IsMarkedWorkbook reads it. Marking and unmarking can be
 * repeated without error, and a null workbook reads as unmarked. The mark survives saving and
 * loading, and IsAddInWorkbook is true only for a marked workbook made by WorkbookAdd.
 */
#include "foundation/WorkbookTags.h"

#include "foundation/SheetsFixture.h"
#include "value/Error.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/Range.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QTemporaryDir>

using namespace foundation;
using sheetstest::SheetsFixture;

TEST_F(SheetsFixture, TagIsThePropertyTLX5ReadingActive)
{
    EXPECT_FALSE(IsMarkedWorkbook(book));
    MarkWorkbook(book, true);
    EXPECT_TRUE(IsMarkedWorkbook(book));
    EXPECT_EQ(book->CustomDocumentProperties().Item("TLX5")->Type(), 4);
    MarkWorkbook(book, true); // already there: left as it is
    EXPECT_EQ(book->CustomDocumentProperties().Count(), 1);
    MarkWorkbook(book, false);
    EXPECT_FALSE(IsMarkedWorkbook(book));
    EXPECT_EQ(book->CustomDocumentProperties().Count(), 0);
    MarkWorkbook(book, false); // nothing to remove: no error
    EXPECT_GT(pump.pumps(), 0);
}

TEST_F(SheetsFixture, OtherValuesAndOtherPropertiesAreNoTag)
{
    SetWorkbookProperty(book, "Autor", "Muster");
    EXPECT_EQ(GetWorkbookProperty(book, "TLX5"), "");
    // A TLX5 property written as the text "active" through SetWorkbookProperty is not read as the
    // mark.
    SetWorkbookProperty(book, "TLX5", "active");
    EXPECT_FALSE(IsMarkedWorkbook(book));
    EXPECT_EQ(GetWorkbookProperty(book, "Autor"), "Muster");
}

TEST_F(SheetsFixture, NoWorkbookIsNotTaggedAndCannotBeMarked)
{
    EXPECT_FALSE(IsMarkedWorkbook(nullptr));
    EXPECT_NO_THROW(MarkWorkbook(nullptr, true));
    EXPECT_EQ(GetWorkbookProperty(nullptr, "TLX5"), "");
}

TEST_F(SheetsFixture, TagSurvivesSaveAndLoad)
{
    QTemporaryDir dir;
    // File support must be installed on the application before SaveAs and loadWorkbook. The
    // unmarked file is the control.
    xl::installFileSupport(*app);
    MarkWorkbook(book, true);
    book->SaveAs(dir.filePath("Markiert.xlsx"));
    auto plain = app->Workbooks().Add();
    plain->SaveAs(dir.filePath("Ohne.xlsx"));

    auto reloaded = app->Workbooks().Add();
    xl::loadWorkbook(reloaded, dir.filePath("Markiert.xlsx"));
    EXPECT_TRUE(IsMarkedWorkbook(reloaded));
    auto reloadedPlain = app->Workbooks().Add();
    xl::loadWorkbook(reloadedPlain, dir.filePath("Ohne.xlsx"));
    EXPECT_FALSE(IsMarkedWorkbook(reloadedPlain));
}

// A workbook made for the add-in, tagged or not, has nothing to save until something is written into it.
TEST_F(SheetsFixture, ANewWorkbookTaggedOrNotIsUnchanged)
{
    for (const bool tagged : {true, false}) {
        const auto made = WorkbookAdd(tagged);
        EXPECT_EQ(IsMarkedWorkbook(made), tagged);
        EXPECT_EQ(IsAddInWorkbook(made), tagged);
        // Saved is still true right after WorkbookAdd, so creating and marking the workbook do not
        // count as a change.
        EXPECT_TRUE(made->Saved()) << tagged;
        made->ActiveSheet()->Range("A1").setValue(1);
        EXPECT_FALSE(made->Saved()) << tagged;
    }
    // The add-in's own only while it carries the tag.
    const auto own = WorkbookAdd(true);
    MarkWorkbook(own, false);
    EXPECT_FALSE(IsAddInWorkbook(own));
}

// Workbooks.Open reads the file into a workbook that is that file.
TEST_F(SheetsFixture, AnOpenedWorkbookIsItsFile)
{
    QTemporaryDir dir;
    xl::installFileSupport(*app);
    MarkWorkbook(book, true);
    book->SaveAs(dir.filePath("Markiert.xlsx"));
    book->Close();
    const auto opened = app->Workbooks().Open(dir.filePath("Markiert.xlsx"));
    EXPECT_TRUE(IsMarkedWorkbook(opened));
    // Tagged by its file, not made by the add-in.
    EXPECT_FALSE(IsAddInWorkbook(opened));
    // The fixture's book was marked with MarkWorkbook, not made by WorkbookAdd, so it is not the
    // add-in's own.
    EXPECT_FALSE(IsAddInWorkbook(book));
    EXPECT_EQ(opened->FullName(), dir.filePath("Markiert.xlsx"));
    // The opened workbook starts out saved and becomes the active one.
    EXPECT_TRUE(opened->Saved());
    EXPECT_EQ(app->ActiveWorkbook(), opened);
    const int count = app->Workbooks().Count();
    EXPECT_THROW(app->Workbooks().Open(dir.filePath("Fehlt.xlsx")), value::Error);
    // Opening a missing file throws value::Error and adds no workbook to the collection.
    EXPECT_EQ(app->Workbooks().Count(), count);
}
