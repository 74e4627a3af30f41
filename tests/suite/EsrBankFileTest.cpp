// ESR files in the shape banks deliver them: records padded with blanks to 126 characters, CR LF
// between the lines and none after the last, total records of 87 characters, submission references
// of digits and blanks in any mix, two participants each with its total. The test reads the fixed
// columns itself and compares every field of every record with what the reader gives and what the
// import stores.

#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrRecordFile.h"
#include "suite/billing/EsrRecords.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/TestFiles.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Error.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using suite::EsrPayment;
using suite::EsrRecordFile;

// Reads an ESR file shaped as banks deliver it in two independent ways and checks that they agree
// field by field. One way slices the fixed columns here; the other goes through
// EsrRecordFile::Parse and suite::EsrRecords. The file's total records are also checked against
// the records read. Further tests rewrite single columns and build files from
// EsrRecordFile::RecordLine and TotalLine to check refusal texts and repeat flags. The
// EsrBankFileImport fixture creates a fresh database in a temporary folder and answers the
// import's file request through the scripted UI. It then runs suite::EsrImport and returns the
// last message shown, so tests can check both that text and the BesrData rows stored.
const QString BankFile = QStringLiteral(TLX5_FIXTURES "/payments/esr-bank-grouped-references.v11");

// A type-3 record as the columns give it.
struct OwnRecord {
    // The 1-based position among the LF-split pieces, counted before totals are skipped, so it
    // equals the file line the reader reports.
    int line = 0;
    QString code;
    QString participant;
    QString reference;
    // Negated whenever the code's third character is 5, so 005, 015, 105 and 115 all come out
    // below zero.
    qint64 rappen = 0; // a reversal (x05) below zero
    value::Date submitted;
    value::Date processed;
    value::Date credited;
    QString submission; // columns 50 to 59
    QString microfilm; // columns 78 to 86
    QString rejectCode; // column 87
    QString reserve; // columns 88 to 96
    QString charges; // columns 97 to 100
};

struct OwnTotal {
    QString participant;
    qint64 rappen = 0; // below zero for 995
    qint64 count = 0;
};

// Six characters YYMMDD with the century fixed at 2000, e.g. "260420" gives 20 April 2026.
value::Date yymmdd(const QByteArray& text)
{
    return value::Date::fromYmd(2000 + text.left(2).toInt(), text.mid(2, 2).toInt(), text.mid(4, 2).toInt());
}

// Splits on LF and drops a trailing CR. A line starting with 999 or 995 goes to totals, with a
// 12-digit amount at offset 39 and a 12-digit count at offset 51. Every other line is sliced as a
// type-3 record. totals must not be null.
QList<OwnRecord> ownReading(const QByteArray& content, QList<OwnTotal>* totals)
{
    QList<OwnRecord> records;
    int number = 0;
    for (const QByteArray& line : content.split('\n')) {
        ++number;
        // Without this the last field of every line but the last would end in CR, because the bank
        // file separates lines with CR LF and leaves none after the last.
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        if (text.startsWith("999") || text.startsWith("995")) {
            const qint64 rappen = text.mid(39, 12).toLongLong();
            // A 995 total is negated so it can be compared directly with the signed sum of its
            // participant's records.
            totals->append({QString::fromLatin1(text.mid(3, 9)), text.startsWith("995") ? -rappen : rappen,
                text.mid(51, 12).toLongLong()});
            continue;
        }
        OwnRecord r;
        r.line = number;
        r.code = QString::fromLatin1(text.left(3));
        r.participant = QString::fromLatin1(text.mid(3, 9));
        r.reference = QString::fromLatin1(text.mid(12, 27));
        // Ten digits of rappen at offset 39, e.g. "0000052505" is 52505 rappen, 525.05.
        r.rappen = text.mid(39, 10).toLongLong() * (text.mid(2, 1) == "5" ? -1 : 1);
        r.submission = QString::fromLatin1(text.mid(49, 10));
        r.submitted = yymmdd(text.mid(59, 6));
        r.processed = yymmdd(text.mid(65, 6));
        r.credited = yymmdd(text.mid(71, 6));
        r.microfilm = QString::fromLatin1(text.mid(77, 9));
        r.rejectCode = QString::fromLatin1(text.mid(86, 1));
        r.reserve = QString::fromLatin1(text.mid(87, 9));
        r.charges = QString::fromLatin1(text.mid(96, 4));
        records.append(r);
    }
    return records;
}

