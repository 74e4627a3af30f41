// The VAT return of a quarter against the movements of its tax codes, computed with plain SQL; the
// VAT configuration; the box numbers.

#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/VatEngine.h"
#include "suite/schema/FinanceFileBuilder.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/finance/TFViewTaxes.h"
#include "views/finance/TFViewVat2Config.h"
#include "views/finance/TFViewVat2Report.h"
#include "views/finance/modVat2New.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"

#include <cmath>

using namespace addintest;
using value::Currency;

namespace {

// Fixture over the 2026 year file. Its helper works out the figures the VAT return is checked
// against directly from SQLite, without going through the VAT engine.
class VatTest : public AddinFixture {
protected:
    // The net amounts of the second quarter's movements with that tax code, and the amounts their
    // bookings put on the tax's account.
    std::pair<Currency, Currency> quarter2(const QString& taxCode) const
    {
        // The file is opened read-only on each call. Each call therefore sees what the file holds
        // at that moment, including rows a test inserted after an earlier call.
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        // The period is half-open on date serials: from 1 April inclusive to 1 July exclusive, so
        // 30 June is the last day counted.
        const QString period = QStringLiteral("b.Date >= %1 AND b.Date < %2")
                                   .arg(value::Date::fromYmd(2026, 4, 1).serial())
                                   .arg(value::Date::fromYmd(2026, 7, 1).serial());
        // Net figure: the sum of the period's movements whose own tax ID belongs to the code asked
        // for. IFNULL turns the sum over no rows into 0 instead of NULL.
        auto net = db.prepare("SELECT IFNULL(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
                              "JOIN Taxes t ON t.ID = m.TaxID WHERE t.Code = ? AND "
            + period);
        net.bind(1, taxCode);
        net.step();
        // Tax figure: movements on the code's own tax account. They count only when their booking
        // entry also holds a movement carrying that code, so other entries on the same account
        // stay out.
        auto tax = db.prepare("SELECT IFNULL(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
                              "JOIN Taxes t ON t.AccountID = m.AccountID AND t.Code = ? WHERE "
            + period
            + " AND EXISTS (SELECT 1 FROM Movements n JOIN Taxes u ON u.ID = n.TaxID WHERE n.EntryID = m.EntryID "
              "AND u.Code = ?)");
        // The code is bound twice: once for the account join and once for the EXISTS test.
        tax.bind(1, taxCode).bind(2, taxCode);
        tax.step();
        // Each statement was stepped once; its single row's column 0 is read as currency.
        return {suite::stored::currencyAt(net, 0), suite::stored::currencyAt(tax, 0)};
    }
};

TEST_F(VatTest, TheReturnOfAQuarterShowsEachBoxAgainstTheMovementsOfItsTaxCodes)
{
    // The answers are queued before the command so the dialog takes them instead of waiting.
    // WithConfig also makes the command open the configuration sheet checked further down.
    suiteUi.answer("VatDialog",
        {{"DateFrom", "01.04.2026"}, {"DateTo", "30.06.2026"}, {"WithResult", false}, {"WithConfig", true}});
    command("F_ViewVat");
    const auto report = lastView<views::TFViewVat2Report>();
    ASSERT_NE(report, nullptr);
    const auto sheet = report->Sheet();
    EXPECT_EQ(sheet->Name(), "MWST Abrechnung");
    EXPECT_EQ(cellText(sheet, 2, 1), "Mehrwertsteuer Abrechnung");
    EXPECT_EQ(cellText(sheet, 2, 7), "von 01.04.2026 bis 30.06.2026");
    EXPECT_EQ(cellText(sheet, 3, 2), "MWST Code");
    EXPECT_EQ(report->mlRowCount() + 1, 16);
    EXPECT_EQ(cellText(sheet, 5, 1), "000 Umsatz");

    // Box 200: every sale; boxes 301 and 311 (300 and 310 before 2018): the sales at each rate.
    const auto normal = quarter2("UN81");
    const auto reduced = quarter2("UR26");
    EXPECT_EQ(value::CLng(sheet->Cells(6, 2).Value()), 200);
    // Box 200 in row 6 holds both codes' net sums negated, so sales booked as negative amounts
    // show as positive turnover.
    EXPECT_EQ(cellAmount(sheet, 6, 3), -(normal.first + reduced.first));
    // One entry per rate box: its sheet row, its box number, the quarter2 figures of its tax code
    // and the rate the sheet must show.
    const struct {
        int row;
        long box;
        std::pair<Currency, Currency> figures;
        double rate;
    } boxes[] = {{9, 301, normal, 0.081}, {10, 311, reduced, 0.026}};
    Currency owed;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        EXPECT_EQ(value::CLng(sheet->Cells(b.row, 2).Value()), b.box);
        EXPECT_TRUE(cellText(sheet, b.row, 1).startsWith(QString::number(b.box) + " "));
        const Currency turnover = -b.figures.first;
        // With a zero turnover every comparison below would hold trivially, so the test stops if a
        // code had no sales in the quarter.
        ASSERT_NE(turnover, Currency());
        EXPECT_EQ(cellAmount(sheet, b.row, 3), turnover);
        EXPECT_EQ(value::CDbl(sheet->Cells(b.row, 4).Value()), b.rate); // as written, 0.026 and not 0.026000000000000002
        // The expected tax is turnover times rate, rounded to whole twentieths and counted at 500
        // units each. For example, a turnover of 1000 at 0.081 gives 2 × 1000 × 0.081 × 10 = 1620,
        // so 810000 units.
        const Currency tax = Currency::fromUnits(std::llround(2.0 * turnover.toDouble() * b.rate * 10.0) * 500);
        EXPECT_EQ(cellAmount(sheet, b.row, 5), tax);
        // Column 6 is the tax actually booked, negated like the turnover. Column 7 is computed
        // minus booked, which is the tax plus the unnegated booked sum.
        EXPECT_EQ(cellAmount(sheet, b.row, 6), -b.figures.second);
        EXPECT_EQ(cellAmount(sheet, b.row, 7), tax + b.figures.second);
        // The computed taxes of both boxes add up to the figure expected in the group row and in
        // box 500.
        owed += tax;
    }
    // Box 399 adds up its group; 479 the input taxes; 500 is owed tax less input tax.
    EXPECT_TRUE(sheet->Cells(12, 2).Value().isEmpty());
    // From row 12 the R1C1 offsets reach rows 8 to 11 of the same column, which include both rate
    // rows.
    EXPECT_EQ(sheet->Cells(12, 5).FormulaR1C1(), value::Variant("=+R[-4]C+R[-3]C+R[-2]C+R[-1]C"));
    EXPECT_EQ(cellAmount(sheet, 12, 5), owed);
    // Input tax is the booked tax of both input codes, taken unnegated, because the sheet shows it
    // that way in row 16.
    const Currency input = quarter2("VM81").second + quarter2("VI81").second;
    EXPECT_EQ(cellAmount(sheet, 16, 6), input);
    EXPECT_EQ(cellAmount(sheet, 18, 3), owed);
    EXPECT_EQ(cellAmount(sheet, 19, 3), input);
    // Row 20 subtracts the input tax in C19 from the owed tax in C18.
    EXPECT_EQ(sheet->Cells(20, 3).Formula(), value::Variant("=C18-(+C19)"));
    EXPECT_EQ(cellAmount(sheet, 20, 3), owed - input);
    EXPECT_EQ(value::CLng(sheet->Cells(20, 2).Value()), 500);

