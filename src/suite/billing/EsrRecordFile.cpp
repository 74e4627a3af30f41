/*
 * Reads and writes the bank's ESR payment files of 100-column records. Read walks the lines,
 * checks each payment record's code, digits, check digit, amount and dates, groups records by
 * participant and checks each group against its total record, handing every payment to a callback
 * as soon as it is checked; Parse collects them into a list. RecordLine, TotalLine, Reference and
 * CheckDigit build lines in the same column layout that Read takes apart. A fault anywhere throws
 * through refuse with the line number.
 */
#include "suite/billing/EsrRecordFile.h"

#include "suite/billing/EsrReferenceRanges.h"
#include "value/Error.h"
#include "value/Format.h"

#include <QBuffer>
#include <QDate>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace suite {

namespace {

constexpr int RecordLength = 100;
constexpr int MaxLineBytes = 512; // a record with the bank's padding (126) and room to spare
constexpr int TotalLength = 87; // a total record up to its charges

// Codes ending in 5 are read as reversals; any code outside this set is refused.
const QSet<QString> KnownCodes {QStringLiteral("002"), QStringLiteral("005"), QStringLiteral("008"),
    QStringLiteral("012"), QStringLiteral("015"), QStringLiteral("018"), QStringLiteral("102"), QStringLiteral("105"),
    QStringLiteral("108"), QStringLiteral("112"), QStringLiteral("115"), QStringLiteral("118")};

[[noreturn]] void refuse(int line, const QString& why)
{
    // The exception leaves Read at once; `each` may already have received the records before the
    // faulty line.
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("ESR-Datei, Zeile %1: %2").arg(line).arg(why));
}

QString damaged(const QString& why)
{
    return QStringLiteral("Die Datei ist beschädigt: ") + why;
}

QString amountText(value::Currency amount)
{
    return value::Format(amount, QStringLiteral("#,##0.00"));
}

QString recordsText(qint64 count)
{
    return count == 1 ? QStringLiteral("1 Satz") : QStringLiteral("%1 Sätze").arg(count);
}

// The submission reference: the bank's digits, often in groups with blanks between them.
bool digitsAndBlanks(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    return true;
}

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Unlike digitsAndBlanks, an empty text fails here.
    return !text.isEmpty();
}

// The position of the first character from `from` on that is no space; -1 for none.
qsizetype firstNotSpace(const QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char(' '))
            return i;
    return -1;
}

QString controlName(QChar c)
{
    // Named so that the message can show an invisible character found in the padding.
    switch (c.unicode()) {
    case '\t': return QStringLiteral("ein Tabulator");
    case '\f': return QStringLiteral("ein Seitenvorschub");
    case '\v': return QStringLiteral("ein vertikaler Tabulator");
    case '\r': return QStringLiteral("ein Wagenrücklauf");
    default: return QStringLiteral("das Zeichen mit dem Code %1").arg(c.unicode());
    }
}

QString yymmdd(value::Date date)
{
    // The inverse of dateOf for years 2000 to 2099.
    return date.toQDate().toString(QStringLiteral("yyMMdd"));
}

value::Date dateOf(const QString& text, int line, const QString& what)
{
    // Two-digit years are years of this century.
    const QDate date(2000 + text.left(2).toInt(), text.mid(2, 2).toInt(), text.mid(4, 2).toInt());
    // Example: "991332" gives month 13, which QDate rejects, so the line is refused.
    if (!date.isValid())
        refuse(line, QStringLiteral("Ungültiges %1 \"%2\".").arg(what, text));
    return value::Date::fromQDate(date);
}

QString padded(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

} // namespace

bool EsrPayment::identified() const
{
    // A reference of only zeros and blanks counts as no identification.
    for (const QChar c : bankReference)
        if (c != QLatin1Char('0') && c != QLatin1Char(' '))
            return true;
    return false;
}

int EsrPayment::systemId() const
{
    // The reference's digits: system ID in 0-1, ESR index in 2-8, account in 9-16, invoice number
    // in 17-25, check digit in 26.
    return reference.mid(0, 2).toInt();
}

int EsrPayment::besrIndex() const
{
    return reference.mid(2, 7).toInt();
}

