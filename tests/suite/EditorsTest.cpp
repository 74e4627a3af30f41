// The suite's editors and year-end steps over the demo years: each change is checked, written in
// one transaction and reflected in the engine's balances; the callback hears of posted journals.

#include "suite/SuiteTest.h"
#include "suite/editors/AccountEditor.h"
#include "suite/editors/BookingEditor.h"
#include "suite/editors/EditorWindow.h"
#include "suite/engine/BookEntries.h"
#include "suite/engine/BookMovements.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/EngineCallback.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/TestFiles.h"
#include "support/ValueTesting.h"

#include <QDir>
#include <QFileInfo>

namespace {

using suite::SqliteDb;
using value::Currency;
using value::Date;
using value::errorOf;
using value::Variant;

// Exercises the suite's booking, account and table editors and its year-end steps against the demo
// years the fixture opens. Each test queues dialog answers with ui.answer in the order the dialogs
// will appear, then calls an entry point on suite. It checks the engine's objects, the message
// boxes recorded in boxes, and rows read back from the year's file through a separate read-only
// SqliteDb. files[0] holds the closed earlier year and files[1] the open one. Comparing file bytes
// before and after shows that a refused action writes nothing.
Currency money(const char* text)
{
    return Currency::fromInvariantString(QString::fromLatin1(text));
}

// Builds one editor line as the dialog would return it. An empty Debit or Credit means the line
// books only one side, as in a split booking. Text is read as UTF-8 because it may hold umlauts;
// codes and amounts are plain Latin-1.
QVariantMap line(const char* debit, const char* credit, const char* amount, const char* text = "", const char* tax = "")
{
    return {{QStringLiteral("Debit"), QString::fromLatin1(debit)},
        {QStringLiteral("Credit"), QString::fromLatin1(credit)},
        {QStringLiteral("Amount"), QString::fromLatin1(amount)}, {QStringLiteral("Text"), QString::fromUtf8(text)},
        {QStringLiteral("Tax"), QString::fromLatin1(tax)}};
}

// Keeps every Action call in arrival order, so a test can check both the name and the value the
// engine reports. The engine receives it as a shared_ptr through setCallback.
class RecordingCallback : public suite::EngineCallback {
public:
    void Action(Variant& actionName, Variant& value) override { calls.append({actionName, value}); }
    QList<std::pair<Variant, Variant>> calls;
};

class EditorsTest : public suitetest::SuiteTest {
protected:
    // Opens a new read-only connection on each call, so the result reflects what the editors have
    // committed. It returns the first column of the query as an integer.
    std::int64_t count(const QString& file, const char* sql)
    {
        SqliteDb db(file, SqliteDb::Mode::ReadOnly);
        return db.scalarInt(QString::fromUtf8(sql));
    }
};

TEST_F(EditorsTest, ANewSplitBookingIsStoredWithItsCounterAccounts)
{
    const auto engine = openYear(2026);
    const auto accounts = engine->Accounts();
    const Currency client = accounts->Item("11001")->Balance();
    const Currency vat = accounts->Item("2200")->Balance();
    // The three lines balance. The client is debited 1081 against a credit of 1000 on revenue with
    // tax code UN81 and a credit of 81 on account 2200.
    ui.answer(QStringLiteral("BookingEditor"),
        {{QStringLiteral("Date"), QStringLiteral("20.10.2026")},
            {QStringLiteral("Reference"), QStringLiteral("RE 2026-9001")},
            {QStringLiteral("Lines"),
                QVariantList {line("11001", "", "1081", "Rechnung Umbau"),
                    line("", "3400", "1000", "Rechnung Umbau", "UN81"), line("", "2200", "81", "Rechnung Umbau")}}});
    const auto editor = suite->BookingEditor();
    // Passing "11001" preselects that account; the check below reads it back as the Debit of the
    // first line the dialog showed.
    editor->New(QStringLiteral("11001"));
    ASSERT_GT(editor->lastStoredId(), 0);
    EXPECT_EQ(
        ui.calls().last().shown.value(QStringLiteral("Lines")).toList().first().toMap().value(QStringLiteral("Debit")),
        QStringLiteral("11001"));
    EXPECT_EQ(accounts->Item("11001")->Balance(), client + Currency(1081));
    // A credit lowers the balance, so the 81 on account 2200 appears as a decrease, while the
    // client's debit of 1081 raises its balance.
    EXPECT_EQ(accounts->Item("2200")->Balance(), vat - Currency(81));

    const auto stored = engine->BookEntries()->Item(editor->lastStoredId());
    EXPECT_EQ(stored->Reference(), QStringLiteral("RE 2026-9001"));
    EXPECT_EQ(stored->Date(), Date::fromYmd(2026, 10, 20));
    const auto moves = stored->Movements();
    ASSERT_EQ(moves->Count(), 3);
    // In a split booking the movement on the single debit side has no counter-account (0), while
    // each credit movement points back at the client account.
    EXPECT_EQ(moves->Item(1)->BalancingAccountID(), 0);
    EXPECT_EQ(moves->Item(2)->BalancingAccountID(), accounts->Item("11001")->ID());
    // The Tax code given on the second line is stored as the tax row's ID, not as its code text.
    EXPECT_EQ(moves->Item(2)->TaxID(), 1);
    // Credit amounts are stored negative, so the credit of 81 is read back as -81.
    EXPECT_EQ(moves->Item(3)->Amount(), Currency(-81));
    // The stored entry also carries the fixture user's name as creator and a creation time.
    EXPECT_EQ(count(files[1],
                  "SELECT COUNT(*) FROM BookEntries WHERE CreatedBy = 'Luca D''Angelo' AND "
                  "CreatedAt IS NOT NULL AND Reference = 'RE 2026-9001'"),
        1);
}

TEST_F(EditorsTest, EditingShowsTheBookingsLinesAndRefusesWhatDoesNotBalance)
{
    const auto engine = openYear(2026);
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    // A transfer from the post to the bank: one line with both accounts.
    const int id = int(db.scalarInt(QStringLiteral(
        "SELECT b.ID FROM BookEntries b JOIN Movements m ON m.EntryID = b.ID WHERE b.Definitive IS NULL AND "
        "m.Text = 'Übertrag Post an Bank' ORDER BY b.ID LIMIT 1")));
    ASSERT_GT(id, 0);
    // Answers are used in order. The first does not balance: debits 100 + 5 against a credit of
    // 100, a difference of 5. The editor reports this and shows the dialog again, and the second
    // answer is accepted.
    ui.answer(QStringLiteral("BookingEditor"),
        {{QStringLiteral("Lines"), QVariantList {line("1020", "1010", "100"), line("1000", "", "5")}}});
    ui.answer(
        QStringLiteral("BookingEditor"), {{QStringLiteral("Lines"), QVariantList {line("1020", "1010", "123.45")}}});
    const auto editor = suite->BookingEditor();
    editor->Edit(id);
    // The first display shows the stored transfer as it is, a single line carrying both accounts.
    const auto shown = ui.callsOf(QStringLiteral("BookingEditor")).first();
    EXPECT_EQ(shown.caption, QStringLiteral("Buchung %1").arg(id));
    const QVariantList lines = shown.shown.value(QStringLiteral("Lines")).toList();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toMap().value(QStringLiteral("Debit")), QStringLiteral("1020"));
    EXPECT_EQ(lines[0].toMap().value(QStringLiteral("Credit")), QStringLiteral("1010"));
    // Only the imbalance produces a box; the accepted second answer adds none.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text, QStringLiteral("Die Buchung ist nicht ausgeglichen (Differenz 5)."));
    EXPECT_EQ(editor->lastStoredId(), id);
    const auto moves = engine->BookEntries()->Item(id)->Movements();
    EXPECT_EQ(moves->Item(1)->Amount(), money("123.45"));
    EXPECT_EQ(moves->Item(2)->Amount(), money("-123.45"));
    {
        SqliteDb check(files[1], SqliteDb::Mode::ReadOnly);
        // Editing records who changed the entry and when; the time is the fixture clock's now.
        auto changed = check.prepare(QStringLiteral("SELECT ChangedBy, ChangedAt FROM BookEntries WHERE ID = ?"));
        changed.bind(1, id);
        ASSERT_TRUE(changed.step());
        EXPECT_EQ(changed.text(0), QStringLiteral("Luca D'Angelo"));
        EXPECT_EQ(suite::stored::dateAt(changed, 1), clock.now());
    }