// Currency units here are hundredths of a rappen, so rappen * 100 gives the expected amount. The
// 27-character reference splits into 2 digits system ID, 7 BESR index, 8 account, 9 invoice number
// and a check digit. bankReference joins the 10-character submission reference and the 9-character
// microfilm number.
void expectSame(const EsrPayment& p, const OwnRecord& r)
{
    // Tags any failure with the file line of the record being compared.
    SCOPED_TRACE("line " + std::to_string(r.line));
    EXPECT_EQ(p.line, r.line);
    EXPECT_EQ(p.transactionCode, r.code);
    EXPECT_EQ(p.participant, r.participant);
    EXPECT_EQ(p.reference, r.reference);
    EXPECT_EQ(p.amount, value::Currency::fromUnits(r.rappen * 100));
    EXPECT_EQ(p.submitted, r.submitted);
    EXPECT_EQ(p.processed, r.processed);
    EXPECT_EQ(p.credited, r.credited);
    EXPECT_EQ(p.bankReference, r.submission + r.microfilm);
    EXPECT_EQ(p.rejectCode, r.rejectCode);
    EXPECT_EQ(p.reserve, r.reserve);
    EXPECT_EQ(p.charges, r.charges);
    EXPECT_TRUE(p.identified());
    EXPECT_EQ(p.systemId(), r.reference.left(2).toInt());
    EXPECT_EQ(p.besrIndex(), r.reference.mid(2, 7).toInt());
    // An all-zero account field gives an empty string; otherwise leading zeros fall away, e.g.
    // "00011004" gives "11004".
    EXPECT_EQ(p.accountClient(), r.reference.mid(9, 8).toLongLong() ? QString::number(r.reference.mid(9, 8).toLongLong()) : "");
    EXPECT_EQ(p.billingNr(), r.reference.mid(17, 9).toInt());
}

TEST(EsrBankFile, EveryFieldOfEveryRecordIsReadAsTheColumnsGiveIt)
{
    const QByteArray content = testsupport::fileBytes(BankFile);
    // The shape: 126 characters and CR LF on every line but the last, a total of 87 characters.
    const QList<QByteArray> lines = content.split('\n');
    // Ten records plus two total records; the last piece has no LF after it.
    ASSERT_EQ(lines.size(), 12);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 126 + 1) << i + 1;
    EXPECT_EQ(lines.last().size(), 87);
    EXPECT_FALSE(content.endsWith('\n'));

    QList<OwnTotal> totals;
    const QList<OwnRecord> own = ownReading(content, &totals);
    // The two total lines are left out, leaving the ten type-3 records.
    ASSERT_EQ(own.size(), 10);
    QStringList codes;
    QStringList submissions;
    for (const OwnRecord& r : own)
        codes << r.code, submissions << r.submission;
    EXPECT_EQ(codes, QStringList({"002", "005", "008", "012", "015", "018", "102", "105", "112", "115"}));
    // Digits with blanks inside, only blanks, a leading blank and alternating digits and blanks
    // must all be accepted.
    EXPECT_TRUE(submissions.contains("0001  0001") && submissions.contains("          ")
        && submissions.contains(" 123456789") && submissions.contains("9 9 9 9 9 "));

    // Both readers are compared against the same own reading: Parse on the bytes, and EsrRecords
    // on a QIODevice as the import uses it.
    const QList<EsrPayment> read = EsrRecordFile::Parse(content);
    ASSERT_EQ(read.size(), own.size());
    QBuffer buffer;
    buffer.setData(content);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const suite::EsrRecords held(buffer); // what the import holds
    ASSERT_EQ(held.size(), own.size());
    for (qsizetype i = 0; i < own.size(); ++i) {
        expectSame(read[i], own[i]);
        expectSame(held.at(i), own[i]);
    }
    // Each participant's total counts and sums its own records (one credit, one debit total).
    ASSERT_EQ(totals.size(), 2);
    // Each total is matched to its records by participant number; count and signed sum must both
    // agree.
    for (const OwnTotal& total : totals) {
        qint64 count = 0;
        value::Currency sum;
        for (const EsrPayment& p : read)
            if (p.participant == total.participant)
                ++count, sum += p.amount;
        EXPECT_EQ(count, total.count) << total.participant.toStdString();
        EXPECT_EQ(sum, value::Currency::fromUnits(total.rappen * 100)) << total.participant.toStdString();
    }
    // The second participant closes with a 995 total, so its sum is a debit.
    EXPECT_LT(totals[1].rappen, 0);
}

