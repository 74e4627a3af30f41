#include "foundation/ReportSheet.h"

#include "core/ErrorTraps.h"
#include "core/Globals.h"
#include "core/Handler.h"
#include "core/Required.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
#include "foundation/TextFunctions.h"
#include "foundation/Wait.h"
#include "suite/interface/PrintSettings.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/interface/TemplateStore.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace foundation {

using value::Variant;

namespace {

constexpr int MaxNameLength = 31;
constexpr int NumberedNameLength = 26;
constexpr int MaxNameAttempts = 10;
constexpr int WidenedColumns = 30;
constexpr double WidenFactor = 1.4;

// A sheet added before the active sheet of the active workbook, as the application's Sheets.Add
// does it: Error 1004 when no workbook is open.
std::shared_ptr<xl::Worksheet> sheetsAdd(const Variant& type = Variant::missing())
{
    const std::shared_ptr<xl::Workbook> workbook = core::Required(core::goXLApp).ActiveWorkbook();
    if (!workbook)
        throw value::Error(value::err::ApplicationDefined);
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
        error = e.number();
    }
    Wait();
    if (error == value::err::ApplicationDefined) {
        core::ErrorsIgnored([] { core::Required(core::goHandler).WorkBooksAdd(false); });
        core::ErrorsIgnored([&] { sheet = sheetsAdd(path); });
        Wait();
    }
    return sheet;
}

bool blankSheetWanted(const QString& path)
{
    const QString prompt = QStringLiteral("Nachfolgende Excel Vorlage nicht gefunden!\n") + path
        + QStringLiteral("\n\nMöchten sie ersatzweise die Daten ohne Vorlage\n"
                         "unformatiert in ein leeres Blatt schreiben?");
    return ui::MsgBox(prompt, ui::style::YesNoCancel | ui::style::Critical) == ui::Answer::Yes;
}

std::shared_ptr<xl::Worksheet> blankSheetInsert()
{
    std::shared_ptr<xl::Worksheet> sheet;
    core::ErrorsIgnored([&] { sheet = sheetsAdd(); });
    const auto font = [&] { return core::Required(sheet).Cells().Font(); };
    core::ErrorsIgnored([&] { font().setName(QStringLiteral("Tahoma")); });
    core::ErrorsIgnored([&] { font().setSize(8); });
    core::ErrorsIgnored([&] { font().setStrikethrough(false); });
    core::ErrorsIgnored([&] { font().setSuperscript(false); });
    core::ErrorsIgnored([&] { font().setSubscript(false); });
    core::ErrorsIgnored([&] { font().setOutlineFont(false); });
    core::ErrorsIgnored([&] { font().setShadow(false); });
    core::ErrorsIgnored([&] { font().setUnderline(xl::xlUnderlineStyleNone); });
    core::ErrorsIgnored([&] { font().setColorIndex(xl::xlColorIndexAutomatic); });
    Wait();
    return sheet;
}

QString sheetNameClean(const QString& name)
{
    QString clean = name;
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
    return Trim(StrMidPad(name, 1, length));
}

void sheetNameSet(xl::Worksheet& sheet, const QString& name)
{
    QString base = cutAndTrim(sheetNameClean(name), MaxNameLength);
    QString candidate = base;
    for (int attempts = 0; attempts < MaxNameAttempts;) {
        try {
            sheet.setName(candidate);
            return;
        } catch (const value::Error& e) {
            if (e.number() != value::err::ApplicationDefined)
                return;
        }
        if (++attempts == 1)
            base = cutAndTrim(base, NumberedNameLength);
        candidate = base + " (" + QString::number(attempts) + ")";
    }
}