    // Unknown codes are reported; cancelling stores nothing.
    ui.answer(QStringLiteral("BookingEditor"), {{QStringLiteral("Lines"), QVariantList {line("1020", "4711", "1")}}});
    editor->Edit(id);
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Das Konto '4711' gibt es nicht."));
    EXPECT_EQ(engine->BookEntries()->Item(id)->Movements()->Item(1)->Amount(), money("123.45"));
    // An ID with no entry raises InvalidProcedureCall rather than opening a dialog.
    EXPECT_EQ(errorOf([&] { editor->Edit(999999); }), value::err::InvalidProcedureCall);
}

TEST_F(EditorsTest, PostedBookingsAndClosedYearsAreNotOpenedForChanges)
{
    openYear(2026);
    // Picks the lowest ID among entries that are already posted definitively.
    const int posted = int(count(files[1], "SELECT MIN(ID) FROM BookEntries WHERE Definitive IS NOT NULL"));
    suite->BookingEditor()->Edit(posted);
    // A posted entry gets a message box instead of the editor dialog.
    EXPECT_TRUE(ui.callsOf(QStringLiteral("BookingEditor")).isEmpty());
    EXPECT_EQ(boxes.shown().last().request.text,
        QStringLiteral("Die Buchung %1 ist definitiv verbucht und kann nicht mehr geändert werden.").arg(posted));
    // With the closed year open, creating a booking, editing journals and editing an account all
    // raise InvalidProcedureCall.
    openYear(2025);
    EXPECT_EQ(errorOf([&] { suite->BookingEditor()->New(); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { suite->JournalsEdit(); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { suite->AccountEditor()->Edit(QStringLiteral("1020")); }), value::err::InvalidProcedureCall);
}

TEST_F(EditorsTest, GotoOpensTheBookingOfADocumentNumber)
{
    openYear(2026);
    // This is the highest document number, so adding 50 to it below gives a number no entry can
    // have.
    const int last = int(count(files[1], "SELECT MAX(DocumentID) FROM BookEntries"));
    const int id = int(
        count(files[1], "SELECT ID FROM BookEntries WHERE DocumentID = (SELECT MAX(DocumentID) FROM BookEntries)"));
    ui.answer(QStringLiteral("BookingGoto"), {{QStringLiteral("DocumentID"), last}});
    suite->BookingEditor()->Goto();
    ASSERT_EQ(ui.callsOf(QStringLiteral("BookingEditor")).size(), 1);
    // The caption shows the entry's ID, not the document number that was entered.
    EXPECT_EQ(ui.callsOf(QStringLiteral("BookingEditor")).first().caption, QStringLiteral("Buchung %1").arg(id));
    ui.answer(QStringLiteral("BookingGoto"), {{QStringLiteral("DocumentID"), last + 50}});
    suite->BookingEditor()->Goto();
    EXPECT_EQ(boxes.shown().last().request.text,
        QStringLiteral("Es gibt keine Buchung mit der Belegnummer %1.").arg(last + 50));
    // The window a caller placed opens there.
    suite->BookingEditor()->Form()->setLeft(1500);
    suite->BookingEditor()->Form()->setTop(3000);
    EXPECT_EQ(suite->BookingEditor()->Form()->placedPixels(), std::make_pair(100, 200));
}

TEST_F(EditorsTest, AccountEditorChangesAccountsAndCreatesClientAccounts)
{
    const auto engine = openYear(2026);
    ui.answer(QStringLiteral("AccountEditor"), {{QStringLiteral("Name"), QStringLiteral("Bank UBS Hauptkonto")}});
    suite->AccountEditor()->Edit(QStringLiteral("1020"), Variant::missing(), 0, 0);
    EXPECT_EQ(engine->Accounts()->Item("1020")->Name(), QStringLiteral("Bank UBS Hauptkonto"));

    // The first answer reuses the taken code 1000 and is refused with a box. The dialog opens
    // again, and the second answer creates 1030 under group 100.
    ui.answer(QStringLiteral("AccountEditor"),
        {{QStringLiteral("Code"), QStringLiteral("1000")}, {QStringLiteral("Name"), QStringLiteral("Doppelt")}});
    ui.answer(QStringLiteral("AccountEditor"),
        {{QStringLiteral("Code"), QStringLiteral("1030")}, {QStringLiteral("Name"), QStringLiteral("Bank Raiffeisen")},
            {QStringLiteral("Parent"), QStringLiteral("100")}});
    suite->AccountEditor()->Edit(QString());
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Die Kontonummer 1000 ist schon vergeben."));
    const auto added = engine->Accounts()->Item("1030");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ParentID(), engine->Accounts()->Item("100")->ID());
    // Adding the child updates the parent, which now reports children.
    EXPECT_TRUE(engine->Accounts()->Item("100")->HasChildren());

    // Turning account 1000 into a sum account is refused because it has bookings. The queued
    // cancel then closes the dialog without a change.
    ui.answer(QStringLiteral("AccountEditor"), {{QStringLiteral("IsSum"), true}});
    ui.cancel(QStringLiteral("AccountEditor"));
    suite->AccountEditor()->Edit(QStringLiteral("1000"));
    EXPECT_EQ(boxes.shown().last().request.text,
        QStringLiteral("Das Konto 1000 hat Buchungen und kann kein Gruppen- oder Sammelkonto werden."));

    ui.answer(QStringLiteral("CreateClient"), {{QStringLiteral("Name"), QStringLiteral("Familie Nüesch")}});
    // The new client account under master 2030 receives code 0016 and is not on the debit side.
    const auto client = suite->AccountEditor()->CreateClient(QStringLiteral("2030"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->Code(), QStringLiteral("0016"));
    EXPECT_EQ(client->MasterID(), engine->Accounts()->Item("2030")->ID());
    EXPECT_FALSE(client->DebitSide());
    ui.cancel(QStringLiteral("CreateClient"));
    // A cancelled CreateClient returns nullptr. Called without a master, the dialog offers 1100 as
    // its default.
    EXPECT_EQ(suite->AccountEditor()->CreateClient(), nullptr);
    EXPECT_EQ(ui.calls().last().shown.value(QStringLiteral("Master")), QStringLiteral("1100"));
}

TEST_F(EditorsTest, TableEditorsWriteTheirRowsAndKeepRowsInUse)
{
    openYear(2026);
    // One answer holds updates, inserts and removals. Removing ID 2 is refused because rows still
    // use it, but the update and the insert are still written. The empty second answer closes the
    // dialog that appears again after the box.
    ui.answer(QStringLiteral("JournalsEdit"),
        {{QStringLiteral("Update"),
             QVariantList {
                 QVariantMap {{QStringLiteral("ID"), 1}, {QStringLiteral("Name"), QStringLiteral("Allgemein")}}}},
            {QStringLiteral("Insert"),
                QVariantList {
                    QVariantMap {{QStringLiteral("Code"), 5}, {QStringLiteral("Name"), QStringLiteral("Kasse")}}}},
            {QStringLiteral("Remove"), QVariantList {2}}});
    ui.answer(QStringLiteral("JournalsEdit"), {});
    suite->JournalsEdit();
    EXPECT_EQ(boxes.shown().first().request.text,
        QStringLiteral("Die Zeile mit der ID 2 wird noch verwendet und kann nicht gelöscht werden."));
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Journals WHERE Name = 'Kasse' AND Code = 5")), 1);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Journals WHERE ID = 1 AND Name = 'Allgemein'")), 1);
    // The refused row ID 2 is still in the table.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Journals WHERE ID = 2")), 1);

    // An inserted row with an empty name is refused with a box, and the table keeps its 4 periods.
    ui.answer(QStringLiteral("PeriodsEdit"),
        {{QStringLiteral("Insert"), QVariantList {QVariantMap {{QStringLiteral("Name"), QString()}}}}});
    suite->PeriodsEdit();
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Das Feld 'Bezeichnung' darf nicht leer sein."));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Periods")), 4);
}