TEST(EsrBankFile, TheSubmissionReferenceTakesDigitsAndBlanksOnly)
{
    const QList<QByteArray> lines = testsupport::fileBytes(BankFile).split('\n');
    for (const QByteArray& submission :
        {QByteArray("0001--0001"), QByteArray("0001\t 0001"), QByteArray("ABCD  0400"), QByteArray("         x")}) {
        QList<QByteArray> changed = lines;
        changed[8].replace(49, 10, submission);
        try {
            EsrRecordFile::Parse(changed.join('\n'));
            ADD_FAILURE() << "not refused: " << submission.toStdString();
        } catch (const value::Error& e) {
            // The expected error number 5 must be raised for each of the four malformed submission
            // references.
            EXPECT_EQ(e.number(), 5);
            EXPECT_EQ(e.description(),
                QStringLiteral("ESR-Datei, Zeile 9: Ziffern oder Leerzeichen erwartet in der Aufgabereferenz (Spalten 50 "
                               "bis 59) \"%1\".")
                    .arg(QString::fromLatin1(submission)));
        }
    }
}

// An identified payment, as the bank sends one: submission reference and microfilm number given.
EsrPayment identifiedPayment(int billingNr)
{
    EsrPayment p;
    p.participant = QStringLiteral("010123456");
    // System 1, BESR index 1, account 11004 and the given invoice number, so each billing number
    // gives a distinct reference.
    p.reference = EsrRecordFile::Reference(1, 1, QStringLiteral("11004"), billingNr);
    p.amount = value::Currency::fromUnits(5250500); // 525.05
    p.submitted = value::Date::fromYmd(2026, 12, 7);
    p.processed = p.credited = value::Date::fromYmd(2026, 12, 8);
    // Ten characters of submission reference, with blanks inside, followed by the nine-digit
    // microfilm number.
    p.bankReference = QStringLiteral("0001  0001000004711");
    return p;
}

// The records of one participant and its total record, CR LF between the lines.
QByteArray fileOf(const QList<EsrPayment>& payments)
{
    // Requires at least one payment, since the total takes the participant of the first.
    QStringList lines;
    for (const EsrPayment& p : payments)
        lines << EsrRecordFile::RecordLine(p);
    lines << EsrRecordFile::TotalLine(payments.first().participant, payments);
    // No separator after the total record, matching the bank file's shape.
    return lines.join(QStringLiteral("\r\n")).toLatin1();
}

