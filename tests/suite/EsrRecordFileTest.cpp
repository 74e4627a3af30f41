// The bank's ESR record file: check digits, references, records built here and read back, and the
// records the reader refuses.

#include "suite/billing/EsrRecordFile.h"
#include "value/Error.h"

#include <gtest/gtest.h>

namespace {

using suite::EsrPayment;
using suite::EsrRecordFile;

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
    p.reference = EsrRecordFile::Reference(1, 1, QString(), 7);
    EXPECT_EQ(p.accountClient(), QString());

    for (const QString& account : {QStringLiteral("11A04"), QStringLiteral("123456789")})
        EXPECT_THROW(EsrRecordFile::Reference(1, 1, account, 1), value::Error) << account.toStdString();
    EXPECT_EQ(EsrRecordFile::ParticipantDigits(QStringLiteral("01-12345-6")), QStringLiteral("010123456"));
}

TEST(EsrRecordFile, RecordsBuiltHereReadBack)
{
    const QString first = EsrRecordFile::Reference(1, 1, QStringLiteral("11004"), 2);
    const QString second = EsrRecordFile::Reference(1, 2, QStringLiteral("11001"), 1);
    EsrPayment reversal = payment(second, 100);
    reversal.transactionCode = QStringLiteral("005");
    const QString line = EsrRecordFile::RecordLine(payment(first, 52505));
    ASSERT_EQ(line.size(), 100);
    EXPECT_EQ(line.mid(39, 10), QStringLiteral("0000052505"));
    EXPECT_EQ(line.mid(59, 18), QStringLiteral("260420260421260422"));

    // CR LF and LF line ends, a blank line and the total record are read over.
    const QByteArray content = line.toLatin1() + "\r\n\n" + EsrRecordFile::RecordLine(reversal).toLatin1() + "\n"
        + QByteArray("999").append(QByteArray(97, '0')) + "\r\n";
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
    EXPECT_EQ(read[1].amount, value::Currency::fromDouble(-1.0)); // a reversal takes the payment back
}

TEST(EsrRecordFile, FaultyRecordsAreRefusedWithTheirLine)
{
    const QString good = EsrRecordFile::Reference(1, 1, QStringLiteral("11004"), 2);
    QString wrongCheck = good;
    wrongCheck[26] = QChar(u'0' + (good.at(26).digitValue() + 1) % 10);
    const QString valid = EsrRecordFile::RecordLine(payment(good, 100));
    QString letter = valid;
    letter[45] = QLatin1Char('X');
    QString noDate = valid;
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

} // namespace
