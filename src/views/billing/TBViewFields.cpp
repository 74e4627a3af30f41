#include "views/billing/TBViewFields.h"

#include "core/ErrorTraps.h"
#include "core/Globals.h"
#include "core/Required.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/ProjectEditor.h"
#include "value/Error.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

void TBViewFields::Populate()
{
    foundation::ScreenOff();
    PopulateForward();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TBViewFields::PopulateForward()
{
    if (!ExportFields)
        throw value::Error(
            value::err::MethodNotSupported, QStringLiteral("Befehl noch nicht verfügbar: B_RunsWordFields"));
    core::ErrorsIgnored([&] {
        setSheet(foundation::ReportSheetNew(
            ExportFields ? QStringLiteral("Exportfelder") : QStringLiteral("Seriendruckfelder"), QString(),
            QStringLiteral("$1:$5")));
    });
    const auto sheet = Sheet();
    if (!sheet)
        return;
    core::ErrorsIgnored([&] {
        foundation::ClientTitleWrite(sheet->Range(QStringLiteral("A1")));
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("A2")),
            ExportFields ? QStringLiteral("Exportierte Felder")
                         : QStringLiteral("Rechnungsläufe: Exportierte Felder für Serienbriefe"));
        const QStringList captions {QStringLiteral("Nr"),
            ExportFields ? QStringLiteral("feldname") : QStringLiteral("Seriendruckfeld"),
            ExportFields ? QString() : QStringLiteral("(dBase3)"), QStringLiteral("Herkunft"),
            QStringLiteral("Beschreibung")};
        const double widths[] = {6, 16, 16, 24, 56};
        for (int column = 1; column <= 5; ++column) {
            sheet->Cells(4, column).setValue(captions[column - 1]);
            sheet->Columns(column).setColumnWidth(widths[column - 1]);
        }
        sheet->Cells(4, 1).setHorizontalAlignment(xl::xlCenter);
        sheet->PageSetup().setOrientation(xl::xlLandscape);
        foundation::RangeFrame(sheet->Range(QStringLiteral("A4:E4")));
    });
    int row = 5;
    const auto& editor = core::Required(core::Required(core::goReportingModule).ProjectEditor());
    for (int i = 1; i <= editor.ExportFieldCount(); ++i) {
        ++row;
        sheet->Cells(row, 1).setValue(i);
        sheet->Cells(row, 1).setHorizontalAlignment(xl::xlCenter);
        sheet->Cells(row, 2).setValue(editor.ExportFieldName(i));
        const QStringList parts = editor.ExportFieldInfo(i).split(QStringLiteral(": "));
        sheet->Cells(row, 4).setValue(parts.value(0));
        sheet->Cells(row, 5).setValue(parts.value(1));
    }
    sheet->Cells(row + 2, 2).setValue(QStringLiteral("*** Ende der Liste ***"));
    platform::eventPump().processEvents();
    sheet->Range(QStringLiteral("A1")).Select();
}

} // namespace views
