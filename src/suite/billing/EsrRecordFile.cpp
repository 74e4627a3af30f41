#include "suite/billing/EsrRecordFile.h"

#include "value/Error.h"

#include <QDate>

namespace suite {

namespace {

constexpr int RecordLength = 100;

[[noreturn]] void refuse(int line, const QString& why)
{
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("ESR-Datei, Zeile %1: %2").arg(line).arg(why));
}

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

QString yymmdd(value::Date date)
{
    return date.toQDate().toString(QStringLiteral("yyMMdd"));
}

value::Date dateOf(const QString& text, int line, const QString& what)
{
    // Two-digit years are years of this century.
    const QDate date(2000 + text.left(2).toInt(), text.mid(2, 2).toInt(), text.mid(4, 2).toInt());
    if (!date.isValid())
        refuse(line, QStringLiteral("Ungültiges %1 \"%2\".").arg(what, text));
    return value::Date::fromQDate(date);
}

QString padded(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

} // namespace

int EsrPayment::systemId() const
{
    return reference.mid(0, 2).toInt();
}

int EsrPayment::besrIndex() const
{
    return reference.mid(2, 7).toInt();
}

QString EsrPayment::accountClient() const
{
    const qint64 account = reference.mid(9, 8).toLongLong();
    return account > 0 ? QString::number(account) : QString();
}

int EsrPayment::billingNr() const
{
    return reference.mid(17, 9).toInt();
}

int EsrRecordFile::CheckDigit(const QString& digits)
{
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (const QChar c : digits)
        carry = table[(carry + c.digitValue()) % 10];
    return (10 - carry) % 10;
}

QString EsrRecordFile::Reference(int systemId, int besrIndex, const QString& accountClient, int billingNr)
{
    const QString account = accountClient.trimmed();
    if ((!account.isEmpty() && (!allDigits(account) || account.size() > 8)) || systemId < 0 || systemId > 99
        || besrIndex < 0 || besrIndex > 9999999 || billingNr < 0 || billingNr > 999999999)
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Keine ESR-Referenz möglich für Konto \"%1\", Rechnung %2.").arg(account).arg(billingNr));
    const QString digits = padded(systemId, 2) + padded(besrIndex, 7) + account.rightJustified(8, QLatin1Char('0'))
        + padded(billingNr, 9);
    return digits + QString::number(CheckDigit(digits));
}

QString EsrRecordFile::ParticipantDigits(const QString& besrTn)
{
    const QStringList parts = besrTn.trimmed().split(QLatin1Char('-'));
    if (parts.size() == 3)
        return parts[0].rightJustified(2, QLatin1Char('0')) + parts[1].rightJustified(6, QLatin1Char('0')) + parts[2];
    return besrTn.trimmed().rightJustified(9, QLatin1Char('0'));
}

QString EsrRecordFile::RecordLine(const EsrPayment& p)
{
    const qint64 rappen = p.amount.units() / 100;
    QString line = p.transactionCode.leftJustified(3, QLatin1Char('0'), true)
        + p.participant.rightJustified(9, QLatin1Char('0'), true) + p.reference + padded(rappen, 10)
        + QString(10, QLatin1Char('0')) + yymmdd(p.submitted) + yymmdd(p.processed) + yymmdd(p.credited)
        + QString(9, QLatin1Char('0')) + QLatin1Char('0') + QString(9, QLatin1Char(' ')) + QStringLiteral("0000");
    return line;
}

QList<EsrPayment> EsrRecordFile::Parse(const QByteArray& content)
{
    QList<EsrPayment> payments;
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = QString::fromLatin1(lines[i]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("999")) || line.startsWith(QLatin1String("995")))
            continue;
        if (line.size() != RecordLength)
            refuse(number, QStringLiteral("Ein ESR-Satz hat 100 Zeichen, diese Zeile %1.").arg(line.size()));
        if (!allDigits(line.left(49)) || !allDigits(line.mid(59, 18)))
            refuse(number, QStringLiteral("Ziffern erwartet in \"%1\".").arg(line.left(77)));
        EsrPayment p;
        p.line = number;
        p.transactionCode = line.left(3);
        p.participant = line.mid(3, 9);
        p.reference = line.mid(12, 27);
        if (CheckDigit(p.reference.left(26)) != p.reference.at(26).digitValue())
            refuse(number, QStringLiteral("Die Prüfziffer der Referenznummer %1 ist falsch.").arg(p.reference));
        p.amount = value::Currency::fromUnits(line.mid(39, 10).toLongLong() * 100);
        // Reversals take the payment back.
        if (p.transactionCode.endsWith(QLatin1Char('5')))
            p.amount = -p.amount;
        p.submitted = dateOf(line.mid(59, 6), number, QStringLiteral("Aufgabedatum"));
        p.processed = dateOf(line.mid(65, 6), number, QStringLiteral("Verarbeitungsdatum"));
        p.credited = dateOf(line.mid(71, 6), number, QStringLiteral("Gutschriftsdatum"));
        payments.append(p);
    }
    return payments;
}

} // namespace suite