TEST_F(EditorsTest, ANewTaxRateEndsTheRecordOfTheOldRateInTheHistory)
{
    openYear(2026);
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    const int id = int(db.scalarInt(QStringLiteral("SELECT ID FROM Taxes WHERE Code = 'UN81'")));
    // Lists each history record of tax UN81 as "date description rate", ordered by start date and
    // then ID, so records can be compared as strings.
    const auto history = [&] {
        QStringList records;
        auto query = db.prepare(QStringLiteral(
            "SELECT DateFrom, Description, HistoryRate FROM TaxHistories WHERE TaxID = ? ORDER BY DateFrom, ID"));
        query.bind(1, id);
        while (query.step())
            records << QStringLiteral("%1 %2 %3")
                           .arg(suite::stored::dateAt(query, 0).toQDate().toString(Qt::ISODate), query.text(1))
                           .arg(query.real(2));
        return records;
    };
    // Queues a TaxesEdit answer that updates the tax row's rate and name, then runs the editor.
    const auto setRate = [&](const QVariant& rate, const char* name = "Umsatz Normalsatz") {
        ui.answer(QStringLiteral("TaxesEdit"),
            {{QStringLiteral("Update"),
                QVariantList {QVariantMap {{QStringLiteral("ID"), id}, {QStringLiteral("Rate"), rate},
                    {QStringLiteral("Name"), QString::fromUtf8(name)}}}}});
        suite->TaxesEdit();
    };
    const QString before = QStringLiteral("2018-01-01 Umsatz Normalsatz 8.1% (bis 2023) 7.7");
    // Saving the current rate of 8.1 again leaves the two existing records as they are.
    setRate(8.1);
    EXPECT_EQ(history(), QStringList({before, QStringLiteral("2024-01-01 Umsatz Normalsatz 8.1% 8.1")}));
    // A different rate ends the current record on the day before the clock's date and starts a new
    // record on that date.
    setRate(9.0);
    const QStringList changed {before, QStringLiteral("2024-01-01 Umsatz Normalsatz 8.1% (bis 14.06.2026) 8.1"),
        QStringLiteral("2026-06-15 Umsatz Normalsatz 9")};
    EXPECT_EQ(history(), changed);
    // Corrected the same day: the day's record takes the rate, no further period.
    setRate(9.5, "Umsatz Normalsatz neu");
    EXPECT_EQ(history().mid(0, 2), changed.mid(0, 2));
    EXPECT_EQ(history().value(2), QStringLiteral("2026-06-15 Umsatz Normalsatz neu 9.5"));
    EXPECT_EQ(history().size(), 3);
}

