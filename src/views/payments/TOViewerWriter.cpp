// The sheet writer of TOViewer: the title block, the header and the rows of each report type (see
// TOViewer.h).

#include "views/payments/TOViewer.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "foundation/XLUtils.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/RemitexModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/payments/modRemitex.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <vector>

namespace views {

namespace {

constexpr long FirstRow = 6;
constexpr int ShadeColor = 204 + 255 * 256 + 204 * 65536; // RGB(204, 255, 204)
const QString EndOfList = QStringLiteral("*** Ende der Liste ***");
const QString DateFormat = QStringLiteral("DD.MM.YY");
const QString AmountFormat = QStringLiteral("#,##0.00");

struct ColumnLayout {
    const char* caption;
    double width;
    int alignment; // 0: none
    bool wrap;
};

// The captions of columns B on, by report type.
std::vector<ColumnLayout> layoutOf(long reportType)
{
    switch (reportType) {
    case 1: return {{"Schlüssel", 40, 0, false}, {"Konto", 10, xl::xlLeft, false}, {"Name", 35, 0, true}};
    case 2:
        return {{"Schlüssel", 40, 0, false}, {"Konto", 10, xl::xlLeft, false}, {"Name", 35, 0, true},
            {"Standard-Buchungstext", 35, 0, true}};
    case 3:
        return {{"Status", 10, 0, false}, {"Sender / Empfänger", 37, 0, true}, {"Datum", 8, xl::xlLeft, false},
            {"Betrag", 10, xl::xlRight, false}, {"Konto", 10, xl::xlLeft, false},
            {"Buchungstext / Konto-Name", 50, 0, true}, {"Name laut Datei", 30, 0, true}};
    case 4:
    case 5:
        return {{"Gebucht", 8, 0, false}, {"Datum", 8, xl::xlLeft, false}, {"Sender", 8, xl::xlLeft, false},
            {"Empfänger", 8, xl::xlLeft, false}, {"Betrag", 10, xl::xlRight, false}, {"Buchungstext", 70, 0, true}};
    case 6: return {{"Datum", 12, xl::xlLeft, false}, {"Zeit", 12, xl::xlLeft, false}, {"Bezeichnung", 50, 0, false}};
    default: return {};
    }
}

// Text fields: Null gives an empty cell.
value::Variant textOf(const value::Variant& v)
{
    if (!v.hasValue())
        return value::Variant();
    const QString text = value::CStr(v);
    return text.isEmpty() ? value::Variant() : value::Variant(text);
}

// Dates and amounts: a Null one leaves its cell empty (the rest of the record is listed).
value::Variant dateOf(const value::Variant& v)
{
    return v.hasValue() ? value::Variant(value::CDate(v)) : value::Variant();
}

value::Variant amountOf(const value::Variant& v)
{
    return v.hasValue() ? value::Variant(value::CCur(v)) : value::Variant();
}

void ignoringErrors(const std::function<void()>& step)
{
    value::ErrorsIgnored(step);
}

} // namespace

void TOViewer::PopulateForward()
{
    if (!Sheet()) {
        std::shared_ptr<xl::Worksheet> sheet;
        ignoringErrors(
            [&] { sheet = foundation::ReportSheetNew(ViewerTitle(ReportType), QString(), QStringLiteral("$1:$5")); });
        if (!sheet) {
            platform::eventPump().processEvents();
            return;
        }
        setSheet(sheet);
        WriteHeader();
    }
    WriteRecords();
}

void TOViewer::WriteHeader()
{
    const auto sheet = Sheet();
    const auto range = [&sheet](const QString& address) { return sheet->Range(address); };
    const std::vector<ColumnLayout> columns = layoutOf(ReportType);
    const QString lastColumn = foundation::ColumnName(long(columns.size()) + 1);

    ignoringErrors([&] { foundation::ClientTitleWrite(range(QStringLiteral("B1"))); });
    ignoringErrors([&] { foundation::TitleRowWrite(range(QStringLiteral("B2")), ViewerTitle(ReportType), true); });
    ignoringErrors([&] { range(QStringLiteral("B3")).setValue(Description); });
    if (ReportType == 3) {
        const QStringList blockTexts {Description, QStringLiteral("Legende Status: ") + Glossary};
        for (int i = 0; i < 2; ++i) {
            const int row = 3 + i;
            const xl::Range block = range(QStringLiteral("B%1:G%1").arg(row));
            ignoringErrors([&] { block.Merge(); });
            ignoringErrors([&] { block.setHorizontalAlignment(xl::xlLeft); });
            ignoringErrors([&] { block.setVerticalAlignment(xl::xlTop); });
            ignoringErrors([&] { block.setShrinkToFit(true); });
            ignoringErrors([&] { block.setWrapText(true); });
            ignoringErrors([&] {
                const xl::Range whole = sheet->Rows(row);
                whole.setRowHeight(value::CDbl(whole.RowHeight()) * 2);
            });
            ignoringErrors([&] { range(QStringLiteral("B%1").arg(row)).setValue(blockTexts[i]); });
        }
    }
    ignoringErrors([&] { sheet->PageSetup().setOrientation(xl::xlLandscape); });
    ignoringErrors([&] { range(QStringLiteral("A5")).setValue(QStringLiteral("ID")); });
    ignoringErrors([&] { sheet->Columns(1).setHidden(true); });
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = int(i) + 2;
        const xl::Range whole = sheet->Columns(column);
        ignoringErrors([&] { sheet->Cells(5, column).setValue(QString::fromUtf8(columns[i].caption)); });
        ignoringErrors([&] { whole.setColumnWidth(columns[i].width); });
        if (columns[i].alignment)
            ignoringErrors([&] { whole.setHorizontalAlignment(columns[i].alignment); });
        if (columns[i].wrap || column == 4)
            ignoringErrors([&] { whole.setWrapText(true); });
        if (ReportType == 2 || ReportType == 3)
            ignoringErrors([&] { whole.setVerticalAlignment(xl::xlTop); });
    }
    ignoringErrors([&] { foundation::RangeFrame(range(QStringLiteral("A5:%1%2").arg(lastColumn).arg(5))); });
    if (ReportType == 6)
        ignoringErrors([&] { sheet->PageSetup().setOrientation(xl::xlPortrait); });
}

