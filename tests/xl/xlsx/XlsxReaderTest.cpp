// Reading what other spreadsheet programs write (a user edits a template in one): shared texts in
// runs, shared formulas, built-in number formats, theme colours, apostrophe prefixes, print titles
// over rows and columns; and the code tables both directions share.

#include "xl/XlFixture.h"

#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/xlsx/FileSupport.h"
#include "xl/xlsx/XlsxCodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <zip.h>

using namespace xl;
using namespace xltest;
using value::Variant;

namespace {

// Writes a zip archive of the given parts.
bool writeArchive(const QString& path, const std::map<std::string, std::string>& parts)
{
    // Creating with ZIP_TRUNCATE replaces any archive already at the path. libzip reads the
    // buffered contents only when zip_close writes the archive, so the strings of `parts` must
    // stay alive until then; they do, since the map is held by the caller for the whole call.
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (zip_file_add(archive, name.c_str(), source, 0) < 0)
            return false;
    }
    // The archive is written to disk at close, so a failure to write shows up only here.
    return zip_close(archive) == 0;
}

// Namespace declarations as attribute text for splicing after an element name. The first literal
// ends in a space, so the two declarations stay apart once joined.
const char* const Main = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
const char* const Relationships = R"(xmlns="http://schemas.openxmlformats.org/package/2006/relationships")";
// Prefix of relationship types: appending a kind such as "worksheet" or "styles" gives the full
// type.
const char* const Types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::map<std::string, std::string> foreignWorkbook()
{
    using namespace std::string_literals;
    // Relationship ids start at rId7, so the reader must follow the relationships rather than
    // count ids. Style 1 holds built-in date format 14, style 2 has a quote prefix, style 3 uses
    // the bold Tahoma font with built-in format 4, and style 4 uses custom format 164. The fourth
    // row and its cells have no r attributes, so their places come from their order. The footer
    // holds the &L and &R sections and a doubled ampersand.
    return {
        {"_rels/.rels",
            "<Relationships "s + Relationships + "><Relationship Id=\"rId1\" Type=\"" + Types
                + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/_rels/workbook.xml.rels",
            "<Relationships "s + Relationships + "><Relationship Id=\"rId7\" Type=\"" + Types
                + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId8\" Type=\"" + Types
                + "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId9\" Type=\"" + Types
                + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/workbook.xml",
            "<workbook "s + Main
                + "><sheets><sheet name=\"Vorlage\" sheetId=\"1\" r:id=\"rId7\"/></sheets>"
                  "<definedNames><definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">"
                  "Vorlage!$A:$B,Vorlage!$1:$3</definedName></definedNames></workbook>"},
        {"xl/styles.xml",
            "<styleSheet "s + Main
                + "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"&quot;Fr.&quot; #,##0.00\"/></numFmts>"
                  "<fonts count=\"2\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/></font>"
                  "<font><b/><sz val=\"9\"/><color theme=\"4\"/><name val=\"Tahoma\"/></font></fonts>"
                  "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                  "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                  "<cellXfs count=\"5\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                  "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>"
                  "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" quotePrefix=\"1\"/>"
                  "<xf numFmtId=\"4\" fontId=\"1\" fillId=\"0\" borderId=\"0\"><alignment horizontal=\"right\"/></xf>"
                  "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellXfs></styleSheet>"},
        {"xl/sharedStrings.xml",
            "<sst "s + Main
                + " count=\"2\" uniqueCount=\"2\"><si><t>Konto</t></si>"
                  "<si><r><rPr><b/></rPr><t>Gegen</t></r><r><t xml:space=\"preserve\">konto</t>"
                  "</r><rPh><t>x</t></rPh></si></sst>"},
        {"xl/worksheets/sheet1.xml",
            "<worksheet "s + Main
                + "><cols><col min=\"2\" max=\"2\" width=\"20.7109375\" customWidth=\"1\"/></cols><sheetData>"
                  "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"3\"><v>1</v></c></row>"
                  "<row r=\"2\"><c r=\"A2\"><v>10</v></c><c r=\"B2\"><f t=\"shared\" ref=\"B2:B4\" si=\"0\">A2*2</f>"
                  "<v>20</v></c><c r=\"C2\" s=\"1\"><v>45382</v></c>"
                  "<c r=\"D2\" s=\"4\"><v>5</v></c></row>"
                  "<row r=\"3\"><c r=\"A3\"><v>11</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>22</v></c>"
                  "<c r=\"C3\" s=\"2\" t=\"s\"><v>0</v></c></row>"
                  "<row><c><v>12</v></c><c><f t=\"shared\" si=\"0\"/><v>24</v></c><c t=\"e\"><v>#N/A</v></c></row>"
                  "</sheetData><pageMargins left=\"0.5\" right=\"0.5\" top=\"1\" bottom=\"1\" header=\"0.3\" "
                  "footer=\"0.3\"/><headerFooter><oddFooter>&amp;LLinks&amp;&amp;Co&amp;RSeite &amp;P"
                  "</oddFooter></headerFooter></worksheet>"},
    };
}

} // namespace

