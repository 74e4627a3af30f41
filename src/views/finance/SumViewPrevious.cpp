// SumView: the previous-year comparison (see SumView.h). The rows are matched by code against the
// previous year's account tree; that year's accounts the sheet lacks under a group are inserted
// before the group's total row; the previous year's balances over the same period one year earlier
// go to J, the differences to L. Work columns Q (the code to look up) and R ("ins", "kil") are
// deleted at the end.

#include "views/finance/SumView.h"

#include "core/Globals.h"
#include "foundation/ReportHelpers.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "jet/WriteProtection.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

using value::Currency;

const QString Title = QStringLiteral("Vorjahressaldi");
const QString CRLF = QStringLiteral("\r\n");

// Messages are answered while the screen stays frozen.
void tell(const QString& text, int icon)
{
    if (core::goXLApp)
        core::goXLApp->setInteractive(true);
    ui::MsgBox(text, icon, Title);
}

// What the open PreviousYearNotices scope told; not held while none is open.
struct Notices {
    // Nesting depth of open PreviousYearNotices scopes, and the texts already shown within the
    // outermost one.
    int scopes = 0;
    QStringList told;
};

Notices& notices()
{
    static Notices held;
    return held;
}

// Why the report goes without comparison: told once within a PreviousYearNotices scope.
void tellWhyNoComparison(const QString& text, int icon)
{
    Notices& held = notices();
    // Outside any scope every notice is shown; inside one, a text already shown is skipped,
    // compared as a whole.
    if (held.scopes > 0) {
        if (held.told.contains(text))
            return;
        held.told << text;
    }
    tell(text, icon);
}

} // namespace

// A scope opened while none is open is the outermost; the counter rises for every nested one.
SumView::PreviousYearNotices::PreviousYearNotices()
    : m_outermost(notices().scopes++ == 0)
{
}

SumView::PreviousYearNotices::~PreviousYearNotices()
{
    --notices().scopes;
    // Only the outermost scope forgets the told texts, so notices stay suppressed until the whole
    // command ends.
    if (m_outermost)
        notices().told.clear();
}

void SumView::AddPreviousYear()
{
    // The previous balances go to column J on every population; with WithPrevious off the frame
    // keeps those columns hidden.
    m_previousColumn = 10;
    // The frame hid the previous year's columns; the comparison shows them.
    if (!WithPrevious)
        return;
    // On any failure to find or check the previous year's file, the name stays empty and
    // WithPrevious is switched off.
    OpenPreviousYearDatabase();
    if (msPreviousFile.isEmpty())
        return;
    comparePreviousYear();
    writePreviousHeader();
}

void SumView::comparePreviousYear()
{
    // The file checked by OpenPreviousYearDatabase is opened again by its base name.
    m_previousDb = foundation::DatabaseOpenBeside(msPreviousBase);
    value::Required(m_previousDb);
    // The guard deletes the previous year's temporary query and closes its file however the
    // comparison ends.
    struct Closer {
        SumView& view;
        ~Closer()
        {
            view.CloseSumQuery(true);
            try {
                view.m_previousDb->Close();
            } catch (...) {
                // Closing the previous year's file on the way out: the report is written or its error on its way.
            }
            view.m_previousDb.reset();
        }
    } closer {*this};
    // The first pass reads the previous year's stored tree, so codes, IDs and MasterIDs are that
    // year's own.
    mrsSum = m_previousDb->QueryDefs().Item(QStringLiteral("viewAccountsRecursive"))->OpenRecordset(jet::dbOpenSnapshot);
    msSumSource = QStringLiteral("viewAccountsRecursive");
    m_level = 0;
    // Row 5 is the top group's header row, where both walks start; column 17 (Q) receives the
    // codes to look up.
    m_cursor = 5;
    m_workColumn = 17;
    // First pass: match rows by code, record matches in Q and insert the previous year's missing
    // accounts.
    PrevSum();
    ClearDuplicateLookups();

    const value::Variant journals = JournalsToExclude;
    const value::Variant dateBeg = DateBeg;
    const value::Variant dateEnd = DateEnd;
    // Restore puts the view's own journals and period back when the function ends; declared after
    // the file guard, it runs before it, and a refresh sums the report's own period again.
    struct Restore {
        SumView& view;
        value::Variant journals, dateBeg, dateEnd;
        ~Restore()
        {
            view.JournalsToExclude = journals;
            view.DateBeg = dateBeg;
            view.DateEnd = dateEnd;
        }
    } restore {*this, journals, dateBeg, dateEnd};
    // The previous year is summed with no journals left out except, for type 3, the System
    // journal, and with each date bound moved back one year; bounds that are not dates stay as
    // they are.
    JournalsToExclude = QString();
    if (Typ == 3)
        ExcludeSystemJournal(true);
    if (value::IsDate(DateBeg))
        DateBeg = shiftYears(value::CDate(DateBeg), -1);
    if (value::IsDate(DateEnd))
        DateEnd = shiftYears(value::CDate(DateEnd), -1);
    // Second pass: the sum query on the previous year's file replaces the stored tree, and the
    // walk restarts at row 5.
    BuildSumQuery(true);
    m_level = 0;
    m_cursor = 5;
    WritePreviousBalances();
}

