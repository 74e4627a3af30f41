/*
 * Lists the projects chosen in the reporting module's project selection dialog, optionally
 * grouped. WriteProjects shows the dialog, opens its SQL, creates the sheet on the first run and
 * writes the selection's description. writeRows then puts one row per project, and when the dialog
 * names a group table it adds a header row before and a bold count row after each group, at
 * outline levels 2 and 1. The popup reads the account code from column B of the active row and
 * offers the project editor, the account statement and the fee sheet for that code.
 */
#include "views/reporting/TRViewProjectsAll.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/Keyboard.h"
#include "foundation/ScreenState.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/ProjectEditor.h"
#include "suite/reporting/ProjectSelectionDialog.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/reporting/ReportingLaunchers.h"
#include "views/reporting/TRRun.h"
#include "views/reporting/modReporting1.h"
#include "xl/Application.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// The field of that name, or of the other one (the result names the client column by its table
// only where two tables have one).
jet::Field& eitherField(jet::Recordset& rs, const char* qualified, const char* bare)
{
    // An exact match on the qualified name wins; the bare name is used only when no field carries
    // it, e.g. "Project.ID", else "ID".
    auto& fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).Name() == QLatin1String(qualified))
            return fields.Item(i);
    return fields.Item(bare);
}

} // namespace

core::ReportFrame TRViewProjectsAll::Frame() const
{
    const core::ColumnStyle date {.numberFormat = QStringLiteral("dd/mm/yy"), .horizontalAlignment = xl::xlLeft};
    const core::ColumnStyle mark {.numberFormat = QStringLiteral("dd/mm/yy"), .horizontalAlignment = xl::xlCenter};
    // Helper for the visible columns, which differ only by name, caption and width.
    const auto column = [](int number, const char* name, const char* caption, double width) {
        return core::FrameColumn {
            .column = number, .name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption), .width = width};
    };
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$4"),
        .orientation = xl::xlLandscape,
        .titles = {core::FrameTitle::client(QStringLiteral("C1")),
            core::FrameTitle::line(QStringLiteral("C2"), QStringLiteral("Liste der Geschäfte"))},
        .firstRow = FirstRow,
        .captionLook = core::CaptionLook::Framed,
        // The hidden key columns' captions are plain, the framed row begins at C.
        .columns = {{.column = Id,
                        .name = QStringLiteral("Project.ID"),
                        .caption = QStringLiteral("ID"),
                        .hidden = true,
                        .captionAlignment = core::UnframedCaption},
            {.column = AccountKey,
                .name = QStringLiteral("AccountCode"),
                .caption = QStringLiteral("Konto"),
                .hidden = true,
                .captionAlignment = core::UnframedCaption},
            column(Account, "AccountCode", "Konto", 8), column(Name, "AccountName", "Name", 40),
            column(Person, "PersonNameFull", "Person", 14), column(Department, "DepartmentNameFull", "Abteilung", 14),
            column(ProjectType, "ProjectTypeNameFull", "Geschäftsart", 14), column(Opened, "DateBegin", "Eröffnung", 8),
            column(Closed, "DateEnd", "Abschluss", 8), column(Billed, "DateBilled", "Rechnung", 8),
            column(Client, "ClientID", "Klie", 4), column(Fibu, "Code", "Fibu", 4)},
        .keyColumn = Id,
        // No total row: the double line under the last row.
        .totalRow = {.firstColumn = Account, .lastColumn = Fibu, .lineAbove = core::RowLine::DoubleBelow},
        .failure = {.restoreScreen = false}};
    // The dates left-aligned below captions of their own alignment; the marks centred, captions too.
    for (const int c : {Opened, Closed, Billed}) {
        // Indexing by c - 1 holds only while the columns list keeps column c at position c - 1,
        // that is, in column order from column 1.
        frame.columns[std::size_t(c - 1)].style = date;
        frame.columns[std::size_t(c - 1)].captionAlignment = core::UnalignedCaption;
    }
    for (const int c : {Client, Fibu})
        frame.columns[std::size_t(c - 1)].style = mark;
    return frame;
}

void TRViewProjectsAll::Populate()
{
    // finish returns true even after an empty or failed query, so the sheet is activated then too;
    // only a cancelled dialog skips it.
    populateWith([this] {
        if (WriteProjects())
            Sheet_Activate();
    });
}

void TRViewProjectsAll::Refresh()
{
    // Refresh goes through Populate, so the selection dialog is shown again each time.
    refreshWith([this] { Populate(); });
}

void TRViewProjectsAll::DeleteRows()
{
    deleteDataRows(FirstRow, FirstRow + mlRows, QStringLiteral("C5"));
}