    // The configuration: each setting green when set, red when missing.
    const auto config = lastView<views::TFViewVat2Config>();
    ASSERT_NE(config, nullptr);
    const auto csheet = config->Sheet();
    EXPECT_EQ(csheet->Name(), "MWST Konfiguration");
    EXPECT_EQ(cellText(csheet, 4, 1), "000 Umsatz");
    // Each text in column 1 maps to every row carrying it, in sheet order, so a repeated caption
    // can still be reached.
    QHash<QString, QList<int>> rows;
    for (int r = 4; r < 4 + config->mlRowCount(); ++r)
        rows[cellText(csheet, r, 1)] << r;
    // The index chooses among rows with the same caption; the default takes the first.
    const auto colour = [&](const QString& text, int index = 0) {
        return value::CLng(csheet->Cells(rows.value(text).value(index), 1).Font().Color());
    };
    EXPECT_EQ(colour("Abrechnungsmethode"), 32768);
    EXPECT_EQ(colour("Effektive Methode, vereinbarte Entgelte"), 32768);
    EXPECT_EQ(colour("Konten reduzierter Satz"), 255);
    EXPECT_EQ(colour("Konten Normalsatz"), 32768);
    EXPECT_TRUE(rows.contains("8.10%"));
    EXPECT_TRUE(rows.contains("3400 Dienstleistungserlöse"));
    // The lodging box has no tax code: its rate and its accounts are missing.
    const int lodging = rows.value("341 Beherbergungsleistungen").value(0);
    EXPECT_EQ(cellText(csheet, lodging + 1, 1), "Steuersatz");
    EXPECT_EQ(value::CLng(csheet->Cells(lodging + 1, 1).Font().Color()), 255);
    EXPECT_EQ(cellText(csheet, lodging + 2, 1), "Konten Beherbergung");
    EXPECT_EQ(value::CLng(csheet->Rows(lodging + 2).OutlineLevel()), 3);
}