TEST_F(EditorsTest, BalancedOpeningBalancesBecomeTheSavedVersion)
{
    const auto engine = openYear(2026);
    const int cash = engine->Accounts()->Item("1000")->ID();
    const int retained = engine->Accounts()->Item("2900")->ID();
    const Currency cashOpening = engine->Accounts()->Item("1000")->OpeningBalance();
    auto change = [&](int id, Currency amount) {
        return QVariantMap {{QStringLiteral("ID"), id}, {QStringLiteral("OpeningBalance"), amount.toInvariantString()}};
    };
    // Raising cash by 10 and lowering account 2900 by 10 keeps the opening balance even. The
    // difference stays zero and this becomes the saved version.
    ui.answer(QStringLiteral("OpenBalancesEdit"),
        {{QStringLiteral("Update"),
            QVariantList {change(cash, cashOpening + Currency(10)),
                change(retained, engine->Accounts()->Item("2900")->OpeningBalance() - Currency(10))}}});
    suite->OpenBalancesEdit();
    EXPECT_EQ(engine->OpeningBalanceDifference(), Currency());
    EXPECT_EQ(
        engine->Accounts()->Item("1000")->Balance(), engine->Accounts()->Item("1000")->BalanceAt(engine->YearEnd()));
    // Setting cash alone to zero unbalances the opening by the whole previous cash opening, so the
    // difference is -(cashOpening + 10).
    ui.answer(
        QStringLiteral("OpenBalancesEdit"), {{QStringLiteral("Update"), QVariantList {change(cash, Currency())}}});
    suite->OpenBalancesEdit();
    EXPECT_EQ(engine->OpeningBalanceDifference(), -(cashOpening + Currency(10)));
    // Restoring brings back the last balanced version, the one saved by the first edit.
    engine->OpeningBalanceRestore();
    EXPECT_EQ(engine->Accounts()->Item("1000")->OpeningBalance(), cashOpening + Currency(10));
}