using XlsxReading = XlFixture;

// The sheet is inserted from the file's path, so it takes its name and content from the file's
// only sheet.
TEST_F(XlsxReading, AFileAsOtherSpreadsheetProgramsWriteIt)
{
    installFileSupport(*app);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Fremd.xltx"));
    ASSERT_TRUE(writeArchive(path, foreignWorkbook()));
    const auto inserted = book->Sheets().Add({}, {}, 1, Variant(path));

    EXPECT_EQ(inserted->Name(), QStringLiteral("Vorlage"));
    EXPECT_EQ(inserted->cellValue(1, 1), Variant("Konto"));
    // The two runs of the second shared string join into one text; the phonetic run "x" is left
    // out.
    EXPECT_EQ(inserted->cellValue(1, 2), Variant("Gegenkonto"));
    // Shared formulas mean the same offsets in every cell of their range.
    EXPECT_EQ(inserted->cellFormula(3, 2), QStringLiteral("=A3*2"));
    // B4 stands in a row without an address, so its row is counted as 4; the shared formula from
    // B2 then shifts two rows to A4.
    EXPECT_EQ(inserted->cellFormula(4, 2), QStringLiteral("=A4*2"));
    // The value is the cached result read from the file, 24, not a recalculation.
    EXPECT_EQ(inserted->cellValue(4, 2), Variant(24.0));
    // The #N/A error text in a t="e" cell reads as error value 2042.
    EXPECT_EQ(inserted->cellValue(4, 3), Variant::errorValue(2042));
    // Built-in number format 14 is a date.
    EXPECT_EQ(inserted->cellValue(2, 3), Variant(value::Date::fromYmd(2024, 3, 31)));
    // C3's style carries quotePrefix, which reads as an apostrophe prefix character.
    EXPECT_EQ(inserted->Range(QStringLiteral("C3")).PrefixCharacter(), QStringLiteral("'"));
    // B1 has style 3: font 1 (bold Tahoma, theme colour 4) and built-in format 4.
    const CellFormat& caption = inserted->cellFormat(1, 2);
    EXPECT_EQ(caption.font.name, QStringLiteral("Tahoma"));
    EXPECT_TRUE(caption.font.bold);
    EXPECT_FALSE(caption.font.colorAutomatic);
    EXPECT_EQ(caption.font.color, 0xBD814F); // the standard theme's first accent
    // Built-in format 4 has no numFmt entry in the file; its code comes from the reader's own
    // table.
    EXPECT_EQ(caption.numberFormat, QStringLiteral("#,##0.00"));
    // Entities in attribute values are replaced.
    EXPECT_EQ(inserted->cellFormat(2, 4).numberFormat, QStringLiteral("\"Fr.\" #,##0.00"));
    EXPECT_EQ(caption.horizontalAlignment, xlRight);
    // A1 has no s attribute, so it takes style 0, whose font colour is theme 1; that reads as
    // automatic.
    EXPECT_TRUE(inserted->cellFormat(1, 1).font.colorAutomatic);
    // The file width 20.7109375 reads as 20 characters, as in the width table of the codes test.
    EXPECT_NEAR(inserted->columnWidth(2), 20, 0.01);

    const PageSetup& setup = inserted->PageSetup();
    // The defined name lists the columns before the rows; each part goes to its own property.
    EXPECT_EQ(setup.PrintTitleRows(), QStringLiteral("$1:$3"));
    EXPECT_EQ(setup.PrintTitleColumns(), QStringLiteral("$A:$B"));
    // Margins are kept in inches in the file: 0.5 inch is 36 points.
    EXPECT_NEAR(setup.LeftMargin(), 36, 1e-9);
    // The doubled ampersand stays doubled in the section text, while the &L and &R codes split the
    // footer into its sections. With no &C section, the center footer is empty.
    EXPECT_EQ(setup.LeftFooter(), QStringLiteral("Links&&Co"));
    EXPECT_EQ(setup.CenterFooter(), QString());
    EXPECT_EQ(setup.RightFooter(), QStringLiteral("Seite &P"));
}