// The figures of a period are kept for the report of the same command, but never over a change of the
// books: a movement booked between two computations of the same period is in the second.
TEST_F(VatTest, AComputationAfterABookingOfThePeriodHasIt)
{
    const auto vat = core::goFinanceEngine->Vat();
    // Reads the turnover of the line coded MWST2_300 from the engine's latest computation, or a
    // zero Currency when no such line exists.
    const auto sales = [&vat] {
        for (const suite::VatLine& line : vat->lines())
            if (line.code == "MWST2_300")
                return line.turnover;
        return Currency();
    };
    const value::Variant from(value::Date::fromYmd(2026, 4, 1));
    const value::Variant to(value::Date::fromYmd(2026, 6, 30));
    // The first computation must agree with the plain SQL net of UN81, negated.
    vat->Compute(from, to);
    const Currency before = sales();
    EXPECT_EQ(before, -quarter2("UN81").first);
    // Computing the same period again with no booking in between must give the same turnover.
    vat->Compute(from, to);
    EXPECT_EQ(sales(), before);
    {
        // The file is opened writable inside its own block, so the connection is closed before the
        // next computation reads the file.
        suite::SqliteDb db(yearFile(2026));
        // The entry is dated 15 May, inside the quarter. Its single movement of -1000 on account
        // 3200 carries UN81, so the negated turnover must rise by 1000.
        db.exec(QStringLiteral("INSERT INTO BookEntries (ID, Date, DocumentID, JournalID) VALUES (900001, %1, 1, 0);"
                               "INSERT INTO Movements (EntryID, AccountID, Amount, Text, TaxID) VALUES (900001, "
                               "(SELECT ID FROM Accounts WHERE Code = '3200'), -1000, 'Test', "
                               "(SELECT ID FROM Taxes WHERE Code = 'UN81'));")
                    .arg(value::Date::fromYmd(2026, 5, 15).serial()));
    }
    vat->Compute(from, to);
    // fromUnits(1000 * Scale) is 1000 in whole currency, the amount just booked.
    EXPECT_EQ(sales(), before + Currency::fromUnits(1000 * Currency::Scale));
}

// A year made by "new database" has the lines of the return and the history of its tax codes.
class NewDatabaseVatTest : public AddinEnvironment { };

TEST_F(NewDatabaseVatTest, ANewDatabaseHasTheLinesOfTheReturnAndTheHistoryOfItsCodes)
{
    // The new year file is built in the fixture's folder, and makeHandler then opens it as the
    // current books.
    const QString path = folder.filePath("Neu 2027.tdb5f");
    suite::FinanceFileBuilder::createNew(path, "Neu AG", 2027, "tester");
    makeHandler(path);
    ASSERT_TRUE(handler->DatabaseIsOpenFinance());
    suiteUi.answer("VatDialog",
        {{"DateFrom", "01.01.2027"}, {"DateTo", "31.12.2027"}, {"WithResult", false}, {"WithConfig", false}});
    command("F_ViewVat");
    const auto report = lastView<views::TFViewVat2Report>();
    ASSERT_NE(report, nullptr);
    // The report of the new year has the same row count as the 2026 one; its reduced-rate row
    // shows 0.026.
    EXPECT_EQ(report->mlRowCount() + 1, 16);
    EXPECT_EQ(cellText(report->Sheet(), 9, 1), "301 Leistungen zum Normalsatz");
    EXPECT_EQ(value::CDbl(report->Sheet()->Cells(10, 4).Value()), 0.026);

    // The tax code list of the new year shows the normal-rate caption in row 4 and a rate of 8.1
    // in row 5.
    command("F_ViewTaxes");
    const auto taxes = lastView<views::TFViewTaxes>();
    ASSERT_NE(taxes, nullptr);
    EXPECT_EQ(cellText(taxes->Sheet(), 4, 7), "Umsatz Normalsatz 8.1%");
    EXPECT_EQ(value::CDbl(taxes->Sheet()->Cells(5, 3).Value()), 8.1);
}