void SumView::OpenPreviousYearDatabase()
{
    msPreviousFile.clear();
    msPreviousBase.clear();
    const auto& engine = value::Required(core::goFinanceEngine);
    const auto years = value::Required(engine.Database())
                           .OpenRecordset(QStringLiteral("SELECT * FROM BusinessYears ORDER BY ID;"), jet::dbOpenSnapshot);
    try {
        // The current year is found by its ID in the ID-ordered list; the row before it, if any,
        // is the previous business year.
        years->FindFirst(QStringLiteral("ID=") + QString::number(engine.BusinessYearID()));
        if (years->NoMatch()) {
            tellWhyNoComparison(
                QStringLiteral("Internet Fehler!") + CRLF + QStringLiteral("Aktuelle Datenbank-ID nicht gefunden!"),
                ui::style::Critical);
        } else {
            years->MovePrevious();
            if (years->Bof()) {
                tellWhyNoComparison(
                    QStringLiteral("Es gibt kein vorhergehendes Geschäftsjahr!"), ui::style::Information);
            } else {
                const QString base = value::CStr(years->Fields("dbname").Value());
                const auto previous = foundation::DatabaseOpenBeside(base);
                if (!previous) {
                    tellWhyNoComparison(
                        QStringLiteral("Kann die Datenbank des vorhergehendes Geschäftsjahrs nicht öffnen!") + CRLF
                            + base,
                        ui::style::Exclamation);
                } else if (const jet::WriteProtection protection(previous->Name()); protection.applies()) {
                    // The previous year's sums are read through a query saved in that year's file.
                    tellWhyNoComparison(
                        QStringLiteral("Die Datenbank des vorhergehenden Geschäftsjahrs %1 kann nicht geändert werden: "
                                       "%2. Der Vergleich legt darin für die Dauer der Auswertung eine Abfrage an. %3 "
                                       "und erstellen Sie die Auswertung noch einmal.")
                                .arg(QString::number(value::CDate(years->Fields("Beginn").Value()).year()),
                                    protection.reason(), protection.remedy())
                            + CRLF + previous->Name(),
                        ui::style::Exclamation);
                    // A write-protected file cannot hold the comparison's temporary query, so the
                    // user is told why and the file is closed without a comparison.
                    previous->Close();
                } else {
                    msPreviousFile = previous->Name();
                    msPreviousBase = base;
                    previous->Close();
                }
            }
        }
    } catch (...) {
        // A years table that cannot be read leaves no previous year: the report is written without it.
    }
    try {
        years->Close();
    } catch (...) {
        // A snapshot already read; its close changes nothing.
    }
    // With WithPrevious off, later refreshes do not try again.
    if (msPreviousFile.isEmpty())
        WithPrevious = false;
}