TEST_F(EditorsTest, TheBookingEditorRefusesAmountsTheBooksCannotHoldAndDatesInADefinitivePeriod)
{
    openYear(2026);
    // Reads the open year's whole file, so any write at all, even a partial one, would show up as
    // a change.
    const auto bytes = [this] { return testsupport::fileBytes(files[1]); };
    const struct {
        const char* date;
        QVariantList lines;
        const char* message;
    } cases[] = {
        {"20.10.2026", {line("6000", "1020", "1.005")},
            "Zeile 1, Betrag: der Betrag 1.005 hat mehr als zwei Dezimalstellen."},
        {"20.10.2026", {line("6000", "1020", "10"), line("6510", "1020", "0.004")},
            "Zeile 2, Betrag: der Betrag 0.004 hat mehr als zwei Dezimalstellen."},
        {"10.02.2026", {line("6000", "1020", "10")},
            "Das Datum 10.02.2026 liegt im definitiven Journal 1 (01.01.2026 - "},
    };
    const auto editor = suite->BookingEditor();
    for (const auto& c : cases) {
        const QByteArray before = bytes();
        ui.answer(QStringLiteral("BookingEditor"),
            {{QStringLiteral("Date"), QString::fromLatin1(c.date)}, {QStringLiteral("Lines"), c.lines}});
        editor->New(Variant::missing());
        // Every case must show a box and leave the file byte for byte unchanged.
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_TRUE(boxes.shown().last().request.text.startsWith(QString::fromUtf8(c.message)))
            << boxes.shown().last().request.text.toStdString();
        EXPECT_TRUE(bytes() == before) << c.message;
    }
}