TEST_F(VatTest, BoxNumbersMoveUpFrom2018)
{
    // Each case pairs a line code with the expected box number and caption. 300 becomes 301, 301
    // becomes 302 and 381 becomes 382; 200 and 302 stay as they are. A code without a numeric
    // suffix yields 0.
    const struct {
        const char* code;
        long number;
        const char* caption;
    } cases[] = {{"MWST2_200", 200, "200 X"}, {"MWST2_300", 301, "301 X"}, {"MWST2_301", 302, "302 X"},
        {"MWST2_381", 382, "382 X"}, {"MWST2_302", 302, "302 X"}, {"MWST2_5", 5, "005 X"}, {"MWST2_1234", 1234, "234 X"},
        {"MWST2", 0, "000 X"}, {"MWST2_abc", 0, "000 X"}};
    for (const auto& c : cases) {
        EXPECT_EQ(views::VatCodeNumber(QString::fromLatin1(c.code)), c.number) << c.code;
        // The caption always has three digits: 5 is padded to "005", and 1234 keeps its last three
        // as "234" even though its number stays 1234.
        EXPECT_EQ(views::VatLineCaption(QString::fromLatin1(c.code), "X"), QString::fromLatin1(c.caption)) << c.code;
    }
}

} // namespace

namespace {

TEST_F(VatTest, TheTaxCodesListEachHistoryRecordWithTheAccountsThatCarryTheCode)
{
    command("F_ViewTaxes");
    const auto view = lastView<views::TFViewTaxes>();
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), "Steuersätze");
    EXPECT_EQ(cellText(sheet, 2, 1), "Steuersätze");

    suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
    // One result row per history record of a code, in the sheet's order, with the number of
    // accounts that have that code as their default tax.
    auto taxes = db.prepare("SELECT t.ID, t.Code, h.Description, (SELECT COUNT(*) FROM Accounts a WHERE a.DefaultTaxID = t.ID), "
                            "h.HistoryRate FROM Taxes t JOIN TaxHistories h ON h.TaxID = t.ID ORDER BY t.Code, h.ID");
    // Blocks start at row 4. Each has a bold header, the tax account row, one row per carrying
    // account and a bold closing row. With one carrying account, a block at row 4 closes at 7 and
    // the next one starts at 8.
    int row = 4;
    int blocks = 0;
    while (taxes.step()) {
        const QString code = taxes.text(1);
        const int carrying = suite::stored::longAt(taxes, 3);
        SCOPED_TRACE(code.toStdString());
        // Column 1 of the header row holds the tax's ID, and column 2 its code.
        EXPECT_EQ(value::CLng(sheet->Cells(row, 1).Value()), suite::stored::longAt(taxes, 0));
        EXPECT_EQ(cellText(sheet, row, 2), code);
        EXPECT_TRUE(sheet->Rows(row).Font().Bold().boolValue());
        EXPECT_TRUE(sheet->Cells(row + 1, 4).Value().isString()); // the tax account's code, as text
        const int closing = row + 2 + carrying;
        EXPECT_TRUE(sheet->Rows(closing).Font().Bold().boolValue());
        // The closing row carries the history record's description in column 7.
        EXPECT_EQ(cellText(sheet, closing, 7), taxes.text(2));
        // Each block shows its own record's rate (7.7 until 2023), on the tax account and the closing line.
        EXPECT_EQ(value::CDbl(sheet->Cells(row + 1, 3).Value()), taxes.real(4));
        EXPECT_EQ(value::CDbl(sheet->Cells(closing, 3).Value()), taxes.real(4));
        // Row+2 is the first carrying account when there is one, at outline level 2. Otherwise it
        // is the closing row itself, at level 1.
        EXPECT_EQ(value::CLng(sheet->Rows(row + 2).OutlineLevel()), carrying ? 2 : 1);
        row = closing + 1;
        ++blocks;
    }
    EXPECT_EQ(blocks, 8); // four codes, each with two records
    EXPECT_EQ(value::CDbl(sheet->Cells(5, 3).Value()), 7.7); // "Umsatz Normalsatz 8.1% (bis 2023)"
    // dataRows counts every row written from row 4 through the last closing row.
    EXPECT_EQ(view->dataRows(), row - 4);
    EXPECT_EQ(cellText(sheet, 6, 7), "Handelserlöse");
    EXPECT_EQ(cellText(sheet, 6, 6), "frei");
    EXPECT_EQ(cellText(sheet, 5, 6), "netto");
}

} // namespace
