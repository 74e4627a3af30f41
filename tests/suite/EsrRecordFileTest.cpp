// The bank's ESR record file: check digits, references, records built here and read back, and the
// records the reader refuses.

#include "suite/billing/EsrRecordFile.h"
#include "support/TestFiles.h"
#include "value/Error.h"

#include <gtest/gtest.h>

namespace {

using suite::EsrPayment;
using suite::EsrRecordFile;

// Tests EsrRecordFile on files both built here and taken from fixtures. It checks check digits and
// the layout of references, with the EsrPayment accessors that split them. It checks that
// RecordLine and TotalLine output is read back by Parse, and that faulty or damaged files are
// refused with a message naming the line. payment() builds a record for a fixed participant and
// fixed dates from a reference and an amount in rappen; fixture() loads a file from the payments
// fixtures; refused() returns the text of the error Parse raises.
EsrPayment payment(const QString& reference, qint64 rappen)
{
    EsrPayment p;
    p.participant = QStringLiteral("010123456");
    p.reference = reference;
    p.amount = value::Currency::fromUnits(rappen * 100);
    p.submitted = value::Date::fromYmd(2026, 4, 20);
    p.processed = value::Date::fromYmd(2026, 4, 21);
    p.credited = value::Date::fromYmd(2026, 4, 22);
    return p;
}

QByteArray fixture(const char* name)
{
    return testsupport::fileBytes(QStringLiteral(TLX5_FIXTURES "/payments/") + QLatin1String(name));
}

// Returns an empty string when Parse accepts the content. Any value::Error caught must carry
// number 5.
QString refused(const QByteArray& content)
{
    try {
        EsrRecordFile::Parse(content);
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), 5);
        return e.description();
    }
    return QString();
}

// The all-zero string and the empty string both give 0; single and two-digit inputs pin down the
// digit-by-digit carry.
TEST(EsrRecordFile, CheckDigitsOfKnownReferences)
{
    const struct {
        const char* digits;
        int check;
    } cases[] = {
        {"21000000000313947143000901", 7}, // the banks' example reference
        {"00000000000000000000000000", 0},
        {"1", 1},
        {"31", 9},
        {"04", 2},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EsrRecordFile::CheckDigit(QString::fromLatin1(c.digits)), c.check) << c.digits;
}

TEST(EsrRecordFile, ReferenceCarriesSetAccountAndInvoice)
{
    // 01 for the system, 0000002 for the index, 00011004 for the account and 000000042 for the
    // invoice: 26 digits, then one check digit.
    const QString reference = EsrRecordFile::Reference(1, 2, QStringLiteral("11004"), 42);
    EXPECT_EQ(reference.size(), 27);
    EXPECT_EQ(reference.left(26), QStringLiteral("01000000200011004000000042"));
    EXPECT_EQ(reference.at(26).digitValue(), EsrRecordFile::CheckDigit(reference.left(26)));
    EsrPayment p;
    p.reference = reference;
    EXPECT_EQ(p.systemId(), 1);
    EXPECT_EQ(p.besrIndex(), 2);
    EXPECT_EQ(p.accountClient(), QStringLiteral("11004"));
    EXPECT_EQ(p.billingNr(), 42);
    // An empty account gives eight zeros, which read back as an empty account.
    p.reference = EsrRecordFile::Reference(1, 1, QString(), 7);
    EXPECT_EQ(p.accountClient(), QString());

    // A letter in the account, or an account longer than eight digits, is refused instead of being
    // cut or padded.
    for (const QString& account : {QStringLiteral("11A04"), QStringLiteral("123456789")})
        EXPECT_THROW(EsrRecordFile::Reference(1, 1, account, 1), value::Error) << account.toStdString();
    // The middle part is padded to six digits, giving 01, 012345 and 6.
    EXPECT_EQ(EsrRecordFile::ParticipantDigits(QStringLiteral("01-12345-6")), QStringLiteral("010123456"));
}

