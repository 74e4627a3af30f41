#include "views/billing/TBViewFields.h"

#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "platform/EventPump.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/ExportFieldList.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr long FirstRow = 6;

} // namespace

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
    const QStringList captions {QStringLiteral("Nr"),
        ExportFields ? QStringLiteral("feldname") : QStringLiteral("Seriendruckfeld"),
        ExportFields ? QString() : QStringLiteral("(dBase3)"), QStringLiteral("Herkunft"),
        QStringLiteral("Beschreibung")};
    const double widths[] = {6, 16, 16, 24, 56};
    for (int c = 0; c < 5; ++c) {
        sheet->Cells(4, c + 1).setValue(captions[c]);
        sheet->Columns(c + 1).setColumnWidth(widths[c]);
    }
    sheet->Range(QStringLiteral("A4")).setHorizontalAlignment(xl::xlCenter);
    sheet->PageSetup().setOrientation(xl::xlLandscape);
    foundation::RangeFrame(sheet->Range(QStringLiteral("A4:E4")));
    try {
        const long written = writeRows();
        sheet->Cells(int(FirstRow + written + 1), Field).setValue(QStringLiteral("*** Ende der Liste ***"));
    } catch (...) {
        TellWriterError();
    }
    platform::eventPump().processEvents();
    sheet->Range(QStringLiteral("A1")).Select();
}

long TBViewFields::writeRows()
{
    long written = 0;
    core::ReportRows out(Sheet(), FirstRow, written);
    out.SetColumnStyle(Number, Number, {.horizontalAlignment = xl::xlCenter});
    const auto merge = ExportFields ? nullptr : Billing().MergeFields();
    const int m = ExportFields ? suite::ExportFieldList::Count() : merge->Count();
    for (int i = 1; i <= m && out.NextRow(); ++i) {
        out.Set(Number, i);
        if (ExportFields) {
            // Origin and description around the first ": "; a text without one is all origin.
            const QStringList parts = suite::ExportFieldList::Info(i).split(QStringLiteral(": "));
            out.SetEntry(Field, suite::ExportFieldList::Name(i));
            out.SetEntry(Origin, parts.value(0));
            if (parts.size() > 1)
                out.SetEntry(Description, parts.value(1));
        } else {
            const value::Variant index(i);
            out.SetEntry(Field, merge->FieldName(index));
            out.SetFormulaR1C1(DBaseName, QStringLiteral("=Upper(RC[-1])"));
            out.SetEntry(Origin, merge->FieldOrigin(index));
            out.SetEntry(Description, merge->FieldDescription(index));
        }
    }
    out.Flush();
    return written;
}

} // namespace views