bool TRViewProjectsAll::WriteProjects()
{
    auto& module = value::Required(core::goReportingModule);
    const auto dialog = module.ProjectSelectionDialog();
    dialog->Show();
    // A cancelled dialog writes nothing and returns false.
    if (dialog->Canceled())
        return false;
    const QString description = dialog->Description();
    const QString groupTable = dialog->GroupTable();
    const QString groupCaption = dialog->GroupCaption();
    const QString groupNone = dialog->GroupNoneText();
    const QString sql = dialog->SQL();
    foundation::ScreenOn();
    foundation::ScreenOff();

    // A query that does not open is told as such ("SQL-Fehler: "), not as an empty list.
    const std::shared_ptr<jet::Recordset> rs = TROpenQuery(
        QStringLiteral("TRViewProjectsAll"), [&] { return sql; }, Sheet());
    // Every exit after the query goes through here: the recordset is closed with its errors
    // ignored, events are processed, C1 is selected and true is returned.
    const auto finish = [&] {
        if (rs)
            value::ErrorsIgnored([&] { rs->Close(); });
        platform::eventPump().processEvents();
        if (Sheet())
            Sheet()->Range(QStringLiteral("C1")).Select();
        return true;
    };
    if (!rs)
        return finish();
    if (rs->Eof()) {
        ui::MsgBox(
            QStringLiteral("Keine solchen Einträge vorhanden"), ui::style::Information, QStringLiteral("Geschäfte"));
        return finish();
    }
    // A refresh writes the description and the rows: the captions and the columns stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // Only a new sheet gets the merged, wrapped C3:L3 block, 30 points high, that holds the
    // description.
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(QStringLiteral("Geschäftsliste"), Frame()));
        if (!Sheet())
            return finish();
        const auto sheet = Sheet();
        const xl::Range title = sheet->Range(QStringLiteral("C3:L3"));
        title.Merge();
        title.setHorizontalAlignment(xl::xlLeft);
        title.setVerticalAlignment(xl::xlTop);
        title.setRowHeight(30);
        title.setWrapText(true);
    }
    const auto sheet = Sheet();
    // The description is rewritten on every run, refresh included.
    sheet->Range(QStringLiteral("C3")).setValue(description);

    try {
        {
            core::ReportRows out(sheet, Frame(), mlRows, write);
            writeRows(out, *rs, groupTable, groupCaption, groupNone);
            out.Flush();
        }
        // With groups, the outline is collapsed so only the level-1 count rows stay visible.
        if (!groupTable.isEmpty())
            sheet->Outline().ShowLevels(1);
        // mlRows now counts every written row, group rows included, so the closing line goes under
        // the last one.
        core::WriteFrameTotalRow(*sheet, Frame(), FirstRow + mlRows, mlRows);
    } catch (...) {
        core::TellWriterFailed(Frame().failure);
    }
    return finish();
}