TEST(XlsxCodes, TablesReadBackWhatTheyWrite)
{
    // Every code from 0 to 13 must give a border; only codes below 9 must give back the same code.
    for (int code = 0; code <= 13; ++code) {
        const BorderFormat line = xlsx::borderOfCode(code);
        // Dash-dot kinds have no line style of their own in the object model.
        if (code < 9) {
            EXPECT_EQ(xlsx::borderCode(line), code) << code;
        }
    }
    // xlVertical is checked besides degrees, so vertical text must survive the trip through a file
    // rotation too.
    for (int degrees : {-90, -45, -1, 0, 1, 45, 90, xlVertical})
        EXPECT_EQ(xlsx::orientationOfRotation(xlsx::rotationOfOrientation(degrees)), degrees) << degrees;
    for (int color : {0, 255, 0xBD814F, 0xFFFFFF})
        EXPECT_EQ(xlsx::colorFromRgb(xlsx::rgbFromColor(color)), color) << color;
    // The model keeps red in the lowest byte, so colour 255 becomes file RGB FF0000.
    EXPECT_EQ(xlsx::rgbFromColor(255), 0xFF0000u);
    // The first two hex digits are alpha and are dropped; RGB 0000FF is blue, which the model
    // keeps as 0xFF0000.
    EXPECT_EQ(xlsx::colorFromArgbText(u"FF0000FF"), 0xFF0000);
    // File widths as libxlsxwriter and other programs write them, in characters.
    const std::pair<double, double> widths[] = {{11.42578125, 10.71}, {6.28515625, 5.57}, {0, 0}, {20.7109375, 20}};
    // Each file width maps to a character count, for example 11.42578125 to 10.71; a zero width
    // stays zero.
    for (const auto& [file, characters] : widths)
        EXPECT_NEAR(xlsx::charactersOfFileWidth(file), characters, 1e-9) << file;
}

TEST(XlsxCodes, DateFormatsAreToldFromNumberFormats)
{
    // Day, month, year and hour codes make a date format, but not when quoted, escaped by a
    // backslash or inside a colour bracket. Elapsed hours [h] and a locale prefix such as [$-807]
    // still count as dates, and the E of a scientific format does not.
    const std::pair<const char*, bool> cases[] = {
        {"dd.mm.yyyy", true},
        {"dd/mm/yy", true},
        {"[h]:mm", true},
        {"h:mm AM/PM", true},
        {"mmm-yy", true},
        {"General", false},
        {"#,##0.00", false},
        {"0.0%", false},
        {"@", false},
        {"\"Tage\" 0", false},
        {"#,##0.00 \\d", false},
        {"[Red]#,##0.00", false},
        {"[$-807]dd.mm.yyyy", true},
        {"0.00E+00", false},
        {"#,##0 \"Stk.\"", false},
    };
    for (const auto& [format, isDate] : cases)
        EXPECT_EQ(xlsx::isDateFormat(QString::fromLatin1(format)), isDate) << format;
}