QString EsrPayment::accountClient() const
{
    // Converting to a number drops the zero padding: "00000420" gives "420"; an all-zero account
    // gives an empty string.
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
    // Each digit is added to the carry and replaced through the table; the result is the digit
    // that brings the final carry to ten. Example: "1" gives carry 9 and check digit 1.
    for (const QChar c : digits)
        carry = table[(carry + c.digitValue()) % 10];
    return (10 - carry) % 10;
}

QString EsrRecordFile::Reference(int systemId, int besrIndex, const QString& accountClient, int billingNr)
{
    const QString account = accountClient.trimmed();
    // Throws when the invoice cannot be expressed in a reference, for instance an account too long
    // for its eight digits.
    if (!EsrReferenceRanges::invoiceProblem(true, systemId, besrIndex, account, billingNr).isEmpty())
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Keine ESR-Referenz möglich für Konto \"%1\", Rechnung %2.").arg(account).arg(billingNr));
    // Example: system 1, index 5, account "420", invoice 77 give "01" "0000005" "00000420"
    // "000000077", 26 digits before the check digit.
    const QString digits = padded(systemId, 2) + padded(besrIndex, 7) + account.rightJustified(8, QLatin1Char('0'))
        + padded(billingNr, 9);
    return digits + QString::number(CheckDigit(digits));
}

QString EsrRecordFile::ParticipantDigits(const QString& besrTn)
{
    const QStringList parts = besrTn.trimmed().split(QLatin1Char('-'));
    // A dashed number "01-12345-6" becomes "01" + "012345" + "6" = "010123456"; anything else is
    // zero-padded to nine.
    if (parts.size() == 3)
        return parts[0].rightJustified(2, QLatin1Char('0')) + parts[1].rightJustified(6, QLatin1Char('0')) + parts[2];
    return besrTn.trimmed().rightJustified(9, QLatin1Char('0'));
}

QString EsrRecordFile::RecordLine(const EsrPayment& p)
{
    // Currency keeps 100 units per rappen, so 12.50 gives 1250 and is written "0000001250"; the
    // sign is dropped because the code tells a reversal.
    const qint64 rappen = std::abs(p.amount.units() / 100); // the code tells a reversal
    // The 19 bank characters are split around the dates: the first 10 are the submission
    // reference, the last 9 follow the credit date, matching how Read joins them.
    const QString bank = p.bankReference.leftJustified(19, QLatin1Char('0'), true);
    return p.transactionCode.leftJustified(3, QLatin1Char('0'), true)
        + p.participant.rightJustified(9, QLatin1Char('0'), true) + p.reference + padded(rappen, 10) + bank.left(10)
        + yymmdd(p.submitted) + yymmdd(p.processed) + yymmdd(p.credited) + bank.mid(10)
        + p.rejectCode.leftJustified(1, QLatin1Char('0'), true) + p.reserve.leftJustified(9, QLatin1Char(' '), true)
        + p.charges.rightJustified(4, QLatin1Char('0'), true);
}

QString EsrRecordFile::TotalLine(const QString& participant, const QList<EsrPayment>& payments)
{
    qint64 rappen = 0;
    for (const EsrPayment& p : payments) {
        const qint64 amount = std::abs(p.amount.units() / 100);
        // Example: a payment of 100.00 and a reversal of 30.00 give 7000 rappen and code "999"; a
        // negative total takes "995" and is written without its sign.
        rappen += p.transactionCode.endsWith(QLatin1Char('5')) ? -amount : amount;
    }
    return (rappen < 0 ? QStringLiteral("995") : QStringLiteral("999")) + participant.rightJustified(9, QLatin1Char('0'))
        + QString(27, QLatin1Char('9')) + padded(rappen < 0 ? -rappen : rappen, 12) + padded(payments.size(), 12)
        + QStringLiteral("000000") + QString(18, QLatin1Char('0')) + QString(13, QLatin1Char(' '));
}

QList<EsrPayment> EsrRecordFile::Parse(const QByteArray& content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return Parse(buffer);
}