void TOViewer::WriteRecords()
{
    const auto sheet = Sheet();
    QString failure;
    bool failed = false;
    {
        mbEndWritten = false;
        core::ReportRows rows(sheet, FirstRow, mlRows);
        try {
            switch (ReportType) {
            case 3:
                rows.SetColumnStyle(4, 4, {.numberFormat = DateFormat});
                rows.SetColumnStyle(5, 5, {.numberFormat = AmountFormat});
                rows.ShadeAlternateGroups(1, 8, ShadeColor);
                break;
            case 4:
            case 5: rows.SetColumnStyle(6, 6, {.numberFormat = AmountFormat}); break;
            case 6:
                rows.SetColumnStyle(2, 2, {.numberFormat = DateFormat});
                rows.SetColumnStyle(3, 3, {.numberFormat = QStringLiteral("hh:mm:ss")});
                break;
            default: break;
            }
            auto& database = value::Required(value::Required(core::goRemitexModule).Database());
            const auto result = database.OpenRecordset(Query());
            const auto field
                = [&result](const char* name) { return result->Fields(QString::fromLatin1(name)).Value(); };
            for (; !result->Eof(); result->MoveNext()) {
                if (!rows.NextRow())
                    break;
                const value::Variant id = field("ID");
                rows.Set(1, id);
                switch (ReportType) {
                case 1:
                case 2:
                    rows.Set(2, textOf(field("Key")));
                    rows.Set(3, textOf(field("AccountCode")));
                    rows.Set(4, textOf(field("AccountName")));
                    if (ReportType == 2)
                        rows.Set(5, textOf(field("BookingText")));
                    break;
                case 3:
                    rows.StartGroup();
                    rows.Set(2, textOf(field("Status")));
                    rows.Set(3, textOf(field("SenderKey")));
                    rows.Set(4, dateOf(field("BookDate")));
                    rows.Set(5, amountOf(field("Amount")));
                    rows.Set(6, textOf(field("SenderAccount")));
                    rows.Set(7, textOf(field("BookingText")));
                    if (!rows.NextRow())
                        break;
                    rows.Set(1, id);
                    rows.Set(3, textOf(field("ReceiverKey")));
                    rows.Set(6, textOf(field("ReceiverAccount")));
                    rows.Set(7, textOf(field("ReceiverAccName")));
                    rows.Set(8, textOf(field("ReceiverName")));
                    break;
                case 4:
                case 5: {
                    const value::Variant booked = field("Booked");
                    rows.Set(
                        2, booked.hasValue() && value::CBool(booked) ? QStringLiteral("Ja") : QStringLiteral("Nein"));
                    const value::Variant date = dateOf(field("BookDate"));
                    rows.Set(3, date.hasValue() ? value::Variant(value::CStr(date)) : value::Variant());
                    rows.Set(4, textOf(field("SenderAccount")));
                    rows.Set(5, textOf(field("ReceiverAccount")));
                    rows.Set(6, amountOf(field("Amount")));
                    rows.Set(7, textOf(field("BookingText")));
                    break;
                }
                case 6: {
                    const value::Variant booked = dateOf(field("BookedDate"));
                    rows.Set(2, booked);
                    rows.Set(3, booked);
                    rows.Set(4, textOf(field("Tag")));
                    break;
                }
                default: break;
                }
            }
            result->Close();
            if (!rows.Stopped() && rows.NextRow()) {
                rows.Set(2, EndOfList);
                mbEndWritten = true;
            }
            rows.Flush();
        } catch (...) {
            failure = value::CaughtErrorDescription();
            failed = true;
            value::ErrorsIgnored([&rows] { rows.Flush(); });
        }
    }
    platform::eventPump().processEvents();
    if (failed) {
        ui::MsgBox(failure, ui::style::Critical);
        platform::eventPump().processEvents();
    }
    ignoringErrors([&sheet] { sheet->Range(QStringLiteral("B6")).Select(); });
}

} // namespace views