TEST(EsrRecordFile, RecordsBuiltHereReadBack)
{
    const QString first = EsrRecordFile::Reference(1, 1, QStringLiteral("11004"), 2);
    const QString second = EsrRecordFile::Reference(1, 2, QStringLiteral("11001"), 1);
    EsrPayment reversal = payment(second, 100);
    reversal.transactionCode = QStringLiteral("005");
    const QString line = EsrRecordFile::RecordLine(payment(first, 52505));
    // RecordLine writes the bare 100 characters, without the bank's padding.
    ASSERT_EQ(line.size(), 100);
    EXPECT_EQ(line.mid(39, 10), QStringLiteral("0000052505"));
    // Submission, processing and credit dates as YYMMDD, one after another from offset 59.
    EXPECT_EQ(line.mid(59, 18), QStringLiteral("260420260421260422"));

    // CR LF and LF line ends, a blank line and the total record are read over.
    const QByteArray content = line.toLatin1() + "\r\n\n" + EsrRecordFile::RecordLine(reversal).toLatin1() + "\n"
        + EsrRecordFile::TotalLine(QStringLiteral("010123456"), {payment(first, 52505), reversal}).toLatin1() + "\r\n";
    const QList<EsrPayment> read = EsrRecordFile::Parse(content);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].line, 1);
    EXPECT_EQ(read[0].reference, first);
    EXPECT_EQ(read[0].participant, QStringLiteral("010123456"));
    EXPECT_EQ(read[0].amount, value::Currency::fromDouble(525.05));
    EXPECT_EQ(read[0].submitted, value::Date::fromYmd(2026, 4, 20));
    EXPECT_EQ(read[0].processed, value::Date::fromYmd(2026, 4, 21));
    EXPECT_EQ(read[0].credited, value::Date::fromYmd(2026, 4, 22));
    EXPECT_EQ(read[1].line, 3);
    // A record with code 005 reads back with a negative amount.
    EXPECT_EQ(read[1].amount, value::Currency::fromDouble(-1.0)); // a reversal takes the payment back
}

