// The journal sheet writer of TFViewJournal: rows, booking groups and their shading (see
// TFViewJournal.h).

#include "views/finance/TFViewJournal.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <cmath>
#include <vector>

namespace views {

namespace {

// Writes the journal sheet by running the view's SQL against each source database and writing one
// row per movement. A movement whose booking ID differs from the previous one opens a new group
// and carries the date and document number. journalSources decides which databases are read.
// journalRows first estimates the row count from ID spans (movementsBound) and only runs count
// queries when that estimate would overflow the sheet, so CheckFits can refuse the journal before
// anything is written. In several-databases mode each database gets a bold header row between two
// empty rows and fills the hidden label and file columns.
constexpr int ShadeColor = 204 + 255 * 256 + 204 * 65536; // RGB(204, 255, 204)
// First data row; rows 1 to 3 are the print title rows ($1:$3).
constexpr long FirstRow = 4;

// Numbers run on from 3 (column C): MovementId 4, Date 5 (column E, under the titles in E1 and
// E2), and so on up to File 13.
enum Column { BookingId = 3, MovementId, Date, Document, Account, CounterAccount, Text, Debit, Credit, Label, File };

// One database the journal reads, with its label in several-databases mode.
struct JournalSource {
    jet::Database* database;
    // Owns a database from DatabaseOpenBeside so that database stays valid while the source lives;
    // null for the engine's database, and only non-null ones are closed after their rows.
    std::shared_ptr<jet::Database> opened; // a database opened beside the open one
    // Empty in single-database mode.
    QString label;
};

// The document number as a number (a whole one); Null stays empty, a text stays a text.
value::Variant documentNumber(const value::Variant& document)
{
    // std::nearbyint in the default rounding mode rounds to the nearest whole value, e.g. 17.0
    // stays 17 and 16.6 becomes 17; the result is still a floating value.
    if (document.kind() == value::Variant::Kind::Double || document.kind() == value::Variant::Kind::Single)
        return value::Variant(std::nearbyint(document.floatValue()));
    return document;
}

// The databases of the journal: the open Finance database, or those of the list (Error 9 for an
// entry without a label, 91 for a file that does not open).
std::vector<JournalSource> journalSources(bool several, const value::Variant& databases)
{
    std::vector<JournalSource> sources;
    // Single mode: one source, the engine's own database, with no ownership and an empty label.
    if (!several)
        sources.push_back({&value::Required(value::Required(core::goFinanceEngine).Database()), nullptr, QString()});
    // The list has the form "file,label;file,label". In single mode the loop runs over an empty
    // list. An empty entry, such as after a trailing ";", has one part and so raises Error 9.
    for (const QString& entry : several ? value::CStr(databases).split(QLatin1Char(';')) : QStringList()) {
        const QStringList parts = entry.split(QLatin1Char(','));
        // Parts after the label are ignored.
        if (parts.size() < 2)
            throw value::Error(
                value::err::SubscriptOutOfRange, QStringLiteral("Datenbankliste ohne Bezeichnung: ") + entry);
        const QString file = parts[0].trimmed();
        const auto database = foundation::DatabaseOpenBeside(file);
        if (!database)
            throw value::Error(
                value::err::ObjectVariableNotSet, QStringLiteral("Die Datenbank kann nicht geöffnet werden: ") + file);
        // The source keeps the shared pointer, which keeps the raw pointer beside it valid.
        sources.push_back({database.get(), database, parts[1].trimmed()});
    }
    return sources;
}

// A number no smaller than the movements of the database: the span of their IDs (two index look-ups;
// the journal's rows are movements, each at most once).
long movementsBound(jet::Database& database)
{
    // bound[0] takes Max(ID) and bound[1] takes Min(ID), in the order of the two queries.
    long bound[2] = {};
    int i = 0;
    for (const QString& sql :
        {QStringLiteral("SELECT Max(ID) FROM Movements;"), QStringLiteral("SELECT Min(ID) FROM Movements;")}) {
        const auto result = database.OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
        const value::Variant id = result->Fields(0).Value();
        // An empty table gives Null for both, read as 0.
        bound[i++] = id.isNull() ? 0 : value::CLng(id);
        result->Close();
    }
    // Example: IDs 100 to 250 give 250 - 100 + 1 = 151; an empty table gives 0 rather than 1.
    return bound[0] == 0 && bound[1] == 0 ? 0 : bound[0] - bound[1] + 1;
}

// The sheet rows of the journal (its movements, at most LastEntries when that is above 0); each
// database of several adds an empty row, its header row and an empty row before its bookings. When
// the spans of the movements' IDs fit the sheet, they stand for the counts (the journal then fits).
long journalRows(const std::vector<JournalSource>& sources, const QString& where, int lastEntries, bool several)
{
    // Per database: its movements, capped at lastEntries, plus 3 rows in several mode. Example:
    // 500 and 40 movements with lastEntries 100 give 100 + 3 + 40 + 3 = 146.
    const auto rowsOf = [&](const auto& movementsOf) {
        long rows = 0;
        for (const JournalSource& source : sources) {
            long movements = movementsOf(*source.database);
            if (lastEntries > 0)
                movements = std::min<long>(movements, lastEntries);
            rows += movements + (several ? 3 : 0);
        }
        return rows;
    };
    const long bound = rowsOf(movementsBound);
    // FirstRow - 1 rows precede the data. When the upper bound already fits, it is returned as it
    // stands and no count query runs.
    if (FirstRow - 1 + bound <= core::ReportRows::SheetRowLimit())
        return bound;
    // The exact count uses the same where clause as the journal, run on each database.
    const QString count = QStringLiteral("SELECT Count(*) FROM viewBookEntries")
        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QLatin1Char(';');
    return rowsOf([&count](jet::Database& database) {
        const auto result = database.OpenRecordset(count, jet::dbOpenSnapshot, jet::dbForwardOnly);
        const long movements = value::CLng(result->Fields(0).Value());
        result->Close();
        return movements;
    });
}

const QString Subject = QStringLiteral("Das Journal");

} // namespace

core::ReportFrame TFViewJournal::Frame() const
{
    const bool several = severalDatabases();
    return {.templateKey = QStringLiteral("TFJournal"),
        .printTitleRows = QStringLiteral("$1:$3"),
        .titles = {core::FrameTitle::client(QStringLiteral("E1")), core::FrameTitle::line(QStringLiteral("E2"), msTitle)},
        .firstRow = FirstRow,
        .columns = {{.column = BookingId, .name = QStringLiteral("BookEntries.ID"), .caption = QStringLiteral("Buchung")},
            {.column = MovementId, .name = QStringLiteral("Movements.ID"), .caption = QStringLiteral("Bewegung")},
            {.column = Date, .name = QStringLiteral("Date"), .caption = QStringLiteral("Datum"),
                .style = {.numberFormat = foundation::CellFormatDate(std::nullopt), .horizontalAlignment = xl::xlLeft}},
            {.column = Document, .name = QStringLiteral("DocumentID"), .caption = QStringLiteral("Beleg")},
            {.column = Account, .name = QStringLiteral("Code"), .caption = QStringLiteral("Konto")},
            {.column = CounterAccount, .name = QStringLiteral("BalancingCode"), .caption = QStringLiteral("Gegenkonto")},
            {.column = Text, .name = QStringLiteral("Text"), .caption = QStringLiteral("Text")},
            {.column = Debit, .name = QStringLiteral("Amount >= 0"), .caption = QStringLiteral("Soll")},
            {.column = Credit, .name = QStringLiteral("-Amount < 0"), .caption = QStringLiteral("Haben")},
            {.column = Label, .name = QStringLiteral("database label"), .hidden = several},
            {.column = File, .name = QStringLiteral("database file"), .hidden = several}},
        .keyColumn = BookingId};
}

void TFViewJournal::CheckJournalFits()
{
    const bool several = severalDatabases();
    core::ReportRows::CheckFits(
        Subject, FirstRow, journalRows(journalSources(several, Databases), msWhere, LastEntriesCount, several));
}

void TFViewJournal::WriteJournalRows(bool checkSize)
{
    const bool several = severalDatabases();
    // Built once, so the size check and the writing use the same opened databases.
    const std::vector<JournalSource> sources = journalSources(several, Databases);
    if (checkSize)
        core::ReportRows::CheckFits(Subject, FirstRow, journalRows(sources, msWhere, LastEntriesCount, several));

    // A refresh writes the titles and the rows: the captions stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // A new sheet is made from the frame; an existing one only gets its titles rewritten. If no
    // sheet can be made, nothing is written.
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(msSheetName, Frame()));
        if (!Sheet())
            return;
    } else {
        core::WriteFrameTitles(*Sheet(), Frame());
    }
    const auto sheet = Sheet();
    // mlRows is handed to ReportRows; DeleteRows later uses it as the count of data rows.
    core::ReportRows rows(sheet, Frame(), mlRows, write);
    if (several)
        rows.HideColumns(Label, File); // on every write
    // Shading spans column A up to Credit (K), leaving the label and file columns out.
    rows.ShadeAlternateGroups(1, Credit, ShadeColor);
    for (const JournalSource& source : sources) {
        if (several) {
            rows.ShadeAlternateGroups(1, Credit, ShadeColor, true);
            // Empty row, header row, empty row: the three rows journalRows counts per database.
            rows.SkipRows(1);
            // No further row fits on the sheet, so no database after this one is written.
            if (!rows.NextRow())
                break;
            // Header text is the database file's base name with its label in parentheses, written
            // in the Date column.
            rows.Set(Date, foundation::PathBaseName(source.database->Name()) + QStringLiteral(" (") + source.label
                    + QLatin1Char(')'));
            // Flushed first so the header is on the sheet before its cell is made bold.
            rows.Flush();
            sheet->Cells(int(rows.Row()), Date).Font().setBold(true);
            rows.SkipRows(1);
        }
        const QString file = source.database->Name();
        const auto result = source.database->OpenRecordset(msSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
        auto& fields = result->Fields();
        // Fields are looked up once and read on every MoveNext.
        auto& bookingId = fields.Item("BookEntries.ID");
        auto& movementId = fields.Item("Movements.ID");
        auto& date = fields.Item("Date");
        auto& document = fields.Item("DocumentID");
        auto& code = fields.Item("Code");
        auto& counterCode = fields.Item("BalancingCode");
        auto& text = fields.Item("Text");
        auto& counterAccount = fields.Item("BalancingAccountID");
        auto& amount = fields.Item("Amount");
        // Starts at 0, so the first movement opens a group whenever booking IDs are above 0.
        qint64 previousId = 0;
        // Ends at the end of the recordset or as soon as the sheet has no room for another row.
        for (; !result->Eof() && rows.NextRow(); result->MoveNext()) {
            const value::Variant id = bookingId.Value();
            rows.Set(BookingId, id);
            rows.Set(MovementId, movementId.Value());
            const qint64 booking = value::CLng(id);
            // Movements of one booking that follow each other share one group; only the first
            // carries the date and document.
            if (booking != previousId) {
                rows.StartGroup();
                rows.Set(Date, date.Value());
                rows.Set(Document, documentNumber(document.Value()));
                previousId = booking;
            }
            // Written quoted so account codes stay text on the sheet.
            rows.SetQuoted(Account, code.Value());
            rows.SetQuoted(CounterAccount, counterCode.Value());
            rows.Set(Text, foundation::NameOrDiverse(text.Value(), counterAccount.Value()));
            const value::Currency movement = value::CCur(amount.Value());
            // Zero counts as debit. Example: -25.50 is written as 25.50 under Credit.
            if (movement >= value::Currency())
                rows.Set(Debit, movement);
            else
                rows.Set(Credit, -movement);
            if (several) {
                rows.Set(Label, source.label);
                rows.Set(File, file);
            }
        }
        // Pending rows are written before the recordset and any opened database are closed.
        rows.Flush();
        result->Close();
        // Only databases opened beside the engine's are closed; the engine's database stays open.
        if (source.opened)
            source.opened->Close();
        // Once the writer has stopped, the remaining databases are skipped.
        if (rows.Stopped())
            break;
    }

    sheet->Range(QStringLiteral("E1")).Select();
    Sheet_Activate();
}

void TFViewJournal::DeleteRows()
{
    // Deletes from FirstRow up to FirstRow + mlRows.
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("E1"));
}

} // namespace views
