// Every road that writes a booking, with its date in a definitive journal's period, in a closed year and
// in an open period: refused before anything is written (the year's file stays byte-equal, a box says
// why), or booked.

#include "core/Globals.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/editors/BookingEditor.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "value/Date.h"
#include "value/Error.h"

namespace {

using addintest::AddinEnvironment;
using addintest::demoFiles;

// The three states a test case puts the 2026 year's file in before the path books; the order must
// match the names in caseName.
enum class Period { Definitive, Closed, Open };

struct PathCase {
    const char* path;
    Period period;
};

// Builds the test name from the path and the period, e.g. {"Edit", Period::Closed} gives
// "EditClosed"; the array is indexed by the enum's value.
std::string caseName(const ::testing::TestParamInfo<PathCase>& info)
{
    const char* periods[] = {"Definitive", "Closed", "Open"};
    return std::string(info.param.path) + periods[int(info.param.period)];
}

class BookingPathsTest : public AddinEnvironment, public ::testing::WithParamInterface<PathCase> {
protected:
    // Changes the year's file directly in SQL before the handler opens it, then opens the
    // payment-import and time-and-fee modules, so every path finds its data.
    void SetUp() override
    {
        AddinEnvironment::SetUp();
        {
            // The block ends db's scope before makeHandler opens the same file.
            suite::SqliteDb db(yearFile(2026));
            if (GetParam().period == Period::Definitive)
                // A fourth definitive journal over the rest of the year.
                db.exec(QStringLiteral("INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES "
                                       "(9, 46296, 46387, 46300)"));
            // Marks only the business year that Setup points to as closed.
            if (GetParam().period == Period::Closed)
                db.exec(
                    QStringLiteral("UPDATE BusinessYears SET State = 2 WHERE ID = (SELECT BusinessYearID FROM Setup)"));
        }
        makeHandler(yearFile(2026));
        ASSERT_TRUE(handler->DatabaseIsOpenFinance());
        const QStringList modules = testsupport::copyDemoModules(demoFiles(), folder.filePath("Module"));
        // The payment file is written into the module folder before the payment-import module
        // opens its database; modules[0] goes to reporting and modules[1] to payment import.
        suite::DemoRemitexWriter::writePaymentFile(folder.filePath("Module"));
        core::goReportingModule->DatabaseOpen(modules[0]);
        core::goRemitexModule->DatabaseOpen(modules[1]);
    }

    // Counts the stored bookings through a separate read-only connection, so the check does not go
    // through the handler under test.
    qint64 bookings() const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BookEntries"));
    }
    // The whole file, so a refused path can be checked to have written nothing at all, not just no
    // booking.
    QByteArray bytes() const { return testsupport::fileBytes(yearFile(2026)); }
    // The last booking of December: the one the edit moves, or the one just entered on 20.12.
    int lastOfDecember() const
    {
        // MAX(ID) picks the highest-numbered booking from that date on; the Edit path moves it and
        // the New path expects it to be the one just entered.
        return int(suite::SqliteDb(yearFile(2026), suite::SqliteDb::Mode::ReadOnly)
                       .scalarInt(QStringLiteral("SELECT MAX(ID) FROM BookEntries WHERE Date >= 46357")));
    }
    double storedDate(int id) const
    {
        return suite::SqliteDb(yearFile(2026), suite::SqliteDb::Mode::ReadOnly)
            .scalarReal(QStringLiteral("SELECT Date FROM BookEntries WHERE ID = %1").arg(id));
    }
    // A booking as stored, but for its date and change stamp: its head, then its movements.
    QStringList storedRest(int id) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        QStringList rows;
        // quote() turns each column into an SQL literal, so a NULL and a text 'NULL' stay apart;
        // the date and change stamp are left out so an edit can be compared on everything else.
        for (const QString& sql :
            {QStringLiteral("SELECT quote(DocumentID) || '|' || quote(JournalID) || '|' || quote(Reference) || '|' || "
                            "quote(Valuta) || '|' || quote(Kind) || '|' || quote(Tag) || '|' || quote(Tags) || '|' || "
                            "quote(Definitive) || '|' || quote(CreatedBy) || '|' || quote(CreatedAt) "
                            "FROM BookEntries WHERE ID = ?"),
                QStringLiteral("SELECT quote(AccountID) || '|' || quote(BalancingAccountID) || '|' || quote(Amount) || "
                               "'|' || quote(FCAmount) || '|' || quote(Text) || '|' || quote(TaxID) "
                               "FROM Movements WHERE EntryID = ? ORDER BY ID")}) {
            auto query = db.prepare(sql);
            // Both queries take the booking's ID as their only parameter; movements come in ID
            // order, so two snapshots compare row by row.
            query.bind(1, id);
            while (query.step())
                rows << query.text(0);
        }
        return rows;
    }

    // Runs the path up to the step that books; the step that books is run by book().
    void prepare(const QString& path)
    {
        // The dialog answers are queued before each command that asks for them; paths not named
        // here need no preparation.
        if (path == "Payment") {
            suiteUi.answer("RemitexImportFile", {{"Path", suite::DemoRemitexWriter::PaymentFileName}});
            command("X_Import");
            suiteUi.answer("RemitexTransfer", {});
            command("X_Transfer");
        } else if (path == "Esr") {
            suiteUi.answer("BillingEsrImport", {{"File", QStringLiteral("ESR-Zahlungen Dezember 2026.v11")}});
            command("B_ImportExecute");
        }
    }
    void book(const QString& path)
    {
        const auto line = [](const char* debit, const char* credit, const char* amount) {
            return QVariantMap {{"Debit", debit}, {"Credit", credit}, {"Amount", amount}, {"Text", "Test"}};
        };
        if (path == "New") {
            suiteUi.answer(
                "BookingEditor", {{"Date", "20.12.2026"}, {"Lines", QVariantList {line("6000", "1020", "10")}}});
            command("F_EditEntryEdit");
        } else if (path == "Edit") {
            // A booking of December moved to another day.
            suiteUi.answer("BookingEditor", {{"Date", "21.12.2026"}});
            // Edit is called directly rather than by command, so an Error it throws is shown as a
            // box, where the checks below look for refusal messages as on the other paths.
            try {
                core::goSuiteInterface->BookingEditor()->Edit(lastOfDecember());
            } catch (const value::Error& e) {
                ui::MsgBox(e.description());
            }
        } else if (path == "Payment") {
            suiteUi.answer("RemitexBook", {{"Tag", "RX Test"}});
            command("X_Book");
        } else if (path == "Esr") {
            command("B_ImportBook");
        } else if (path == "Closing") {
            // Answers Yes to the box the closing command asks before it books.
            boxes.enqueue(ui::Answer::Yes);
            command("L_ImmoTransferResult");
        } else if (path == "YearEnd") {
            suiteUi.answer("ClotureExecute", {});
            command("F_ClotureExecute");
        }
    }
};

