#include "views/billing/TBViewFields.h"

#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "platform/EventPump.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/modules/BillingModule.h"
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
    setSheet(foundation::ReportSheetNew(Topic(), QString(), QStringLiteral("$1:$5")));
    const auto sheet = Sheet();
    if (!sheet)
        return;
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("A1")));
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("A2")),
        ExportFields ? QStringLiteral("Exportierte Felder")
                     : QStringLiteral("Rechnungsläufe: Exportierte Felder für Serienbriefe"));
    const QStringList captions {QStringLiteral("Nr"), ExportFields ? QStringLiteral("feldname") : QStringLiteral("Seriendruckfeld"),
        ExportFields ? QString() : QStringLiteral("(dBase3)"), QStringLiteral("Herkunft"), QStringLiteral("Beschreibung")};
    const double widths[] = {6, 16, 16, 24, 56};
    for (int c = 0; c < 5; ++c) {
        sheet->Cells(4, c + 1).setValue(captions[c]);
        sheet->Columns(c + 1).setColumnWidth(widths[c]);
    }
    sheet->Range(QStringLiteral("A4")).setHorizontalAlignment(xl::xlCenter);
    sheet->PageSetup().setOrientation(xl::xlLandscape);
    foundation::RangeFrame(sheet->Range(QStringLiteral("A4:E4")));
    long r = 5;
    try {
        // The export fields belong to the time-and-fee module's project editor.
        if (ExportFields)
            throw value::Error(value::err::MethodNotSupported, QStringLiteral("Die Exportfelder sind noch nicht verfügbar."));
        const auto fields = Billing().MergeFields();
        const int m = fields->Count();
        for (int i = 1; i <= m; ++i) {
            ++r;
            const value::Variant index(i);
            sheet->Cells(int(r), 1).setValue(i);
            sheet->Cells(int(r), 1).setHorizontalAlignment(xl::xlCenter);
            sheet->Cells(int(r), 2).setValue(fields->FieldName(index));
            sheet->Cells(int(r), 3).setFormulaR1C1(QStringLiteral("=Upper(RC[-1])"));
            sheet->Cells(int(r), 4).setValue(fields->FieldOrigin(index));
            sheet->Cells(int(r), 5).setValue(fields->FieldDescription(index));
        }
        r += 2;
        sheet->Cells(int(r), 2).setValue(QStringLiteral("*** Ende der Liste ***"));
    } catch (...) {
        TellWriterError();
    }
    platform::eventPump().processEvents();
    sheet->Range(QStringLiteral("A1")).Select();
}

} // namespace views