TEST_F(EditorsTest, PostingWritesADefinitiveJournalAndTellsTheCallback)
{
    const auto engine = openYear(2026);
    auto callback = std::make_shared<RecordingCallback>();
    engine->setCallback(callback);
    // Counts the unposted entries up to the cut-off, the number that posting should mark.
    const std::int64_t open
        = count(files[1], "SELECT COUNT(*) FROM BookEntries WHERE Definitive IS NULL AND Date <= 46356");
    ASSERT_GT(open, 0);
    ui.answer(QStringLiteral("ClotureDoDefinitive"), {{QStringLiteral("DateTo"), QStringLiteral("30.11.2026")}});
    suite->ClotureDoDefinitive();
    // Posting fires the callback once, with DoneDefinitive and the new journal ID 4. Exactly the
    // counted entries are marked with that journal.
    ASSERT_EQ(callback->calls.size(), 1);
    EXPECT_EQ(callback->calls[0].first, Variant("DoneDefinitive"));
    EXPECT_EQ(callback->calls[0].second, Variant(4));
    EXPECT_EQ(count(files[1], "SELECT COUNT(*) FROM BookEntries WHERE Definitive = 4 AND DefinitiveJournal = 4"), open);
    EXPECT_EQ(
        count(files[1], "SELECT COUNT(*) FROM DefinitiveJournals WHERE ID = 4 AND CreatedBy = 'Luca D''Angelo'"), 1);

    // With nothing left to post, the callback is not called again and a box explains why.
    ui.answer(QStringLiteral("ClotureDoDefinitive"), {{QStringLiteral("DateTo"), QStringLiteral("30.11.2026")}});
    suite->ClotureDoDefinitive();
    EXPECT_EQ(callback->calls.size(), 1);
    EXPECT_EQ(
        boxes.shown().last().request.text, QStringLiteral("Es gibt keine unverbuchten Buchungen bis 30.11.2026."));
}