TEST_P(BookingPathsTest, ADefinitivePeriodOrAClosedYearIsRefusedBeforeAnythingIsWritten)
{
    const QString path = QString::fromLatin1(GetParam().path);
    prepare(path);
    // The snapshots are taken after prepare, so only what book() does is measured, and shown marks
    // where that step's boxes begin.
    const qint64 before = bookings();
    const QByteArray file = bytes();
    const int edited = lastOfDecember();
    const double dateBefore = storedDate(edited);
    const QStringList restBefore = storedRest(edited);
    const qsizetype shown = shownBoxes().size();
    book(path);
    const QStringList told = shownBoxes().mid(shown);
    const QString all = told.join('\n');
    // The year-end writes no booking: a definitive period does not stop it.
    const bool refused
        = GetParam().period == Period::Closed || (GetParam().period == Period::Definitive && path != "YearEnd");
    // A closed year refuses every path, the year-end included; a definitive period refuses every
    // path but the year-end.
    if (refused) {
        EXPECT_EQ(bookings(), before);
        EXPECT_TRUE(bytes() == file) << "the year's file changed";
        EXPECT_TRUE(
            all.contains(GetParam().period == Period::Closed ? QStringLiteral("Das Geschäftsjahr ist abgeschlossen")
                                                             : QStringLiteral("liegt im definitiven Journal 9 (")))
            << all.toStdString();
    } else if (path == "YearEnd") {
        EXPECT_TRUE(all.contains(QStringLiteral("Die Eröffnungsbilanz des Geschäftsjahres 2027"))) << all.toStdString();
    } else if (path == "Edit") {
        // The booking keeps its ID with the new date; nothing else of it changed.
        EXPECT_FALSE(all.contains(QStringLiteral("definitiven Journal"))) << all.toStdString();
        EXPECT_EQ(bookings(), before);
        // Guards against a trivial pass: if the booking already had the new date, the next check
        // would prove nothing.
        ASSERT_NE(dateBefore, value::Date::fromYmd(2026, 12, 21).serial());
        EXPECT_EQ(storedDate(edited), value::Date::fromYmd(2026, 12, 21).serial()) << all.toStdString();
        EXPECT_EQ(storedRest(edited), restBefore);
    } else {
        // Payment and ESR may book several entries, so only an increase is required; New must add
        // exactly one, dated 20.12.2026.
        EXPECT_GT(bookings(), before) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("definitiven Journal"))) << all.toStdString();
        if (path == "New") {
            EXPECT_EQ(bookings(), before + 1);
            EXPECT_EQ(storedDate(lastOfDecember()), value::Date::fromYmd(2026, 12, 20).serial());
        }
    }
}

// Six paths times three periods give eighteen cases.
INSTANTIATE_TEST_SUITE_P(EveryPath, BookingPathsTest,
    ::testing::ValuesIn(std::vector<PathCase> {{"New", Period::Definitive}, {"New", Period::Closed},
        {"New", Period::Open}, {"Edit", Period::Definitive}, {"Edit", Period::Closed}, {"Edit", Period::Open},
        {"Payment", Period::Definitive}, {"Payment", Period::Closed}, {"Payment", Period::Open},
        {"Esr", Period::Definitive}, {"Esr", Period::Closed}, {"Esr", Period::Open}, {"Closing", Period::Definitive},
        {"Closing", Period::Closed}, {"Closing", Period::Open}, {"YearEnd", Period::Definitive},
        {"YearEnd", Period::Closed}, {"YearEnd", Period::Open}}),
    caseName);

} // namespace