QList<EsrPayment> EsrRecordFile::Parse(QIODevice& in)
{
    QList<EsrPayment> payments;
    // Parse lets Read's exception through, so a refused file yields no list at all.
    Read(in, [&payments](const EsrPayment& p) { payments.append(p); });
    return payments;
}

void EsrRecordFile::Read(QIODevice& in, const std::function<void(const EsrPayment&)>& each)
{
    // The records of one participant up to its total record.
    struct Group {
        QString participant;
        qint64 count = 0;
        value::Currency sum;
    };
    std::optional<Group> group;
    QSet<QString> closed; // participants whose total record was read
    int number = 0;
    bool anyLine = false;
    // A line of that participant joins the open group or opens one; afterTotal tells (%1) a group
    // already closed, otherGroup (%1 the open one, %2 this one) a line of another participant.
    const auto joinGroup = [&](const QString& participant, const QString& afterTotal, const QString& otherGroup) {
        if (!group) {
            if (closed.contains(participant))
                refuse(number, damaged(afterTotal.arg(participant)));
            group = Group {participant, 0, value::Currency()};
        } else if (group->participant != participant) {
            refuse(number, damaged(otherGroup.arg(group->participant, participant)));
        }
    };
    while (!in.atEnd()) {
        ++number;
        QByteArray raw = in.readLine(MaxLineBytes + 1);
        // Reading stops one byte past the limit, so an overlong line arrives longer than
        // MaxLineBytes without its line end and is refused instead of being split into two
        // records.
        if (raw.size() > MaxLineBytes && !raw.endsWith('\n'))
            refuse(number, QStringLiteral("Ein ESR-Satz hat 100 Zeichen, diese Zeile mehr als %1.").arg(MaxLineBytes));
        // Only the first line is checked for these three leading bytes, and they are stripped
        // before its length is measured.
        if (number == 1 && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        QString line = QString::fromLatin1(raw);
        // trimmed() also removes tabs and other whitespace, so the padding test passes them;
        // firstNotSpace then finds such a character and it is refused by name, e.g. a tab at
        // position 101 reads "Zeichen 101 ist ein Tabulator".
        if (line.size() > RecordLength && line.mid(RecordLength).trimmed().isEmpty()) {
            if (const qsizetype at = firstNotSpace(line, RecordLength); at >= 0)
                refuse(number, QStringLiteral("Nach den 100 Zeichen des Satzes wird mit Leerzeichen aufgefüllt; Zeichen "
                                              "%1 ist %2.")
                                   .arg(at + 1)
                                   .arg(controlName(line.at(at))));
            line.truncate(RecordLength); // the bank's padding
        }
        // Blank lines are skipped but still counted, so the numbers in messages stay those of the
        // file.
        if (firstNotSpace(line, 0) < 0)
            continue;
        anyLine = true;
        // Some banks end the total record after its charges (column 87) and leave out its blank reserve.
        if (line.size() >= TotalLength && line.size() < RecordLength
            && (line.startsWith(QLatin1String("999")) || line.startsWith(QLatin1String("995"))))
            line = line.leftJustified(RecordLength, QLatin1Char(' '));
        // Only total records are padded; a payment record of 87 to 99 characters is still refused
        // here.
        if (line.size() != RecordLength)
            refuse(number, QStringLiteral("Ein ESR-Satz hat 100 Zeichen, diese Zeile %1.").arg(line.size()));
        const QString code = line.left(3);
        const QString participant = line.mid(3, 9);
        if (code == QLatin1String("999") || code == QLatin1String("995")) {
            // The participant and the amount and count fields (columns 40 to 63) must be digits
            // before they are converted.
            if (!allDigits(line.mid(3, 9)) || !allDigits(line.mid(39, 24)))
                refuse(number, QStringLiteral("Ziffern erwartet im Totalsatz \"%1\".").arg(line.left(63)));
            joinGroup(participant, QStringLiteral("ein zweiter Totalsatz des Teilnehmers %1."),
                QStringLiteral("der Totalsatz gilt dem Teilnehmer %2, die Sätze davor dem Teilnehmer %1."));
            // joinGroup has opened or matched the group, so it holds this participant here; a
            // total record without payment records before it must then name 0 records and 0.00.
            const qint64 count = line.mid(51, 12).toLongLong();
            value::Currency total = value::Currency::fromUnits(line.mid(39, 12).toLongLong() * 100);
            if (code == QLatin1String("995"))
                total = -total;
            if (count != group->count)
                refuse(number, damaged(QStringLiteral("der Totalsatz des Teilnehmers %1 nennt %2, die Datei "
                                                      "enthält %3.")
                                           .arg(participant, recordsText(count))
                                           .arg(group->count)));
            // The group's sum already carries reversals as negative amounts, and the 995 total was
            // negated to match, so both compare with their signs.
            if (total != group->sum)
                refuse(number, damaged(QStringLiteral("der Totalsatz des Teilnehmers %1 nennt das Total %2, die Sätze "
                                                      "ergeben %3.")
                                           .arg(participant, amountText(total), amountText(group->sum))));
            closed.insert(participant);
            group.reset();
            continue;
        }
        if (!KnownCodes.contains(code))
            refuse(number, QStringLiteral("Unbekannter Transaktionscode \"%1\".").arg(code));
        // left(49) covers code, participant, reference and amount; mid(59, 18) covers the three
        // dates.
        if (!allDigits(line.left(49)) || !allDigits(line.mid(59, 18)))
            refuse(number, QStringLiteral("Ziffern erwartet in \"%1\".").arg(line.left(77)));
        if (const QString submission = line.mid(49, 10); !digitsAndBlanks(submission))
            refuse(number,
                QStringLiteral("Ziffern oder Leerzeichen erwartet in der Aufgabereferenz (Spalten 50 bis 59) \"%1\".")
                    .arg(submission));
        joinGroup(participant, QStringLiteral("ein Satz nach dem Totalsatz des Teilnehmers %1."),
            QStringLiteral("der Totalsatz des Teilnehmers %1 fehlt vor den Sätzen des Teilnehmers %2."));
        EsrPayment p;
        p.line = number;
        p.transactionCode = code;
        p.participant = participant;
        p.reference = line.mid(12, 27);
        // The 27th digit of the reference must equal the digit CheckDigit computes from the 26
        // before it.
        if (CheckDigit(p.reference.left(26)) != p.reference.at(26).digitValue())
            refuse(number, QStringLiteral("Die Prüfziffer der Referenznummer %1 ist falsch.").arg(p.reference));
        p.amount = value::Currency::fromUnits(line.mid(39, 10).toLongLong() * 100);
        // Zero is refused before the sign is applied, so neither a payment nor a reversal can be
        // zero.
        if (p.amount == value::Currency())
            refuse(number, QStringLiteral("Der Betrag ist 0.00; eine Zahlung muss einen Betrag haben."));
        // Reversals take the payment back.
        if (code.endsWith(QLatin1Char('5')))
            p.amount = -p.amount;
        p.submitted = dateOf(line.mid(59, 6), number, QStringLiteral("Aufgabedatum"));
        p.processed = dateOf(line.mid(65, 6), number, QStringLiteral("Verarbeitungsdatum"));
        p.credited = dateOf(line.mid(71, 6), number, QStringLiteral("Gutschriftsdatum"));
        // Submission reference (columns 50 to 59) and the nine characters after the credit date,
        // together the bank's identification that identified() inspects.
        p.bankReference = line.mid(49, 10) + line.mid(77, 9);
        p.rejectCode = line.mid(86, 1);
        p.reserve = line.mid(87, 9);
        p.charges = line.mid(96, 4);
        // Counted and summed only after every check passed, so the total record compares against
        // accepted records only.
        ++group->count;
        group->sum += p.amount;
        each(p);
    }
    // A group still open at the end of the file lacks its total record.
    if (group)
        refuse(number, damaged(QStringLiteral("der Totalsatz des Teilnehmers %1 fehlt, die Datei ist unvollständig.")
                                   .arg(group->participant)));
    // A file empty or blank throughout is refused; max keeps the line number at least 1 when no
    // line was read.
    if (!anyLine)
        refuse(std::max(number, 1), QStringLiteral("Die Datei enthält keinen ESR-Satz."));
}

} // namespace suite