void TRViewProjectsAll::writeRows(core::ReportRows& out, jet::Recordset& rs, const QString& groupTable,
    const QString& groupCaption, const QString& groupNone)
{
    // A group ends at each change of key, so projects of one group form a single group only when
    // they come together in the result.
    const bool grouping = !groupTable.isEmpty();
    long inGroup = 0;
    // -1 means no group yet. It is also the key once the records end, which closes the last group;
    // WriteProjects calls this only with at least one record.
    long previousKey = -1;
    QString previousName;
    platform::eventPump().processEvents();
    for (;;) {
        if (!grouping && rs.Eof())
            break;
        if (grouping) {
            const long key = rs.Eof() ? -1 : TRFieldLong(rs.Fields(groupTable + QStringLiteral("ID")));
            QString name;
            if (!rs.Eof()) {
                name = TRFieldText(rs.Fields(groupTable + QStringLiteral("NameFull")));
                // Key 0 is the no-group bucket, named by the dialog's text. A group without a name
                // shows caption and key, e.g. "(Abteilung=7)".
                if (key == 0)
                    name = groupNone;
                else if (name.isEmpty())
                    name = QStringLiteral("(%1=%2)").arg(groupCaption).arg(key);
            }
            // For example, keys 3, 3, 5 give header 3, two projects, count row 2, header 5, one
            // project and, at the end, count row 1.
            if (key != previousKey) {
                if (previousKey != -1) {
                    // When the writer refuses a row, the Esc row goes to the person column and
                    // writing ends.
                    if (!out.NextRow())
                        return out.WriteEscRow(Person);
                    out.SetRowBold();
                    out.Set(Account, qint32(inGroup));
                    out.Set(Name, groupCaption + QStringLiteral(": ") + previousName);
                    out.SetRowOutlineLevel(1);
                }
                if (rs.Eof())
                    break;
                if (!out.NextRow())
                    return out.WriteEscRow(Person);
                out.Set(Name, groupCaption + QStringLiteral(": ") + name);
                out.SetRowOutlineLevel(2);
                inGroup = 0;
            }
            ++inGroup;
            previousKey = key;
            previousName = name;
        }
        if (!out.NextRow())
            return out.WriteEscRow(Person);
        if (grouping)
            out.SetRowOutlineLevel(2);
        const auto text = [&](const char* field) { return TRFieldText(rs.Fields(field)); };
        out.Set(Id, eitherField(rs, "Project.ID", "ID").Value());
        // The code goes both into hidden B, which GetAccountCode reads, and into visible C.
        out.SetQuoted(AccountKey, text("AccountCode"));
        out.SetQuoted(Account, text("AccountCode"));
        out.SetWrapped(Name, text("AccountName"), true);
        out.SetQuoted(Person, text("PersonNameFull"));
        out.SetQuoted(Department, text("DepartmentNameFull"));
        out.SetQuoted(ProjectType, text("ProjectTypeNameFull"));
        out.SetStyled(Opened, rs.Fields("DateBegin").Value());
        out.SetStyled(Closed, rs.Fields("DateEnd").Value());
        out.SetStyled(Billed, rs.Fields("DateBilled").Value());
        const long client = TRFieldLong(eitherField(rs, "Project.ClientID", "ClientID"));
        // An X marks a project with a client, and the next line marks one with a Fibu code;
        // otherwise the cell stays empty.
        out.SetStyled(Client, client > 0 ? value::Variant(QStringLiteral("X")) : value::Variant());
        out.SetStyled(Fibu, TRFieldText(rs.Fields("Code")).isEmpty() ? value::Variant() : value::Variant(QStringLiteral("X")));
        rs.MoveNext();
    }
}

QString TRViewProjectsAll::GetAccountCode() const
{
    const long row = Sheet() ? Sheet()->activeRow() : 0;
    // Only item rows from FirstRow up to the row before FirstRow + mlRows qualify. Group rows
    // leave B empty, so they give no code either.
    if (row < FirstRow || row >= FirstRow + mlRows)
        return QString();
    QString code;
    value::ErrorsIgnored([&] {
        const value::Variant v = Sheet()->cellValue(int(row), 2);
        const QString text = v.isEmpty() ? QString() : value::CStr(v);
        // The text counts only if the finance engine knows such an account; any error on the way
        // gives an empty code.
        if (!text.isEmpty() && value::Required(value::Required(core::goFinanceEngine).Accounts()).Exists(text))
            code = text;
    });
    return code;
}

void TRViewProjectsAll::EditItem(long id)
{
    // An ID of 0 or less opens nothing.
    if (id <= 0)
        return;
    bool changed = false;
    value::Required(core::goReportingModule).ProjectEditor()->Edit(id, changed);
}

void TRViewProjectsAll::ShowAccountStatement(const QString& code)
{
    std::shared_ptr<suite::EngineAccount> account;
    // A lookup error leaves the account null, which is answered with a beep.
    value::ErrorsIgnored([&] { account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(code); });
    platform::eventPump().processEvents();
    if (!account) {
        ui::Beep();
        return;
    }
    core::StatementRequest request;
    request.StatementType = 1;
    request.Account = account;
    views::WriteAccountStatement(request);
}

void TRViewProjectsAll::ShowFeeSheet(const QString& code)
{
    platform::eventPump().processEvents();
    // The fee sheet of a project covers its normal and proforma entries alike (Proforma Null).
    TRRun run;
    run.SelType = selcode::Project;
    run.SelectedItem = code;
    run.SelectedName = code;
    run.Archive = value::Variant(false);
    views::TRWriteEntries(1, run);
}

QList<core::PopupRow> TRViewProjectsAll::PopupRows(long)
{
    // Account statement and fee sheet are enabled only for a known account, the editor only for a
    // positive item ID. Each action reads the active row again when clicked.
    const bool account = !GetAccountCode().isEmpty();
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, activeItem() > 0,
            [this] { EditItem(activeItem()); }},
        {QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 0, account,
            [this] { ShowAccountStatement(GetAccountCode()); }},
        {QStringLiteral("Gebührenblatt..."), QStringLiteral("Report"), 0, account,
            [this] { ShowFeeSheet(GetAccountCode()); }},
    };
}

} // namespace views