// A record repeats only when it equals an earlier one in every column: a second record that differs
// in one column is a record of its own.
TEST(EsrBankFile, ARecordRepeatsOnlyWhenItEqualsAnEarlierOneInEveryColumn)
{
    // Each case changes only the second of three records; repeats is the flag expected for that
    // second record.
    const struct {
        const char* what;
        std::function<void(EsrPayment&)> change;
        bool repeats;
    } cases[] = {
        {"gleich", [](EsrPayment&) {}, true},
        {"Betrag", [](EsrPayment& p) { p.amount = value::Currency::fromUnits(5250600); }, false},
        {"Gutschrift", [](EsrPayment& p) { p.credited = value::Date::fromYmd(2026, 12, 9); }, false},
        {"Mikrofilm", [](EsrPayment& p) { p.bankReference = QStringLiteral("0001  0001000004712"); }, false},
        {"Zurückweisungscode", [](EsrPayment& p) { p.rejectCode = QStringLiteral("1"); }, false},
        {"Reserve", [](EsrPayment& p) { p.reserve = QStringLiteral("        1"); }, false},
        {"Gebühren", [](EsrPayment& p) { p.charges = QStringLiteral("0045"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EsrPayment first = identifiedPayment(2);
        EsrPayment second = first;
        c.change(second);
        QBuffer buffer;
        // The third record is an unchanged copy of the first, so its flag is true in every case
        // and serves as a control.
        buffer.setData(fileOf({first, second, first}));
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const suite::EsrRecords records(buffer);
        // One flag per record, in file order; the first occurrence is never flagged.
        EXPECT_EQ(records.repeats(), std::vector<bool>({false, c.repeats, true}));
        // Reject code and charges take part in the column comparison yet must still be read into
        // the record itself.
        EXPECT_EQ(records.at(1).rejectCode, second.rejectCode);
        EXPECT_EQ(records.at(1).charges, second.charges);
    }
}

class EsrBankFileImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own database file in its own temporary folder, so earlier imports
        // from other tests cannot be counted as already read.
        database = folder.filePath("Zeit.tdb5r");
        suite::ModuleSchema::createFile(database, "Reporting");
    }
    // Imports the file and answers the message shown.
    QString imported(const QString& file)
    {
        // The import asks for its file through the scripted UI, which answers with the given path.
        ui.answer("BillingEsrImport", {{"File", file}});
        suite::EsrImport import([this] { return database; }, {});
        import.Execute();
        // Returns an empty string when the import showed no message.
        return boxes.shown().isEmpty() ? QString() : boxes.shown().last().request.text;
    }

    QTemporaryDir folder;
    QString database;
    ui::ScopedScriptedMessageBox boxes;
    suite::ScopedScriptedSuiteUi ui;
};

TEST_F(EsrBankFileImport, TheBanksFileIsImportedAsItsColumnsGiveIt)
{
    QList<OwnTotal> totals;
    const QList<OwnRecord> own = ownReading(testsupport::fileBytes(BankFile), &totals);
    EXPECT_EQ(imported(BankFile), "10 Zahlungen eingelesen.");
    suite::SqliteDb db(database, suite::SqliteDb::Mode::ReadOnly);
    // Ordering by ID gives insertion order, which the loop expects to be file order.
    suite::SqliteStatement rows = db.prepare("SELECT SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, "
                                             "BookingState, COALESCE(AccountClient, '') FROM BesrData ORDER BY ID");
    for (const OwnRecord& r : own) {
        SCOPED_TRACE("line " + std::to_string(r.line));
        ASSERT_TRUE(rows.step());
        EXPECT_EQ(rows.int64(0), r.reference.left(2).toInt());
        EXPECT_EQ(rows.int64(1), r.reference.mid(2, 7).toInt());
        EXPECT_EQ(rows.int64(2), r.reference.mid(17, 9).toInt());
        // Dates are stored as serial numbers, so they are compared with Date::serial().
        EXPECT_EQ(rows.real(3), r.submitted.serial());
        // The BookDate column holds the credit date, not the processing date.
        EXPECT_EQ(rows.real(4), r.credited.serial());
        EXPECT_EQ(suite::stored::currencyAt(rows, 5), value::Currency::fromUnits(r.rappen * 100));
        // Every imported row starts with BookingState 0.
        EXPECT_EQ(rows.int64(6), 0);
        const qint64 account = r.reference.mid(9, 8).toLongLong();
        EXPECT_EQ(rows.text(7), account ? QString::number(account) : QString());
    }
    // No rows beyond the ten records may be stored, total records included.
    EXPECT_FALSE(rows.step());
}

// Inside a file only a true repeat is skipped: equal in every column and identified by the bank.
// Records that differ only in the reject code, the charges or the identification, and equal records
// without identification, are payments of their own.
TEST_F(EsrBankFileImport, InsideAFileOnlyATrueRepeatIsSkipped)
{
    const struct {
        const char* what;
        std::function<void(EsrPayment&, EsrPayment&)> change;
        QString message;
        int stored;
    } cases[] = {
        {"Zurückweisungscode", [](EsrPayment&, EsrPayment& p) { p.rejectCode = QStringLiteral("1"); },
            "2 Zahlungen eingelesen.", 2},
        {"Gebühren", [](EsrPayment&, EsrPayment& p) { p.charges = QStringLiteral("0120"); }, "2 Zahlungen eingelesen.",
            2},
        {"Identifikation", [](EsrPayment&, EsrPayment& p) { p.bankReference = QStringLiteral("0001  0002000004712"); },
            "2 Zahlungen eingelesen.", 2},
        {"gleich", [](EsrPayment&, EsrPayment&) {},
            QString::fromUtf8(
                "1 Zahlung eingelesen. 1 stand zweimal in der Datei. Der Totalsatz zählt die doppelte Zahlung mit."),
            1},
        {"gleich ohne Identifikation",
            [](EsrPayment& first, EsrPayment& second) { first.bankReference = second.bankReference = QString(); },
            "2 Zahlungen eingelesen.", 2},
    };
    int billingNr = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate billing number per case keeps the earlier cases' stored payments out of the
        // count below and out of the already-imported check.
        ++billingNr; // each case pays an invoice of its own
        EsrPayment first = identifiedPayment(billingNr);
        EsrPayment second = first;
        c.change(first, second);
        const QString file = testsupport::writtenFile(
            folder.filePath(QStringLiteral("Fall%1.v11").arg(billingNr)), fileOf({first, second}));
        EXPECT_EQ(imported(file), c.message);
        suite::SqliteDb db(database, suite::SqliteDb::Mode::ReadOnly);
        EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BesrData WHERE BillingNr = %1").arg(billingNr)),
            c.stored);
    }
}

