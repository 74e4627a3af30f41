/*
 * Builds the coverage proof "Deckungsnachweis". Populate opens one balance recordset: the stored
 * balances, or a temporary query that sums movements by the report's dates and journals. Over that
 * shared recordset a TFViewMasterDetailZB writes a detail sheet for each chosen client account.
 * Populate then writes its own sheet: the clients' credits linked to the detail sheets' "Saldo"
 * names, the funds of the group "tfeGroup1", a subtotal and a check row. The recordset, the temp
 * query's name and the movement sums are members, and CloseSumQuery releases them, which Populate
 * does on every exit.
 */
#include "views/finance/TFViewZB.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "core/Reports.h"
#include "foundation/Keyboard.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/AccountGroupList.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TFViewMasterDetailZB.h"
#include "views/finance/MovementSums.h"
#include "views/finance/modZB.h"
#include "xl/Font.h"
#include "xl/Names.h"
#include "xl/Workbook.h"
#include "xl/WorkbookName.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

using value::Currency;

// msSumQuery holds this name only while the stored balances are in use, and that is how balance
// tells the two modes apart.
const QString StoredTree = QStringLiteral("viewAccountsRecursive");

// The sheet's columns (A stays empty and narrow).
enum Column { Label = 2, Debit, Credit };

} // namespace

// The caption row depends on Opening (row 4 or 5), and the first data row is two below it, so row
// 6 or 7.
core::ReportFrame TFViewZB::Frame() const
{
    // Positive and negative amounts both show without a sign; zero shows as a padded "-".
    const QString amounts = QStringLiteral("#,##0.00;#,##0.00;-??");
    // The report date's title in B2 and the booking status in B3 are written by WriteTitles; the rows
    // begin with the first heading after an empty row. The subtotal's sums (over the rows from row 4,
    // their sign turned) and the check row are the view's own (WriteTotals). No failure rule: the
    // writer's errors reach the command's error report.
    return {.titles = {core::FrameTitle::client(QStringLiteral("B1"))},
        .firstRow = captionRow() + 2,
        .captionRow = captionRow(),
        .captionLook = core::CaptionLook::Framed,
        .columns = {{.column = 1, .name = QStringLiteral("(empty)"), .hidden = true},
            {.column = Label, .name = QStringLiteral("AccountLabel"), .caption = QStringLiteral("Konto"), .width = 50},
            {.column = Debit,
                .name = QStringLiteral("Debit"),
                .caption = QStringLiteral("Soll"),
                .width = 16,
                .columnStyle = {.numberFormat = amounts},
                .captionAlignment = xl::xlRight},
            {.column = Credit,
                .name = QStringLiteral("Credit"),
                .caption = QStringLiteral("Haben"),
                .width = 16,
                .columnStyle = {.numberFormat = amounts},
                .captionAlignment = xl::xlRight}},
        .totalRow = {.labelColumn = Label, .label = QStringLiteral("Subtotal")}};
}

TFViewZB::~TFViewZB()
{
    CloseSumQuery();
}