void pageSettingsApply(xl::PageSetup& setup, const suite::PrintSettings& settings)
{
    core::ErrorsIgnored([&] { setup.setLeftFooter(settings.LeftFooter()); });
    core::ErrorsIgnored([&] { setup.setCenterFooter(settings.CenterFooter()); });
    core::ErrorsIgnored([&] { setup.setRightFooter(settings.RightFooter()); });
    core::ErrorsIgnored([&] { setup.setLeftHeader(settings.LeftHeader()); });
    core::ErrorsIgnored([&] { setup.setCenterHeader(settings.CenterHeader()); });
    core::ErrorsIgnored([&] { setup.setRightHeader(settings.RightHeader()); });
    core::ErrorsIgnored([&] { setup.LeftFooterPicture().setFilename(FilePathResolve(settings.LeftFooterPicture())); });
    core::ErrorsIgnored(
        [&] { setup.CenterFooterPicture().setFilename(FilePathResolve(settings.CenterFooterPicture())); });
    core::ErrorsIgnored(
        [&] { setup.RightFooterPicture().setFilename(FilePathResolve(settings.RightFooterPicture())); });
    core::ErrorsIgnored([&] { setup.LeftHeaderPicture().setFilename(FilePathResolve(settings.LeftHeaderPicture())); });
    core::ErrorsIgnored(
        [&] { setup.CenterHeaderPicture().setFilename(FilePathResolve(settings.CenterHeaderPicture())); });
    core::ErrorsIgnored(
        [&] { setup.RightHeaderPicture().setFilename(FilePathResolve(settings.RightHeaderPicture())); });
}

void landscapeWiden(xl::Worksheet& sheet)
{
    sheet.PageSetup().setOrientation(xl::xlLandscape);
    for (int column = 1; column <= WidenedColumns; ++column) {
        const xl::Range columns = sheet.Columns(column);
        core::ErrorsIgnored([&] { columns.setColumnWidth(value::CDbl(columns.ColumnWidth()) * WidenFactor); });
        core::ErrorsIgnored([&] { columns.Font().setSize(10); });
    }
}

} // namespace

std::shared_ptr<xl::Worksheet> ReportSheetNew(const QString& SheetName, const QString& TemplateKey,
    const Variant& PrintTitleRows, const Variant& PrintTitleColumns, const Variant& KeepOrientation)
{
    ScreenOff();
    const QString path = TemplateKey.isEmpty()
        ? QString()
        : core::Required(core::Required(core::goSuiteInterface).Templates()).TemplatePath(TemplateKey);

    std::shared_ptr<xl::Worksheet> sheet;
    if (!path.isEmpty()) {
        sheet = templateSheetInsert(path);
        if (!sheet && !blankSheetWanted(path)) {
            ScreenOn();
            return nullptr;
        }
    }
    if (!sheet)
        sheet = blankSheetInsert();
    if (!sheet) {
        // Not even a blank sheet (no workbook open): nothing to write into.
        ScreenOn();
        return nullptr;
    }

    sheetNameSet(*sheet, SheetName);
    core::ErrorsIgnored([&] { sheet->Rows(QStringLiteral("1:20")).setHidden(true); });
    core::ErrorsIgnored([] { ScreenOn(); });
    core::ErrorsIgnored([] { ScreenOff(); });
    core::ErrorsIgnored([&] { sheet->Rows(QStringLiteral("1:20")).setHidden(false); });

    xl::PageSetup& setup = sheet->PageSetup();
    core::ErrorsIgnored([&] {
        if (!PrintTitleRows.isMissing() && setup.PrintTitleRows().isEmpty())
            setup.setPrintTitleRows(value::CStr(PrintTitleRows));
    });
    core::ErrorsIgnored([&] {
        if (!PrintTitleColumns.isMissing() && setup.PrintTitleColumns().isEmpty())
            setup.setPrintTitleColumns(value::CStr(PrintTitleColumns));
    });

    bool landscape = true;
    core::ErrorsIgnored([&] { landscape = KeepOrientation.isMissing() || !value::CBool(KeepOrientation); });
    std::shared_ptr<suite::PrintSettings> settings;
    core::ErrorsIgnored([&] { settings = core::Required(core::goSuiteInterface).PrintSettings(); });
    core::ErrorsIgnored([&] {
        if (landscape)
            landscape = core::Required(settings).Landscape();
    });
    if (settings)
        pageSettingsApply(setup, *settings);
    core::ErrorsIgnored([&] {
        if (landscape && setup.Orientation() == xl::xlPortrait)
            landscapeWiden(*sheet);
    });
    return sheet;
}

} // namespace foundation
