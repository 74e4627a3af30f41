#include "foundation/ReportSheet.h"

#include "core/Globals.h"
#include "core/Handler.h"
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

// Runs one step of the factory whose failure is skipped.
template <typename Step> void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const value::Error&) {
    }
}

// An object the factory relies on; Error 91 when it is not there.
template <typename T> std::shared_ptr<T> required(std::shared_ptr<T> object)
{
    if (!object)
        throw value::Error(value::err::ObjectVariableNotSet);
    return object;
}

std::shared_ptr<xl::Application> application()
{
    return required(core::goXLApp);
}

// A sheet added before the active sheet of the active workbook, as the application's Sheets.Add
// does it: Error 1004 when no workbook is open.
std::shared_ptr<xl::Worksheet> sheetsAdd(const Variant& type = Variant::missing())
{
    const std::shared_ptr<xl::Workbook> workbook = application()->ActiveWorkbook();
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
        ignoringErrors([] {
            if (!core::goHandler)
                throw value::Error(value::err::ObjectVariableNotSet);
            core::goHandler->WorkBooksAdd(false);
        });
        ignoringErrors([&] { sheet = sheetsAdd(path); });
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
    ignoringErrors([&] { sheet = sheetsAdd(); });
    const auto font = [&] { return required(sheet)->Cells().Font(); };
    ignoringErrors([&] { font().setName(QStringLiteral("Tahoma")); });
    ignoringErrors([&] { font().setSize(8); });
    ignoringErrors([&] { font().setStrikethrough(false); });
    ignoringErrors([&] { font().setSuperscript(false); });
    ignoringErrors([&] { font().setSubscript(false); });
    ignoringErrors([&] { font().setOutlineFont(false); });
    ignoringErrors([&] { font().setShadow(false); });
    ignoringErrors([&] { font().setUnderline(xl::xlUnderlineStyleNone); });
    ignoringErrors([&] { font().setColorIndex(xl::xlColorIndexAutomatic); });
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
    ignoringErrors([&] { setup.setLeftFooter(settings.LeftFooter()); });
    ignoringErrors([&] { setup.setCenterFooter(settings.CenterFooter()); });
    ignoringErrors([&] { setup.setRightFooter(settings.RightFooter()); });
    ignoringErrors([&] { setup.setLeftHeader(settings.LeftHeader()); });
    ignoringErrors([&] { setup.setCenterHeader(settings.CenterHeader()); });
    ignoringErrors([&] { setup.setRightHeader(settings.RightHeader()); });
    ignoringErrors([&] { setup.LeftFooterPicture().setFilename(FilePathResolve(settings.LeftFooterPicture())); });
    ignoringErrors([&] { setup.CenterFooterPicture().setFilename(FilePathResolve(settings.CenterFooterPicture())); });
    ignoringErrors([&] { setup.RightFooterPicture().setFilename(FilePathResolve(settings.RightFooterPicture())); });
    ignoringErrors([&] { setup.LeftHeaderPicture().setFilename(FilePathResolve(settings.LeftHeaderPicture())); });
    ignoringErrors([&] { setup.CenterHeaderPicture().setFilename(FilePathResolve(settings.CenterHeaderPicture())); });
    ignoringErrors([&] { setup.RightHeaderPicture().setFilename(FilePathResolve(settings.RightHeaderPicture())); });
}

void landscapeWiden(xl::Worksheet& sheet)
{
    sheet.PageSetup().setOrientation(xl::xlLandscape);
    for (int column = 1; column <= WidenedColumns; ++column) {
        const xl::Range columns = sheet.Columns(column);
        ignoringErrors([&] { columns.setColumnWidth(value::CDbl(columns.ColumnWidth()) * WidenFactor); });
        ignoringErrors([&] { columns.Font().setSize(10); });
    }
}

} // namespace

std::shared_ptr<xl::Worksheet> ReportSheetNew(const QString& SheetName, const QString& TemplateKey,
    const Variant& PrintTitleRows, const Variant& PrintTitleColumns, const Variant& KeepOrientation)
{
    ScreenOff();
    const QString path = TemplateKey.isEmpty()
        ? QString()
        : required(required(core::goSuiteInterface)->Templates())->TemplatePath(TemplateKey);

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
    ignoringErrors([&] { sheet->Rows(QStringLiteral("1:20")).setHidden(true); });
    ignoringErrors([] { ScreenOn(); });
    ignoringErrors([] { ScreenOff(); });
    ignoringErrors([&] { sheet->Rows(QStringLiteral("1:20")).setHidden(false); });

    xl::PageSetup& setup = sheet->PageSetup();
    ignoringErrors([&] {
        if (!PrintTitleRows.isMissing() && setup.PrintTitleRows().isEmpty())
            setup.setPrintTitleRows(value::CStr(PrintTitleRows));
    });
    ignoringErrors([&] {
        if (!PrintTitleColumns.isMissing() && setup.PrintTitleColumns().isEmpty())
            setup.setPrintTitleColumns(value::CStr(PrintTitleColumns));
    });

    bool landscape = true;
    ignoringErrors([&] { landscape = KeepOrientation.isMissing() || !value::CBool(KeepOrientation); });
    std::shared_ptr<suite::PrintSettings> settings;
    ignoringErrors([&] { settings = required(required(core::goSuiteInterface)->PrintSettings()); });
    ignoringErrors([&] {
        if (landscape)
            landscape = required(settings)->Landscape();
    });
    if (settings)
        pageSettingsApply(setup, *settings);
    ignoringErrors([&] {
        if (landscape && setup.Orientation() == xl::xlPortrait)
            landscapeWiden(*sheet);
    });
    return sheet;
}

} // namespace foundation