// The message tells the payments an earlier import holds apart from the repeats inside the file,
// which the file's total record counts.
TEST_F(EsrBankFileImport, TheMessageTellsEarlierImportsAndRepeatsInTheFileApart)
{
    // a appears twice, b three times and c once: three distinct payments plus three extra copies,
    // which the total still counts.
    const EsrPayment a = identifiedPayment(1);
    const EsrPayment b = identifiedPayment(2);
    const EsrPayment c = identifiedPayment(3);
    const QString file = testsupport::writtenFile(folder.filePath("Mehrfach.v11"), fileOf({a, a, b, b, b, c}));
    EXPECT_EQ(imported(file),
        QString::fromUtf8("3 Zahlungen eingelesen. 3 standen ein weiteres Mal in der Datei. Der Totalsatz zählt die "
                          "doppelten Zahlungen mit."));
    // Importing the same file again stores nothing; all three were read by the first import, and
    // the repeats inside the file are still reported.
    EXPECT_EQ(imported(file),
        QString::fromUtf8("0 Zahlungen eingelesen. 3 waren bereits eingelesen. 3 standen ein weiteres Mal in der "
                          "Datei. Der Totalsatz zählt die doppelten Zahlungen mit."));
    // Only a, already stored, appears twice, which switches the wording to the singular.
    const QString twice = testsupport::writtenFile(folder.filePath("Zweimal.v11"), fileOf({a, a}));
    EXPECT_EQ(imported(twice),
        QString::fromUtf8("0 Zahlungen eingelesen. 1 war bereits eingelesen. 1 stand zweimal in der Datei. Der "
                          "Totalsatz zählt die doppelte Zahlung mit."));
}

// One record is told in the singular.
TEST_F(EsrBankFileImport, OnePaymentIsToldInTheSingular)
{
    const QList<QByteArray> lines = testsupport::fileBytes(BankFile).split('\n');
    // The sixth piece is the first participant's total record, because five records precede it.
    QByteArray total = lines[5];
    // Offsets 39 to 62 receive an amount of 52505 rappen and a count of 1, so the total describes
    // only the first record.
    total.replace(39, 24, "000000052505000000000001");
    const QString one = testsupport::writtenFile(folder.filePath("Eine.v11"), lines[0] + "\n" + total);
    EXPECT_EQ(imported(one), "1 Zahlung eingelesen.");
    // The second run finds the one payment already stored.
    EXPECT_EQ(imported(one), "0 Zahlungen eingelesen. 1 war bereits eingelesen.");
}

} // namespace
