// The dump the scenario tests compare: a workbook saved and read back shows its print titles, hidden
// rows and columns, outline levels, number formats, fills and cells; the log loses traces, folders and
// seconds.

#include "host/ScenarioDump.h"
#include "value/Date.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Interior.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using value::Variant;

TEST(ScenarioDump, AWorkbookReadBackShowsWhatTheViewsSet)
{
    QTemporaryDir folder;
    // installFileSupport gives the application the xlsx saving and reading that SaveAs and the
    // dump need.
    const auto app = xl::Application::create();
    xl::installFileSupport(*app);
    const auto book = app->Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    sheet->setName(QStringLiteral("Konten"));
    // The quotes inside the text come back escaped as \" in the cell line of the dump.
    sheet->Range(QStringLiteral("A1")).setValue(Variant(QStringLiteral("Saldo \"neu\"")));
    sheet->Range(QStringLiteral("B4:B6")).setNumberFormat(QStringLiteral("#,##0.00"));
    sheet->Range(QStringLiteral("B4")).setValue(Variant(1234.5));
    sheet->Range(QStringLiteral("B5")).setValue(Variant(-0.25));
    // A formula cell is dumped with its formula and its value: 1234.5 + -0.25 gives 1234.25.
    sheet->Range(QStringLiteral("B6")).setFormula(Variant(QStringLiteral("=SUM(B4:B5)")));
    sheet->Range(QStringLiteral("C4")).setNumberFormat(QStringLiteral("dd.mm.yyyy"));
    // A date under a date format is dumped in ISO form, 2026-03-31, whatever its number format.
    sheet->Range(QStringLiteral("C4")).setValue(Variant(value::Date::fromYmd(2026, 3, 31)));
    sheet->Range(QStringLiteral("D4")).setValue(Variant(true));
    // The colour holds red in the low byte: 204, 255 and 204 read as red CC, green FF and blue CC,
    // dumped as CCFFCC. The 255 on C5 is red alone, FF0000, so row 5 lists B and C apart while row
    // 4 merges to B:C.
    sheet->Range(QStringLiteral("B4:C5")).Interior().setColor(204 + 255 * 256 + 204 * 65536);
    sheet->Range(QStringLiteral("C5")).Interior().setColor(255);
    // Rows 4 and 5 get outline level 2, and row 5 is also hidden, so it shows in both sections.
    sheet->Rows(QStringLiteral("4:5")).setOutlineLevel(2);
    sheet->Rows(QStringLiteral("5")).setHidden(true);
    sheet->Columns(QStringLiteral("A")).setHidden(true);
    sheet->PageSetup().setPrintTitleRows(QStringLiteral("$1:$3"));
    book->SaveAs(folder.filePath(QStringLiteral("Mappe1.xlsx")));

    QFile log(folder.filePath(QStringLiteral("run.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // The log lines show what the dump drops: the Qt plugin line and the Trace line vanish, paths
    // keep only their file name, and the 0.14 seconds are shown as 0 s.
    log.write("== Start /tmp/x y/suite/Alpenblick 2026.tdb5f\n"
              "Qt: This plugin does not support raise()\n"
              "Trace: 2026-12-14 10:48:16 | Handler | InitWork | started\n"
              "Meldung [Buchung]: Datei \"/home/a/b.xlsx\" fehlt -> OK\n"
              "Gespeichert: /tmp/out/Mappe1.xlsx (0.14 s)\n");
    log.close();

    // One "# " section per file, the workbook before the log; within a sheet, a "## " heading,
    // then one block per property.
    EXPECT_EQ(host::ScenarioDump::folder(folder.path(), {QStringLiteral("/tmp/x y/suite")}).toStdString(),
        "# Mappe1.xlsx\n"
        "## Konten\n"
        "print titles: rows $1:$3\n"
        "hidden columns: A\n"
        "hidden rows: 5\n"
        "row outline: 4:5 level 2\n"
        "number formats:\n"
        "  B4:B6 #,##0.00\n"
        "  C4 dd.mm.yyyy\n"
        "fills:\n"
        "  4 B:C CCFFCC\n"
        "  5 B CCFFCC, C FF0000\n"
        "cells:\n"
        "  1: A=\"Saldo \\\"neu\\\"\"\n"
        "  4: B=1234.5 | C=2026-03-31 | D=TRUE\n"
        "  5: B=-0.25\n"
        "  6: B==SUM(B4:B5) -> 1234.25\n"
        "\n"
        "# run.log\n"
        "== Start Alpenblick 2026.tdb5f\n"
        "Meldung [Buchung]: Datei \"b.xlsx\" fehlt -> OK\n"
        "Gespeichert: Mappe1.xlsx (0 s)\n");
}

TEST(ScenarioDump, AFolderWithoutALogIsRefused)
{
    QTemporaryDir folder;
    // A folder with no run.log is refused with a value::Error, not dumped without its log.
    EXPECT_THROW(host::ScenarioDump::folder(folder.path()), value::Error);
}

TEST(ScenarioDump, PinsShowTheirSheetsOrWindowsAndNameTheOthers)
{
    QTemporaryDir folder;
    const auto app = xl::Application::create();
    xl::installFileSupport(*app);
    const auto book = app->Workbooks().Add();
    const auto journal = book->ActiveSheet();
    journal->setName(QStringLiteral("Journal"));
    // The formats cover C1:D6 and E3:E6 and the values C1 to C6, so a pin on rows 2 to 4 has to
    // clip every one of them.
    journal->Range(QStringLiteral("C1:D6")).setNumberFormat(QStringLiteral("0"));
    journal->Range(QStringLiteral("E3:E6")).setNumberFormat(QStringLiteral("0"));
    for (int row = 1; row <= 6; ++row)
        journal->Range(QStringLiteral("C%1").arg(row)).setValue(Variant(row));
    journal->Rows(QStringLiteral("2:5")).setOutlineLevel(2);
    const auto other = book->Sheets().Add();
    other->setName(QStringLiteral("Konto"));
    other->Range(QStringLiteral("A1")).setValue(Variant(QStringLiteral("x")));
    book->SaveAs(folder.filePath(QStringLiteral("Mappe1.xlsx")));
    QFile log(folder.filePath(QStringLiteral("run.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();

    // Without a pin, each format range appears whole.
    const std::string unpinned = host::ScenarioDump::folder(folder.path()).toStdString();
    EXPECT_NE(unpinned.find("  C1:D6 0\n  E3:E6 0\n"), std::string::npos) << unpinned;

    // The pin "Journal@2:4" limits Journal to rows 2 to 4: C1:D6 becomes C2:D4, E3:E6 becomes
    // E3:E4, the outline 2:5 becomes 2:4, and only cells of rows 2 to 4 remain. Konto, not pinned,
    // is only named, and the empty log leaves an empty section.
    const std::string pinned
        = host::ScenarioDump::folder(folder.path(), {}, {host::ScenarioDump::pin(QStringLiteral("Journal@2:4"))}).toStdString();
    EXPECT_EQ(pinned,
        "# Mappe1.xlsx\n"
        "## Konto: not pinned\n"
        "## Journal (rows 2:4)\n"
        "row outline: 2:4 level 2\n"
        "number formats:\n"
        "  C2:D4 0\n"
        "  E3:E4 0\n"
        "cells:\n"
        "  2: C=2\n"
        "  3: C=3\n"
        "  4: C=4\n"
        "\n"
        "# run.log\n"
        "\n");

    // A start row of 0 and a start after its end are refused when the pin is read, before any
    // dump.
    for (const char* wrong : {"Journal@0:4", "Journal@5:4"})
        EXPECT_THROW(host::ScenarioDump::pin(QString::fromLatin1(wrong)), value::Error) << wrong;
}