void TFViewZB::OpenSumQuery()
{
    // Any earlier temp query, recordset and movement sums are released first, so reopening leaves
    // none of them behind.
    CloseSumQuery();
    m_sums.reset();
    auto& db = value::Required(value::Required(core::goFinanceEngine).Database());
    const QString journals = foundation::SqlIdList(value::TextOf(JournalsToExclude));
    // The stored balances are used for the opening balance or when nothing filters the movements.
    // Past this branch at least one date or journal condition exists, so the WHERE built below is
    // never empty.
    if (Opening || (journals.isEmpty() && !value::IsDate(DateBeg) && !value::IsDate(DateEnd))) {
        msSumQuery = StoredTree;
        ssSum = db.QueryDefs().Item(StoredTree)->OpenRecordset(jet::dbOpenSnapshot);
        return;
    }
    QStringList parts;
    if (value::IsDate(DateBeg))
        parts << QStringLiteral("(BookEntries.Date)>=") + foundation::SqlDate(DateBeg);
    if (value::IsDate(DateEnd))
        parts << QStringLiteral("(BookEntries.Date)<=") + foundation::SqlDate(DateEnd);
    if (!journals.isEmpty())
        parts << QStringLiteral("(BookEntries.JournalID) Not In (") + journals + QLatin1Char(')');
    // The same pass sums the "System" journal apart, for the balance reports that leave it out.
    const QString apart = journals.isEmpty() ? SystemJournalId(db) : QString();
    QString sql = QStringLiteral("SELECT Movements.AccountID, Sum(Movements.Amount) AS [SumOfAmount]");
    if (!apart.isEmpty())
        sql += QStringLiteral(", Sum(IIf(BookEntries.JournalID In (") + apart
            + QStringLiteral("), Movements.Amount, Null)) AS [SumApart]");
    sql += QStringLiteral(" FROM BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID")
        + QStringLiteral(" WHERE (") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(") GROUP BY Movements.AccountID;");
    // The temp query is kept by name in msTempQuery so CloseSumQuery can drop it, and clearing
    // msSumQuery marks the movement-sum mode for balance.
    const QString q = foundation::TempQueryNameGet();
    db.CreateQueryDef(q, sql);
    msTempQuery = q;
    msSumQuery.clear();
    // The LEFT JOIN keeps every account of the tree, with null sums for accounts that have no
    // movements in the filter.
    const QString balances = QStringLiteral("SELECT viewAccountsRecursive.*, ") + q + QStringLiteral(".[SumOfAmount]")
        + (apart.isEmpty() ? QString() : QStringLiteral(", ") + q + QStringLiteral(".[SumApart]"))
        + QStringLiteral(" FROM viewAccountsRecursive LEFT JOIN ") + q
        + QStringLiteral(" ON viewAccountsRecursive.Accounts_1.ID = ") + q
        + QStringLiteral(".AccountID ORDER BY Accounts_1.Position, Accounts_1.Code;");
    ssSum = db.CreateQueryDef(QString(), balances)->OpenRecordset(jet::dbOpenSnapshot);
    if (!apart.isEmpty())
        CollectSums(apart);
}

QString TFViewZB::SystemJournalId(jet::Database& db)
{
    const auto journals = db.OpenRecordset(QStringLiteral("Journals"), jet::dbOpenSnapshot);
    journals->FindFirst(QStringLiteral("Name=\"System\""));
    // Returns empty when no journal is named "System".
    const QString id = journals->NoMatch() ? QString() : QString::number(value::CLng(journals->Fields("ID").Value()));
    journals->Close();
    return id;
}

void TFViewZB::CollectSums(const QString& apart)
{
    // A DateBeg or DateEnd that is not a date is passed on as an empty variant.
    auto sums = std::make_shared<MovementSums>(value::IsDate(DateBeg) ? DateBeg : value::Variant(),
        value::IsDate(DateEnd) ? DateEnd : value::Variant(), apart);
    // From the first row, where the recordset opens.
    const bool any = !ssSum->Eof();
    for (; !ssSum->Eof(); ssSum->MoveNext())
        sums->Add(value::CLng(ssSum->Fields("Accounts_1.ID").Value()), ssSum->Fields("SumOfAmount").Value(),
            ssSum->Fields("SumApart").Value());
    if (any)
        ssSum->MoveFirst();
    m_sums = std::move(sums);
}

void TFViewZB::CloseSumQuery() noexcept
{
    foundation::TempQueryClose(ssSum, msTempQuery);
}

Currency TFViewZB::balance()
{
    // The second argument is true when the recordset holds movement sums rather than stored
    // balances.
    return TFViewMasterDetail::RowAmount(*ssSum, msSumQuery != StoredTree, Opening, false);
}

void TFViewZB::CollectDetailAccounts(QList<int>& ids, int accountId)
{
    const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(accountId);
    // Unknown IDs are skipped and accounts with children are descended, so only leaf accounts are
    // collected, each once: a group with leaves 11 and 12 passed twice still adds 11 and 12 once.
    if (!account)
        return;
    if (account->HasChildren()) {
        for (const auto& child : account->Children())
            CollectDetailAccounts(ids, child->ID());
    } else if (!ids.contains(account->ID())) {
        ids.append(account->ID());
    }
}