void SumView::PrevSum()
{
    const auto sheet = Sheet();
    // Entered with the cursor on a group's header row; an empty code in A means the rows have run
    // out.
    const QString code = cellText(m_cursor, Code);
    if (code.isEmpty())
        return;
    // group filters the previous tree to this group's rows; a nested group unknown there clears
    // it, so its rows are skipped and nothing is inserted under it, while a missing top group ends
    // the comparison with a message.
    QString group = QStringLiteral("Accounts.Code=") + foundation::StrQuote(code);
    mrsSum->FindFirst(group);
    if (mrsSum->NoMatch()) {
        if (m_level == 0) {
            tell(QStringLiteral("Kann die Kontensumme in der Datenbank des vorhergehendes Geschäftsjahrs nicht finden!")
                    + CRLF + cellText(m_cursor, Label).trimmed(),
                ui::style::Exclamation);
            return;
        }
        group.clear();
    }
    ++m_level;
    QStringList codes; // the rows of this level recognised in the previous year
    for (;;) {
        ++m_cursor;
        const QString rowCode = cellText(m_cursor, Code);
        if (rowCode.isEmpty())
            break;
        const QString kind = cellText(m_cursor, Marker);
        // An account row is recorded and written to Q only when the previous year has that code
        // under the same group.
        if (kind.isEmpty()) {
            if (group.isEmpty())
                continue;
            mrsSum->FindFirst(group + QStringLiteral(" AND Accounts_1.Code=") + foundation::StrQuote(rowCode));
            if (mrsSum->NoMatch())
                continue;
            codes.append(rowCode);
            sheet->Cells(int(m_cursor), m_workColumn).setValue(QStringLiteral("'") + rowCode);
        } else if (kind == QLatin1String("beg")) {
            codes.append(rowCode);
            // A nested group's header is recorded as known and walked recursively; that call
            // returns with the cursor on its total row, which the next step passes.
            PrevSum();
        } else if (kind == QLatin1String("end")) {
            // At the total row the missing accounts are inserted above it; when a group was among
            // them the walk steps back one row so the inserted rows, now starting where the total
            // stood, are walked too, and the second arrival at the total inserts nothing and ends
            // the level.
            const long end = m_cursor;
            if (!InsertMissingAccounts(group, codes))
                break;
            m_cursor = end - 1;
        } else {
            break;
        }
    }
    --m_level;
}

bool SumView::InsertMissingAccounts(const QString& groupCondition, QStringList& codes)
{
    if (groupCondition.isEmpty())
        return false;
    const auto sheet = Sheet();
    bool groupInserted = false;
    const auto insertRow = [&](const QString& code, const QString& label) {
        // Each row goes in at the cursor, pushing the total row and everything below it down; a
        // leading apostrophe keeps code and label as text.
        sheet->Rows(int(m_cursor)).Insert(xl::xlShiftDown);
        sheet->Cells(int(m_cursor), Code).setValue(QStringLiteral("'") + code);
        sheet->Cells(int(m_cursor), Label).setValue(QStringLiteral("'") + label);
        sheet->Rows(int(m_cursor)).Font().setBold(false);
    };
    for (mrsSum->FindFirst(groupCondition); !mrsSum->NoMatch(); mrsSum->FindNext(groupCondition)) {
        const QString code = value::CStr(mrsSum->Fields("Accounts_1.Code").Value());
        if (codes.contains(code))
            continue;
        const QString label = code + QStringLiteral("> ") + value::CStr(mrsSum->Fields("Accounts_1.Name").Value());
        // The group test looks in the year the row comes from.
        if (IsGroupRow(value::Required(m_previousDb))) {
            // A previous-year group gets a header and total pair with no amounts, counted as two
            // rows; its accounts come in on the rewalk.
            insertRow(code, label);
            sheet->Cells(int(m_cursor), Marker).setValue(QStringLiteral("beg"));
            sheet->Rows(int(m_cursor)).setOutlineLevel(m_level + 2);
            ++mlRows;
            ++m_cursor;
            insertRow(code, label);
            sheet->Cells(int(m_cursor), Marker).setValue(QStringLiteral("end"));
            sheet->Rows(int(m_cursor)).Font().setBold(true);
            groupInserted = true;
        } else {
            // A plain account gets its code in Q and "ins" in R, marking it inserted for
            // ClearDuplicateLookups.
            insertRow(code, label);
            sheet->Cells(int(m_cursor), Marker).setValue(QString());
            sheet->Cells(int(m_cursor), Label).setIndentLevel(m_level + 1);
            sheet->Cells(int(m_cursor), m_workColumn).setValue(QStringLiteral("'") + code);
            sheet->Cells(int(m_cursor), m_workColumn + 1).setValue(QStringLiteral("ins"));
        }
        sheet->Rows(int(m_cursor)).setOutlineLevel(m_level + 1);
        ++mlRows;
        ++m_cursor;
    }
    return groupInserted;
}