TEST_F(EditorsTest, ClosingTheYearOpensTheNextWithTheClosingBalances)
{
    const auto engine = openYear(2026);
    const auto accounts = engine->Accounts();
    Currency result;
    // The result is the balance of account "E", summed over a list holding only that code.
    for (const char* code : {"E"})
        result += accounts->Item(code)->Balance();
    const Currency bank = accounts->Item("1020")->Balance();
    const Currency retained = accounts->Item("2900")->Balance();
    const Currency client = accounts->Item("0010")->Balance();
    const QByteArray closedYear = testsupport::fileBytes(files[0]);
    ui.answer(QStringLiteral("ClotureExecute"), {});
    suite->ClotureExecute();
    // Closing writes the next year's file into the fixture folder under this name.
    const QString next = QDir(folder.path()).filePath(QStringLiteral("Alpenblick 2027.tdb5f"));
    ASSERT_TRUE(QFileInfo::exists(next));
    EXPECT_EQ(engine->YearState(), 1);
    // The closed year 2025 is never written: its file stays byte for byte, without 2027 in its list.
    EXPECT_TRUE(testsupport::fileBytes(files[0]) == closedYear);
    // The open year and the new file both list three business years.
    for (const QString& file : {files[1], next})
        EXPECT_EQ(count(file, "SELECT COUNT(*) FROM BusinessYears"), 3) << file.toStdString();

    // Closing 2026 again while 2027 is closed is refused before anything is written.
    SqliteDb(next).exec(QStringLiteral("UPDATE BusinessYears SET State = 2 WHERE ID = 3"));
    const QByteArray closedNext = testsupport::fileBytes(next);
    const QByteArray open = testsupport::fileBytes(files[1]);
    ui.answer(QStringLiteral("ClotureExecute"), {});
    EXPECT_EQ(errorOf([this] { suite->ClotureExecute(); }), 5);
    EXPECT_TRUE(testsupport::fileBytes(next) == closedNext);
    EXPECT_TRUE(testsupport::fileBytes(files[1]) == open);
    SqliteDb(next).exec(QStringLiteral("UPDATE BusinessYears SET State = 0 WHERE ID = 3"));

    // The new year opens with the closing balances. The bank and the client account carry over,
    // account 2900 receives the result, and account 6000 starts at zero.
    suite->DatabaseOpen(next);
    EXPECT_EQ(engine->YearBegin(), Date::fromYmd(2027, 1, 1));
    EXPECT_EQ(engine->BusinessYearID(), 3);
    EXPECT_EQ(engine->Client()->Name(), QStringLiteral("Alpenblick Treuhand AG"));
    EXPECT_EQ(engine->Accounts()->Item("1020")->OpeningBalance(), bank);
    EXPECT_EQ(engine->Accounts()->Item("0010")->Balance(), client);
    EXPECT_EQ(engine->Accounts()->Item("2900")->OpeningBalance(), retained + result);
    EXPECT_EQ(engine->Accounts()->Item("6000")->OpeningBalance(), Currency());
    EXPECT_EQ(engine->OpeningBalanceDifference(), Currency());
    EXPECT_EQ(engine->SavedOpeningBalanceDifference(), Currency());
    // The new file starts with no entries and with three rows in jet_queries.
    EXPECT_EQ(count(next, "SELECT COUNT(*) FROM BookEntries"), 0);
    EXPECT_EQ(count(next, "SELECT COUNT(*) FROM jet_queries"), 3);
}

TEST_F(EditorsTest, EveryEditEntryPointOpensItsEditorOnTheOpenYear)
{
    openYear(2026);
    // Each case names an entry point through a member pointer. With no answer queued, every dialog
    // comes back cancelled. Rows gives the table size the dialog must show, or -1 where there is
    // no table.
    struct Case {
        void (suite::SuiteInterface::*open)();
        const char* kind;
        const char* caption;
        int rows; // -1: not a table
    } cases[] = {
        {&suite::SuiteInterface::OpenBalancesEdit, "OpenBalancesEdit", "Eröffnungsbilanz", -1},
        {&suite::SuiteInterface::JournalsEdit, "JournalsEdit", "Journale", 5},
        {&suite::SuiteInterface::PeriodsEdit, "PeriodsEdit", "Perioden", 4},
        {&suite::SuiteInterface::TaxesEdit, "TaxesEdit", "Steuercodes", 4},
        {&suite::SuiteInterface::ForeignCurrenciesEdit, "ForeignCurrenciesEdit", "Fremdwährungen", 2},
        {&suite::SuiteInterface::ForeignCurrenciesAdjust, "ForeignCurrenciesAdjust", "Fremdwährungskurse", 24},
        {&suite::SuiteInterface::ClotureExecute, "ClotureExecute", "Jahresabschluss", -1},
        {&suite::SuiteInterface::ClotureDoDefinitive, "ClotureDoDefinitive", "Definitiv verbuchen", -1},
    };
    for (const Case& c : cases) {
        ((*suite).*(c.open))();
        ASSERT_FALSE(ui.calls().isEmpty());
        const suite::ScriptedCall& call = ui.calls().last();
        EXPECT_EQ(call.kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(call.caption, QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_TRUE(call.canceled) << c.kind;
        if (c.rows >= 0) {
            EXPECT_EQ(call.shown.value(QStringLiteral("Rows")).toInt(), c.rows) << c.kind;
        }
    }
    // The new-booking dialog opens with the clock's date as its Date.
    suite->EntryEditorShow(true);
    EXPECT_EQ(ui.calls().last().caption, QStringLiteral("Neue Buchung"));
    EXPECT_EQ(ui.calls().last().shown.value(QStringLiteral("Date")), QStringLiteral("2026-06-15"));
    // The cancelled ClotureExecute in the loop created no next-year file.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Alpenblick 2027.tdb5f"))));
}

} // namespace