TEST(EsrRecordFile, FaultyRecordsAreRefusedWithTheirLine)
{
    const QString good = EsrRecordFile::Reference(1, 1, QStringLiteral("11004"), 2);
    QString wrongCheck = good;
    // Adding 1 modulo 10 always gives a different digit, e.g. 9 becomes 0.
    wrongCheck[26] = QChar(u'0' + (good.at(26).digitValue() + 1) % 10);
    const QString valid = EsrRecordFile::RecordLine(payment(good, 100));
    QString letter = valid;
    // Offset 45 lies within the amount, and the message quotes the first 77 characters.
    letter[45] = QLatin1Char('X');
    QString noDate = valid;
    // 31 February 2026 has the shape of a date but is not a valid day.
    noDate.replace(59, 6, QStringLiteral("260231"));

    const struct {
        QString line;
        QString message;
    } cases[] = {
        {EsrRecordFile::RecordLine(payment(wrongCheck, 100)),
            QStringLiteral("ESR-Datei, Zeile 2: Die Prüfziffer der Referenznummer %1 ist falsch.").arg(wrongCheck)},
        {valid.left(99), QStringLiteral("ESR-Datei, Zeile 2: Ein ESR-Satz hat 100 Zeichen, diese Zeile 99.")},
        {letter, QStringLiteral("ESR-Datei, Zeile 2: Ziffern erwartet in \"%1\".").arg(letter.left(77))},
        {noDate, QStringLiteral("ESR-Datei, Zeile 2: Ungültiges Aufgabedatum \"260231\".")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refused(valid.toLatin1() + "\n" + c.line.toLatin1() + "\n"), c.message);
}

// A bank's statement file: lines padded with spaces to 126 characters, CR LF between them and none
// after the last, two participants each closed by its total record, and the transaction codes of
// slip, counter and ESR+ credits, a reversal and a correction.
TEST(EsrRecordFile, TheBanksPaddedFileWithTwoParticipantsIsRead)
{
    const QByteArray bank = fixture("bank-statement.v11");
    // The first line ends at offset 126, so records are padded to 126 characters.
    ASSERT_EQ(bank.indexOf("\r\n"), 126);
    ASSERT_FALSE(bank.endsWith('\n'));
    // As delivered, with a byte-order mark before it, and with LF line ends and a last one.
    const QByteArray variants[] = {bank, "\xEF\xBB\xBF" + bank, QByteArray(bank).replace("\r\n", "\n") + "\n"};
    for (const QByteArray& content : variants) {
        const QList<EsrPayment> read = EsrRecordFile::Parse(content);
        ASSERT_EQ(read.size(), 6);
        QStringList codes;
        QStringList amounts;
        QList<int> lines;
        for (const EsrPayment& p : read) {
            codes << p.transactionCode;
            amounts << p.amount.toInvariantString();
            lines << p.line;
            EXPECT_TRUE(p.identified());
        }
        EXPECT_EQ(codes, QStringList({"002", "005", "008", "018", "102", "112"}));
        // The reversal is negative, the correction a credit.
        EXPECT_EQ(amounts, QStringList({"100", "-20", "5.5", "30", "250", "12.35"}));
        EXPECT_EQ(lines, QList<int>({1, 2, 3, 5, 6, 7}));
        EXPECT_EQ(read[0].participant, "010001628");
        EXPECT_EQ(read[3].participant, "010123456");
        EXPECT_EQ(read[5].credited, value::Date::fromYmd(2026, 4, 23));
    }
}

// Total records that end after their charges (87 characters, the blank reserve left out), as some
// banks write them, and records without padding.
TEST(EsrRecordFile, ATotalRecordWithoutItsBlankReserveIsRead)
{
    const QByteArray content = fixture("esr-total-without-reserve.v11");
    // The fourth line is a total record of 87 characters plus its CR.
    ASSERT_EQ(content.split('\n').value(3).size(), 87 + 1);
    const QList<EsrPayment> read = EsrRecordFile::Parse(content);
    ASSERT_EQ(read.size(), 6);
    EXPECT_EQ(read[5].amount, value::Currency::fromInvariantString("12.35"));
    EXPECT_EQ(read[5].line, 7);
}

// Damaged files are refused whole, naming the line and the disagreement.
TEST(EsrRecordFile, ADamagedFileIsRefusedNamingTheDisagreement)
{
    const QList<QByteArray> bank = fixture("bank-statement.v11").split('\n');
    ASSERT_EQ(bank.size(), 8);
    // Builds a file from 1-based fixture lines, adding CR LF after each one, including the last
    // fixture line, which has none.
    const auto lines = [&bank](std::initializer_list<int> numbers) {
        QByteArray content;
        for (const int n : numbers)
            content += bank[n - 1] + (bank[n - 1].endsWith('\r') ? "\n" : "\r\n");
        return content;
    };
    // Overwrites text at a 0-based offset in one line. The other lines keep their CR, and the last
    // line stays without a separator.
    const auto changed = [&bank](int number, int at, const QByteArray& text) {
        QList<QByteArray> copy = bank;
        copy[number - 1].replace(at, text.size(), text);
        return copy.join('\n');
    };
    const struct {
        const char* what;
        QByteArray content;
        const char* message;
    } cases[] = {
        {"cut at a record boundary", lines({1, 2}),
            "Zeile 2: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010001628 fehlt, die Datei ist "
            "unvollständig."},
        {"cut after the first group's total", lines({1, 2, 3, 4, 5}),
            "Zeile 5: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010123456 fehlt"},
        {"a count off", changed(4, 51, "000000000004"),
            "Zeile 4: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010001628 nennt 4 Sätze, die Datei "
            "enthält 3."},
        {"a count of one off", changed(4, 51, "000000000001"),
            "Zeile 4: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010001628 nennt 1 Satz, die Datei "
            "enthält 3."},
        {"a sum off", changed(8, 39, "000000029236"),
            "Zeile 8: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010123456 nennt das Total 292.36, die "
            "Sätze ergeben 292.35."},
        {"a sum off by thousands", changed(8, 39, "000000129235"),
            "Zeile 8: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010123456 nennt das Total 1'292.35, die "
            "Sätze ergeben 292.35."},
        {"a record after its participant's total", lines({1, 2, 3, 4, 5, 6, 7, 8, 1}),
            "Zeile 9: Die Datei ist beschädigt: ein Satz nach dem Totalsatz des Teilnehmers 010001628."},
        {"a group without its total before the next", lines({1, 2, 3, 5, 6, 7, 8}),
            "Zeile 4: Die Datei ist beschädigt: der Totalsatz des Teilnehmers 010001628 fehlt vor den Sätzen des "
            "Teilnehmers 010123456."},
        {"a total record twice", lines({1, 2, 3, 4, 4}),
            "Zeile 5: Die Datei ist beschädigt: ein zweiter Totalsatz des Teilnehmers 010001628."},
        {"an unknown transaction code", changed(2, 0, "003"), "Zeile 2: Unbekannter Transaktionscode \"003\"."},
        {"a zero amount", changed(1, 39, "0000000000"), "Zeile 1: Der Betrag ist 0.00"},
        {"padding that is not spaces", changed(1, 110, "x"), "Zeile 1: Ein ESR-Satz hat 100 Zeichen, diese Zeile 126."},
        {"a tab in the padding", changed(1, 110, "\t"),
            "Zeile 1: Nach den 100 Zeichen des Satzes wird mit Leerzeichen aufgefüllt; Zeichen 111 ist ein Tabulator."},
        {"a form feed after a total record", changed(4, 100, "\f"), "Zeile 4: Nach den 100 Zeichen des Satzes wird mit "
                                                                 "Leerzeichen aufgefüllt; Zeichen 101 ist ein Seitenvorschub."},
        {"letters in the submission reference", changed(2, 49, "00000ABC01"),
            "Zeile 2: Ziffern oder Leerzeichen erwartet in der Aufgabereferenz (Spalten 50 bis 59) \"00000ABC01\"."},
        {"a total record cut into its charges", lines({1, 2, 3}) + bank[3].left(86) + "\r\n",
            "Zeile 4: Ein ESR-Satz hat 100 Zeichen, diese Zeile 86."},
        {"no record at all", "\r\n", "Die Datei enthält keinen ESR-Satz."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = refused(c.content);
        // Every refusal message starts with the prefix naming the file and the line; the case text
        // must appear within it.
        EXPECT_TRUE(message.startsWith("ESR-Datei, Zeile ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

} // namespace