void SumView::ClearDuplicateLookups()
{
    const auto sheet = Sheet();
    const long last = mlRows + 4;
    for (long i = 5; i <= last; ++i) {
        // For each inserted row, the first other row looking up the same code loses its lookup and
        // is marked "kil", so that code's previous balance is written only once, on the inserted
        // row.
        if (cellText(i, m_workColumn + 1) != QLatin1String("ins"))
            continue;
        const QString code = cellText(i, m_workColumn);
        for (long j = 5; j <= last; ++j) {
            if (j == i || cellText(j, m_workColumn) != code)
                continue;
            sheet->Cells(int(j), m_workColumn).setValue(QString());
            sheet->Cells(int(j), m_workColumn + 1).setValue(QStringLiteral("kil"));
            break;
        }
    }
}

Currency SumView::WritePreviousBalances()
{
    const auto sheet = Sheet();
    // Entered on a group's header row; returns the group's previous-year total, or 0 when the rows
    // run out before its total row.
    if (cellText(m_cursor, Code).isEmpty())
        return Currency();
    ++m_level;
    Currency total;
    // Relative to L, RC[-4] is H and RC[-2] is J: this year's balance minus the previous year's,
    // so 500 and 300 give 200.
    const QString difference = QStringLiteral("=RC[-4]-RC[-2]");
    for (;;) {
        ++m_cursor;
        if (cellText(m_cursor, Code).isEmpty())
            break;
        const QString kind = cellText(m_cursor, Marker);
        if (kind.isEmpty()) {
            // Only rows with a code in Q get a previous balance, but every account row gets the
            // difference, so an account new this year shows its full balance as difference.
            const QString code = cellText(m_cursor, m_workColumn);
            if (!code.isEmpty()) {
                const Currency balance = PreviousBalance(code);
                sheet->Cells(int(m_cursor), m_previousColumn).setValue(balance);
                total += balance;
            }
            sheet->Cells(int(m_cursor), Difference).setFormulaR1C1(difference);
        } else if (kind == QLatin1String("beg")) {
            total += WritePreviousBalances();
        } else if (kind == QLatin1String("end")) {
            // The total row receives the sum of its accounts and nested groups and hands it to the
            // enclosing group.
            sheet->Cells(int(m_cursor), m_previousColumn).setValue(total);
            sheet->Cells(int(m_cursor), Difference).setFormulaR1C1(difference);
            --m_level;
            return total;
        } else {
            break;
        }
    }
    --m_level;
    return Currency();
}

Currency SumView::PreviousBalance(const QString& code)
{
    // A code missing from the previous year's rows gives 0.
    mrsSum->FindFirst(QStringLiteral("Accounts_1.Code=") + foundation::StrQuote(code));
    if (mrsSum->NoMatch())
        return Currency();
    // The previous year's own IDs: the open year may know the account under another one.
    const long id = value::CLng(mrsSum->Fields("Accounts_1.ID").Value());
    // A non-zero MasterID marks a collective account, whose amount is its clients' sum.
    if (value::CLng(mrsSum->Fields("MasterID").Value()) != 0)
        return collectiveAmount(id);
    // A group split off for its depth stands on one row.
    if (IsGroupRow(value::Required(m_previousDb)))
        return subtreeAmount(id);
    return rowAmount();
}

void SumView::writePreviousHeader()
{
    const auto sheet = Sheet();
    const auto put = [&sheet](const char* cell, value::Date date) {
        const xl::Range target = sheet->Range(QString::fromLatin1(cell));
        target.setValue(QStringLiteral("'") + value::Format(value::Variant(date), QStringLiteral("dd/mm/yyyy")));
        target.setHorizontalAlignment(xl::xlRight);
    };
    put("H2", periodBegin());
    put("H3", periodEnd());
    put("J2", shiftYears(periodBegin(), -1));
    put("J3", shiftYears(periodEnd(), -1));
    // L holds the differences now: its caption in the frame names the budget's debit side.
    sheet->Cells(Frame().firstRow - 1, Difference).setValue(QStringLiteral("Differenz"));
    // Deletes the work columns Q and R, then shows J to L, hides K again, and hides D to G.
    sheet->Columns(foundation::ColumnRange(17, 2)).Delete();
    sheet->Columns(foundation::ColumnRange(10, 3)).setHidden(false);
    sheet->Columns(foundation::ColumnLetters(11)).setHidden(true);
    sheet->Columns(foundation::ColumnRange(4, 4)).setHidden(true);
}

} // namespace views