void TFViewZB::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    auto& engine = value::Required(core::goFinanceEngine);
    const auto accountList = engine.Accounts();
    const auto& accounts = value::Required(accountList);

    QList<int> chosen;
    // Each word of the comma list is trimmed and read as an ID. An ID without an account fails
    // through Required, and only accounts of type 1 are kept, in list order.
    for (const QString& word : value::TextOf(ChosenDetailAccounts).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto account = accounts.Item(value::CLng(word.trimmed()));
        if (value::Required(account).AccountType() == 1)
            chosen.append(account->ID());
    }

    OpenSumQuery();
    // Closer closes the sum query on every way out of Populate, including exceptions and the
    // Escape return.
    struct Closer {
        TFViewZB& view;
        ~Closer() { view.CloseSumQuery(); }
    } closer {*this};

    // The chosen accounts are walked backwards. Each detail sheet is registered with the reports
    // before it is populated and shares this view's recordset and query name, so it runs while the
    // query is still open.
    for (qsizetype i = chosen.size() - 1; i >= 0; --i) {
        auto detail = std::make_shared<TFViewMasterDetailZB>();
        value::Required(core::goReports).ReportSheets().append(detail);
        detail->ssSum = ssSum;
        detail->qdSum = msSumQuery;
        detail->DateEnd = DateEnd;
        detail->Account = accounts.Item(chosen[i]);
        detail->Opening = Opening;
        detail->Populate();
        // Escape after any detail sheet ends the run before the coverage sheet is created.
        if (foundation::EscapePressed()) {
            foundation::ScreenOn();
            return;
        }
    }

    // The coverage sheet is created after all detail sheets, so their "Saldo" names already exist
    // when WriteRows reads them.
    setSheet(core::FrameSheetNew(QStringLiteral("Deckungsnachweis"), Frame()));
    if (!Sheet())
        return;
    WriteTitles();
    const int last = WriteRows(chosen);
    // All rows are written by now, so the recordset is released before the totals; Closer calls
    // CloseSumQuery again on return.
    CloseSumQuery();
    // The subtotal stands two rows below the last row written, with one empty row between them.
    WriteTotals(last + 2);

    Sheet()->Range(QStringLiteral("B1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

int TFViewZB::captionRow() const
{
    // Row 3 holds the booking status only outside the opening run, which pushes the captions one
    // row down.
    return Opening ? 4 : 5;
}

void TFViewZB::WriteTitles()
{
    const auto sheet = Sheet();
    const QString created = value::Format(value::Variant(CreatedTimeGet()), QStringLiteral("dd.mm.yy-hh:mm"));
    const xl::Range title = sheet->Range(QStringLiteral("B2"));
    // The opening run dates its title by the year's beginning and writes no status; the leading
    // apostrophes keep both texts as text.
    if (Opening) {
        title.setValue(QStringLiteral("'Deckungsnachweis per Eröffnungsbilanz ")
            + value::Format(value::Variant(value::Required(core::goFinanceEngine).YearBegin()),
                QStringLiteral("dd.mm.yy"))
            + QStringLiteral(" erstellt ") + created);
    } else {
        title.setValue(QStringLiteral("'Deckungsnachweis per ") + value::Format(DateEnd, QStringLiteral("dd.mm.yy"))
            + QStringLiteral(" erstellt ") + created);
        const xl::Range status = sheet->Range(QStringLiteral("B3"));
        status.setValue(QStringLiteral("'") + BookingStatusText(DateEnd));
        status.Font().setItalic(true);
    }
    title.Font().setBold(true);
}

int TFViewZB::WriteRows(const QList<int>& chosen)
{
    const auto sheet = Sheet();
    auto& engine = value::Required(core::goFinanceEngine);
    const auto accountList = engine.Accounts();
    const auto& accounts = value::Required(accountList);
    long written = 0;
    core::ReportRows rows(sheet, Frame(), written);
    // A bold heading; false when the writing was stopped.
    const auto heading = [&rows](const QString& text) {
        if (!rows.NextRow())
            return false;
        rows.Set(Label, text);
        rows.SetCellStyle(Label, {.bold = true});
        return true;
    };

    // Each client's credit: the "Saldo" name of its detail sheet in this workbook.
    if (heading(QStringLiteral("Guthaben Klienten"))) {
        const auto book = sheet->Parent();
        for (int id : chosen) {
            const QString name = QStringLiteral("Saldo") + QString::number(id);
            Currency linked;
            try {
                // A missing name, or one whose value can't be read as an amount, leaves 0. Only a
                // negative linked balance writes the formula, so the cell follows the detail
                // sheet: a Saldo17 of -250 gives =Saldo17, and one of 0 gives 0.
                if (const auto defined = book->Names().find(name))
                    linked = value::CCur(defined->RefersToRange().Value());
            } catch (...) {
                linked = Currency();
            }
            if (!rows.NextRow())
                break;
            rows.SetQuoted(Label, foundation::AccountLabel(accounts.Item(id)));
            if (linked < Currency())
                rows.SetEntry(Credit, QStringLiteral("=") + name);
            else
                rows.Set(Credit, 0);
        }
    }

    // The funds after an empty row.
    rows.SkipRows(1);
    // The funds section comes after one empty row, and its members are numbered from 1 to Count,
    // each expanded to its leaf accounts.
    if (heading(QStringLiteral("Deckungsmittel"))) {
        const auto group = value::Required(value::Required(engine.AccountGroups()).Item(QStringLiteral("tfeGroup1")));
        QList<int> funds;
        const int members = group.Count();
        for (int i = 1; i <= members; ++i)
            CollectDetailAccounts(funds, value::Required(group.Item(i)).ID());
        for (int id : funds) {
            // A fund missing from the balance recordset writes no row.
            ssSum->FindFirst(QStringLiteral("Accounts_1.ID=") + QString::number(id));
            if (ssSum->NoMatch())
                continue;
            const Currency amount = balance();
            if (!rows.NextRow())
                break;
            rows.SetQuoted(Label, foundation::AccountLabel(accounts.Item(id)));
            // A negative balance goes to Haben and any other, 0 included, to Soll.
            rows.Set(amount < Currency() ? Credit : Debit, amount);
        }
    }
    rows.Flush();
    // The row where the writing ended, read after the buffered rows are written out.
    return int(rows.Row());
}

void TFViewZB::WriteTotals(int s)
{
    const auto sheet = Sheet();
    core::WriteFrameTotalRow(*sheet, Frame(), s, 0);
    // Both sums run from row 4 to the row above, with the sign turned: with s at 20,
    // R[-16]C:R[-1]C covers rows 4 to 19.
    for (int column : {Debit, Credit})
        sheet->Cells(s, column).setFormulaR1C1(QStringLiteral("=SUM(R[-%1]C:R[-1]C)*-1").arg(s - 4));
    // The check row: the difference, its word by the sign, and its amount on its side.
    const int r = s + 2;
    long written = 0;
    core::ReportRows check(sheet, r, written);
    check.NextRow();
    // The Soll total plus the Haben total; the label's number format shows one word when the value
    // is positive or zero and another when it is negative.
    check.SetFormulaR1C1(Label, QStringLiteral("=R[-2]C[+1]+R[-2]C[+2]"));
    check.SetCellStyle(Label,
        {.numberFormat = QStringLiteral("\\U\\n\\t\\e\\r\\d\\e\\c\\k\\u\\n\\g;\\M\\e\\h\\r\\d\\e\\c\\k\\u\\n\\g"),
            .horizontalAlignment = xl::xlLeft,
            .verticalAlignment = xl::xlTop});
    // Soll and Haben both hold that same sum, but each format shows only one sign, so the amount
    // stands on one side: -30 shows 30.00 under Haben and nothing under Soll.
    check.SetFormulaR1C1(Debit, QStringLiteral("=R[-2]C+R[-2]C[+1]"));
    check.SetCellStyle(Debit, {.numberFormat = QStringLiteral("#,##0.00;")});
    check.SetFormulaR1C1(Credit, QStringLiteral("=R[-2]C[-1]+R[-2]C"));
    check.SetCellStyle(Credit, {.numberFormat = QStringLiteral(";#,##0.00")});
    check.Flush();
    sheet->Rows(r).Font().setBold(true);
    // mlLastRow records the check row as the sheet's last row.
    mlLastRow = r;
}

} // namespace views
