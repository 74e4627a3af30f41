/*
 * Builds one report worksheet step by step. ReportSheetNew picks the template path, then inserts
 * the sheet through templateSheetInsert or blankSheetInsert and names it with sheetNameSet. It
 * then writes print titles, the page texts and pictures of PageTexts, and finally the orientation.
 * Almost every later step runs inside value::ErrorsIgnored, so one failure leaves the rest to run.
 * Each header and footer text is checked against the workbook limit before it is written. A text
 * that would exceed the limit is skipped and reported through tooLongTell, whose static record
 * remembers, per print-settings object, which texts were already told.
 */
#include "foundation/ReportSheet.h"

#include "foundation/AddInSlots.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
#include "foundation/SuiteTrace.h"
#include "foundation/TextFunctions.h"
#include "foundation/Wait.h"
#include "foundation/WorkbookTags.h"
#include "suite/interface/PrintSettings.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/interface/TemplateStore.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QSet>
#include <iterator>

namespace foundation {

using value::Variant;

namespace {

// The spreadsheet's limit for a sheet name.
constexpr int MaxNameLength = 31;
// Leaves room for a numbered suffix: 26 characters plus " (9)" is 30.
constexpr int NumberedNameLength = 26;
// Ten tries in all: the cleaned name, then " (1)" to " (9)".
constexpr int MaxNameAttempts = 10;
// A column 10 wide becomes 14 with WidenFactor.
constexpr int WidenedColumns = 30;
constexpr double WidenFactor = 1.4;

// A sheet added before the active sheet of the active workbook, as the application's Sheets.Add
// does it: Error 1004 when no workbook is open.
std::shared_ptr<xl::Worksheet> sheetsAdd(const Variant& type = Variant::missing())
{
    const std::shared_ptr<xl::Workbook> workbook = value::Required(goXLApp).ActiveWorkbook();
    // Raises the same 1004 that a failed Sheets.Add gives, so templateSheetInsert treats "no
    // workbook" and "insertion refused" alike.
    if (!workbook)
        throw value::Error(value::err::ApplicationDefined);
    // The fourth argument is the template path, or missing for a plain worksheet.
    return workbook->Sheets().Add({}, {}, 1, type);
}

// The template sheet, with one retry in a new untagged workbook after Error 1004; null when none.
std::shared_ptr<xl::Worksheet> templateSheetInsert(const QString& path)
{
    std::shared_ptr<xl::Worksheet> sheet;
    int error = 0;
    try {
        sheet = sheetsAdd(path);
    } catch (const value::Error& e) {
        // Only the number is kept, so the retry can run outside the catch.
        error = e.number();
    }
    Wait();
    // Only 1004 leads to the retry. Any other error returns null at once, which makes the caller
    // ask about a blank sheet.
    if (error == value::err::ApplicationDefined) {
        // Both retry steps swallow their errors; a failed second add leaves the sheet null.
        value::ErrorsIgnored([] { WorkbookAdd(false); });
        value::ErrorsIgnored([&] { sheet = sheetsAdd(path); });
        Wait();
    }
    return sheet;
}

bool blankSheetWanted(const QString& path)
{
    const QString prompt = QStringLiteral("Nachfolgende Excel Vorlage nicht gefunden!\n") + path
        + QStringLiteral("\n\nMöchten sie ersatzweise die Daten ohne Vorlage\n"
                         "unformatiert in ein leeres Blatt schreiben?");
    // Only Yes counts; No and Cancel both end ReportSheetNew with null.
    return ui::MsgBox(prompt, ui::style::YesNoCancel | ui::style::Critical) == ui::Answer::Yes;
}

std::shared_ptr<xl::Worksheet> blankSheetInsert()
{
    std::shared_ptr<xl::Worksheet> sheet;
    // Each property below has its own ErrorsIgnored call, so one refused property does not stop
    // the others. With no sheet, Required raises inside each call and all are skipped.
    value::ErrorsIgnored([&] { sheet = sheetsAdd(); });
    const auto font = [&] { return value::Required(sheet).Cells().Font(); };
    value::ErrorsIgnored([&] { font().setName(QStringLiteral("Tahoma")); });
    value::ErrorsIgnored([&] { font().setSize(8); });
    value::ErrorsIgnored([&] { font().setStrikethrough(false); });
    value::ErrorsIgnored([&] { font().setSuperscript(false); });
    value::ErrorsIgnored([&] { font().setSubscript(false); });
    value::ErrorsIgnored([&] { font().setOutlineFont(false); });
    value::ErrorsIgnored([&] { font().setShadow(false); });
    value::ErrorsIgnored([&] { font().setUnderline(xl::xlUnderlineStyleNone); });
    value::ErrorsIgnored([&] { font().setColorIndex(xl::xlColorIndexAutomatic); });
    // A report prints one page wide, as many pages tall as it needs.
    value::ErrorsIgnored([&] {
        xl::PageSetup& setup = value::Required(sheet).PageSetup();
        setup.setZoom(false);
        setup.setFitToPagesWide(1);
        setup.setFitToPagesTall(false);
    });
    Wait();
    return sheet;
}

QString sheetNameClean(const QString& name)
{
    QString clean = name;
    // Replaces in place, keeping the length: "Q1/Q2: Ums?" becomes "Q1-Q2  Ums ", which cutAndTrim
    // later trims.
    for (QChar& c : clean) {
        if (c == u'\\' || c == u'/')
            c = u'-';
        else if (c == u'*' || c == u'?' || c == u':' || c == u'[' || c == u']')
            c = u' ';
    }
    return clean;
}

QString cutAndTrim(const QString& name, int length)
{
    // Takes the text from character 1 up to length, then trims, so blanks left at the cut edge are
    // dropped.
    return Trim(StrMidPad(name, 1, length));
}

void sheetNameSet(xl::Worksheet& sheet, const QString& name)
{
    QString base = cutAndTrim(sheetNameClean(name), MaxNameLength);
    QString candidate = base;
    // attempts counts failures, not tries.
    for (int attempts = 0; attempts < MaxNameAttempts;) {
        try {
            sheet.setName(candidate);
            return;
        } catch (const value::Error& e) {
            // Any error other than 1004 ends the search, and the sheet keeps its current name.
            if (e.number() != value::err::ApplicationDefined)
                return;
        }
        // The base is shortened once, on the first failure, so every numbered candidate fits
        // within the limit.
        if (++attempts == 1)
            base = cutAndTrim(base, NumberedNameLength);
        // For example, "Kontoauszug" taken gives "Kontoauszug (1)", then "Kontoauszug (2)".
        candidate = base + " (" + QString::number(attempts) + ")";
    }
}

// A header or footer text of the print settings and the page-setup property it fills, in the order
// they are written: the footers, then the headers.
struct PageText {
    const char* setting;
    // Captureless lambdas convert to these function pointers, so the whole table is a constant
    // array.
    QString (*read)(const suite::PrintSettings&);
    void (*write)(xl::PageSetup&, const QString&);
};
const PageText PageTexts[] = {
    {"LeftFooter", [](const suite::PrintSettings& s) { return s.LeftFooter(); },
        [](xl::PageSetup& p, const QString& t) { p.setLeftFooter(t); }},
    {"CenterFooter", [](const suite::PrintSettings& s) { return s.CenterFooter(); },
        [](xl::PageSetup& p, const QString& t) { p.setCenterFooter(t); }},
    {"RightFooter", [](const suite::PrintSettings& s) { return s.RightFooter(); },
        [](xl::PageSetup& p, const QString& t) { p.setRightFooter(t); }},
    {"LeftHeader", [](const suite::PrintSettings& s) { return s.LeftHeader(); },
        [](xl::PageSetup& p, const QString& t) { p.setLeftHeader(t); }},
    {"CenterHeader", [](const suite::PrintSettings& s) { return s.CenterHeader(); },
        [](xl::PageSetup& p, const QString& t) { p.setCenterHeader(t); }},
    {"RightHeader", [](const suite::PrintSettings& s) { return s.RightHeader(); },
        [](xl::PageSetup& p, const QString& t) { p.setRightHeader(t); }},
};
// Indices 0 to 2 of PageTexts are footers and 3 to 5 headers. Within each group, index % 3 selects
// left, center or right.
constexpr int FirstHeader = 3;

// The length the header (or footer) of the page setup would have with the text at that place.
int lengthWith(const xl::PageSetup& setup, int index, const QString& text)
{
    // Only the place of index gets the new text. Places already written in this pass count with
    // their new texts, later ones with the template's. Writing CenterFooter (index 1) measures the
    // LeftFooter just set, the new center text, and the template's RightFooter.
    const bool header = index >= FirstHeader;
    QString sections[3] = {header ? setup.LeftHeader() : setup.LeftFooter(),
        header ? setup.CenterHeader() : setup.CenterFooter(), header ? setup.RightHeader() : setup.RightFooter()};
    sections[index % FirstHeader] = text;
    return xl::PageSetup::headerFooterLength(sections[0], sections[1], sections[2]);
}

// The texts too long for a workbook that were told, for the print settings they were read from:
// every report leaves such a text out, but the user hears of it once.
struct ToldTexts {
    // A weak reference, so the record never keeps the settings alive; a new or freed settings
    // object starts an empty set.
    std::weak_ptr<const suite::PrintSettings> settings;
    QSet<QString> texts;
};

void tooLongTell(const std::shared_ptr<const suite::PrintSettings>& settings, int index, const QString& text,
    int length)
{
    static ToldTexts told;
    // A different settings object drops the set, so the same text is told again for new settings.
    if (told.settings.lock() != settings)
        told = {settings, {}};
    const QString setting = QString::fromLatin1(PageTexts[index].setting);
    // The key joins setting and text, so one text too long in two places is told once for each
    // place.
    const QString key = setting + u'\n' + text;
    if (told.texts.contains(key))
        return;
    told.texts.insert(key);
    const QString message
        = QStringLiteral("Die Einstellung PrintSettings\\%1 ist zu lang: die %2 hätte %3 Zeichen, eine Arbeitsmappe "
                         "fasst höchstens %4. Sie wird in den Berichten weggelassen.")
              .arg(setting, index < FirstHeader ? QStringLiteral("Fusszeile") : QStringLiteral("Kopfzeile"))
              .arg(length)
              .arg(xl::PageSetup::MaxHeaderFooterLength);
    // Written to the trace and the status bar instead of a message box, so report creation goes on
    // uninterrupted.
    SuiteTrace(QStringLiteral("Handler"), QStringLiteral("ReportSheetNew"), message);
    value::ErrorsIgnored([&] { value::Required(goXLApp).setStatusBar(message); });
}

void pageSettingsApply(xl::PageSetup& setup, const std::shared_ptr<const suite::PrintSettings>& settings)
{
    // Footers are written before headers, in table order. A skipped text leaves the template's
    // text in that place.
    for (int i = 0; i < int(std::size(PageTexts)); ++i) {
        value::ErrorsIgnored([&] {
            const QString text = PageTexts[i].read(*settings);
            const int length = lengthWith(setup, i, text);
            if (length > xl::PageSetup::MaxHeaderFooterLength)
                tooLongTell(settings, i, text, length);
            else
                PageTexts[i].write(setup, text);
        });
    }
    // FilePathResolve gives "" for a file that does not exist, and that "" is what gets written.
    // Its error for a bare name without an open database is swallowed.
    value::ErrorsIgnored([&] { setup.LeftFooterPicture().setFilename(FilePathResolve(settings->LeftFooterPicture())); });
    value::ErrorsIgnored(
        [&] { setup.CenterFooterPicture().setFilename(FilePathResolve(settings->CenterFooterPicture())); });
    value::ErrorsIgnored(
        [&] { setup.RightFooterPicture().setFilename(FilePathResolve(settings->RightFooterPicture())); });
    value::ErrorsIgnored([&] { setup.LeftHeaderPicture().setFilename(FilePathResolve(settings->LeftHeaderPicture())); });
    value::ErrorsIgnored(
        [&] { setup.CenterHeaderPicture().setFilename(FilePathResolve(settings->CenterHeaderPicture())); });
    value::ErrorsIgnored(
        [&] { setup.RightHeaderPicture().setFilename(FilePathResolve(settings->RightHeaderPicture())); });
}

void landscapeWiden(xl::Worksheet& sheet)
{
    // Set outside ErrorsIgnored: a failure here ends the widening, and the caller's ErrorsIgnored
    // swallows it.
    sheet.PageSetup().setOrientation(xl::xlLandscape);
    for (int column = 1; column <= WidenedColumns; ++column) {
        const xl::Range columns = sheet.Columns(column);
        // Each column is scaled from its own width: widths 10 and 20 become 14 and 28.
        value::ErrorsIgnored([&] { columns.setColumnWidth(value::CDbl(columns.ColumnWidth()) * WidenFactor); });
        value::ErrorsIgnored([&] { columns.Font().setSize(10); });
    }
}

} // namespace

std::shared_ptr<xl::Worksheet> ReportSheetNew(const QString& SheetName, const QString& TemplateKey,
    const Variant& PrintTitleRows, const Variant& PrintTitleColumns, const Variant& KeepOrientation)
{
    ScreenOff();
    // An empty key skips the template store, so no suite interface is needed for a blank sheet.
    const QString path = TemplateKey.isEmpty()
        ? QString()
        : value::Required(value::Required(goSuiteInterface).Templates()).TemplatePath(TemplateKey);

    std::shared_ptr<xl::Worksheet> sheet;
    if (!path.isEmpty()) {
        sheet = templateSheetInsert(path);
        // A template that could not be inserted leads to the question; a declined question
        // restores the screen before returning null.
        if (!sheet && !blankSheetWanted(path)) {
            ScreenOn();
            return nullptr;
        }
    }
    // Reached with no template key, or after the user answered Yes.
    if (!sheet)
        sheet = blankSheetInsert();
    if (!sheet) {
        // Not even a blank sheet (no workbook open): nothing to write into.
        ScreenOn();
        return nullptr;
    }

    sheetNameSet(*sheet, SheetName);
    // Hide rows 1 to 20, turn the screen on and off, then show the rows again. Each step swallows
    // its failure, and the screen ends frozen as the caller expects.
    value::ErrorsIgnored([&] { sheet->Rows(QStringLiteral("1:20")).setHidden(true); });
    value::ErrorsIgnored([] { ScreenOn(); });
    value::ErrorsIgnored([] { ScreenOff(); });
    value::ErrorsIgnored([&] { sheet->Rows(QStringLiteral("1:20")).setHidden(false); });

    xl::PageSetup& setup = sheet->PageSetup();
    value::ErrorsIgnored([&] {
        // A template that already defines print titles keeps them; only an empty setting is
        // filled.
        if (!PrintTitleRows.isMissing() && setup.PrintTitleRows().isEmpty())
            setup.setPrintTitleRows(value::CStr(PrintTitleRows));
    });
    value::ErrorsIgnored([&] {
        if (!PrintTitleColumns.isMissing() && setup.PrintTitleColumns().isEmpty())
            setup.setPrintTitleColumns(value::CStr(PrintTitleColumns));
    });

    bool landscape = true;
    // If KeepOrientation fails to convert, landscape stays true.
    value::ErrorsIgnored([&] { landscape = KeepOrientation.isMissing() || !value::CBool(KeepOrientation); });
    std::shared_ptr<suite::PrintSettings> settings;
    value::ErrorsIgnored([&] { settings = value::Required(goSuiteInterface).PrintSettings(); });
    // PrintSettings.Landscape is consulted only when KeepOrientation does not keep the
    // orientation. Without settings, Required raises here and landscape stays true.
    value::ErrorsIgnored([&] {
        if (landscape)
            landscape = value::Required(settings).Landscape();
    });
    // Without settings, no page texts or pictures are applied.
    if (settings)
        pageSettingsApply(setup, settings);
    value::ErrorsIgnored([&] {
        // Only a sheet still in portrait is turned and widened; a template already in landscape
        // keeps its widths.
        if (landscape && setup.Orientation() == xl::xlPortrait)
            landscapeWiden(*sheet);
    });
    return sheet;
}

} // namespace foundation
