/*
 * Parses a pain.001 payment file incrementally. read() takes tokens from a QXmlStreamReader and
 * feeds it the device in 64 KiB chunks whenever it runs out of data. A stack of open element names
 * gives each element its parents. startElement checks the root, the namespace and where amounts
 * stand, while endElement checks text lengths and fills the current payment information block
 * (sender, date) and the current transfer, which addPayment validates and appends. After the
 * document ends, the header's count and control sum are compared with the collected orders, and
 * every rejection throws through refuse with the reader's current line and column.
 */
#include "suite/remitex/PaymentFileReader.h"

#include "suite/schema/ModuleSchema.h"
#include "ui/BoxList.h"
#include "ui/CountText.h"
#include "value/Error.h"
#include "value/Format.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace suite {

namespace {

const QString Chf = QStringLiteral("CHF");

// The longest text an element may hold, by the message definitions; what is not read is held to the
// longest text they know (Max350Text).
int maxLength(const QString& name, const QString& parent)
{
    // Lengths are looked up by element name alone; only the two cases below depend on the parent,
    // and any other name is held to 350.
    static const QHash<QString, int> lengths {{QStringLiteral("Ustrd"), 140}, {QStringLiteral("Nm"), 70},
        {QStringLiteral("EndToEndId"), 35}, {QStringLiteral("InstrId"), 35}, {QStringLiteral("MsgId"), 35},
        {QStringLiteral("PmtInfId"), 35}, {QStringLiteral("Ref"), 35}, {QStringLiteral("IBAN"), 34},
        {QStringLiteral("AdrLine"), 70}, {QStringLiteral("Ccy"), 3}, {QStringLiteral("NbOfTxs"), 15},
        {QStringLiteral("CtrlSum"), 19}, {QStringLiteral("InstdAmt"), 19}, {QStringLiteral("Dt"), 10},
        {QStringLiteral("ReqdExctnDt"), 10}};
    if (name == QLatin1String("Id") && parent == QLatin1String("Othr"))
        return 35;
    if (name == QLatin1String("Amt") && parent == QLatin1String("EqvtAmt"))
        return 19;
    return lengths.value(name, 350);
}

QString moneyText(const value::Currency& amount)
{
    return value::Format(amount, QStringLiteral("#,##0.00"));
}

constexpr qint64 ChunkBytes = 64 * 1024;
constexpr qint64 MaxRunBytes = 64 * 1024; // far beyond any text an element holds (350 characters)

// The characters of a text kept to count it: twice what the element may hold, and room for the
// spaces around it.
int keptLength(int limit)
{
    // For example, Ustrd with limit 140 gives 344.
    return 2 * limit + 64;
}

// Characters as the message definitions count them: code points, a character beyond the basic
// plane (an emoji) being one.
qint64 codePoints(QStringView text)
{
    // Counts UTF-16 units less one per low surrogate: a letter followed by an emoji is three units
    // with one low surrogate, so two characters.
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace

PaymentFileReader::PaymentFileReader(QIODevice* device, QString fileName)
    : m_device(device)
    , m_fileName(std::move(fileName))
    , m_scanner(MaxRunBytes)
{
}

// Throws value::err::InvalidProcedureCall every time and never returns, so the switch cases below
// that call it need no break.
void PaymentFileReader::refuse(const QString& what) const
{
    throw value::Error(value::err::InvalidProcedureCall,
        QStringLiteral("Die Zahlungsdatei \"%1\" ist fehlerhaft (Zeile %2, Spalte %3): %4")
            .arg(m_fileName)
            .arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber())
            .arg(what));
}

void PaymentFileReader::missing(const QString& element, const QString& in) const
{
    refuse(QStringLiteral("Element <%1> fehlt in <%2>.").arg(element, in));
}

std::vector<PaymentOrder> PaymentFileReader::read()
{
    // A premature end of the document only means the reader has used all it was given. feed then
    // adds the next chunk, and once the device is exhausted the loop stops with that error still
    // set.
    for (;;) {
        if (m_xml.atEnd()) {
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            break;
        }
        handle(m_xml.readNext());
    }
    // A truncated or empty file is refused here with the premature-end error.
    if (m_xml.hasError())
        refuse(QStringLiteral("kein gültiges XML (%1).").arg(m_xml.errorString()));
    if (m_orders.empty())
        refuse(QStringLiteral("Die Datei enthält keine Zahlungen."));
    // Both header checks run only when the header held the value, and they count every order,
    // whatever its currency.
    if (m_expectedCount && *m_expectedCount != int(m_orders.size()))
        refuse(QStringLiteral("Die Datei enthält %1, ihr Kopf (NbOfTxs) nennt %2.")
                   .arg(ui::CountText(qint64(m_orders.size()), QStringLiteral("Zahlung"), QStringLiteral("Zahlungen")))
                   .arg(*m_expectedCount));
    if (m_expectedSum && m_sum != *m_expectedSum)
        refuse(QStringLiteral("Die Summe der Zahlungen %1 weicht von der Kontrollsumme (CtrlSum) %2 ab.")
                   .arg(moneyText(m_sum), moneyText(*m_expectedSum)));
    // When at least one payment is in CHF, the orders in other currencies are returned with their
    // currency. Only a file without any CHF payment is refused here, listing each of its payments.
    if (std::none_of(m_orders.begin(), m_orders.end(), [](const PaymentOrder& o) { return o.currency == Chf; })) {
        QStringList foreign;
        for (const PaymentOrder& order : m_orders)
            foreign << PaymentFile::notImportedLine(order);
        refuse(QStringLiteral("Die Datei enthält keine Zahlung in CHF; Zahlungen in anderen Währungen werden nicht "
                              "übernommen (nur CHF):\n")
            + ui::BoxList(foreign, QString()));
    }
    return m_orders;
}

// Hands the reader the next piece of the file; false at its end. A construct longer than any the
// file may hold is refused before the reader is given more than MaxRunBytes of it.
bool PaymentFileReader::feed()
{
    const QByteArray chunk = m_device->read(ChunkBytes);
    if (chunk.isEmpty())
        return false;
    // The scanner reports where a construct passes MaxRunBytes. The data before that point is
    // parsed first, so earlier errors take precedence and the path names the element the construct
    // is in. refuseLongRun then always throws, so the chunk is never added.
    if (const std::optional<qsizetype> at = m_scanner.scan(chunk)) {
        m_xml.addData(chunk.left(*at));
        pump();
        refuseLongRun(chunk.mid(*at + 1));
    }
    m_xml.addData(chunk);
    return true;
}

// Reads what the reader was given.
void PaymentFileReader::pump()
{
    // Parses everything given so far; running out of data is the only error expected here, and any
    // other one is refused as invalid XML.
    while (!m_xml.atEnd())
        handle(m_xml.readNext());
    if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        refuse(QStringLiteral("kein gültiges XML (%1).").arg(m_xml.errorString()));
}

// The construct goes on in rest and the file after it. The text of an element (also a CDATA
// section) is counted to its end for the message.
void PaymentFileReader::refuseLongRun(const QByteArray& rest)
{
    // Comments, processing instructions and tags are refused with the line where they begin; text
    // and CDATA go on to be counted so that the message can give their length.
    switch (m_scanner.kind()) {
    case XmlRunScanner::Kind::Comment:
        refuse(QStringLiteral("Der Kommentar ab Zeile %1 ist länger als %2 Bytes.")
                   .arg(m_scanner.startLine())
                   .arg(MaxRunBytes));
    case XmlRunScanner::Kind::Instruction:
        refuse(QStringLiteral("Die Verarbeitungsanweisung ab Zeile %1 ist länger als %2 Bytes.")
                   .arg(m_scanner.startLine())
                   .arg(MaxRunBytes));
    case XmlRunScanner::Kind::Tag:
        refuse(QStringLiteral("Das Tag ab Zeile %1 ist länger als %2 Bytes.").arg(m_scanner.startLine()).arg(MaxRunBytes));
    case XmlRunScanner::Kind::Text:
    case XmlRunScanner::Kind::CData: break;
    }
    // Reads on chunk by chunk until the scanner finds the end of the text or the device is
    // exhausted. An unended text reports the characters counted so far.
    bool ended = m_scanner.countToEnd(rest);
    while (!ended) {
        const QByteArray more = m_device->read(ChunkBytes);
        if (more.isEmpty())
            break;
        ended = m_scanner.countToEnd(more);
    }
    const QString element = m_path.isEmpty() ? QString() : m_path.last();
    refuse(QStringLiteral("Element <%1> hat %2 Zeichen, erlaubt sind %3.")
               .arg(element)
               .arg(ended ? m_scanner.endedCharacters() : m_scanner.characters())
               .arg(maxLength(element, parent())));
}

void PaymentFileReader::handle(QXmlStreamReader::TokenType token)
{
    switch (token) {
    // Any DTD in the file is refused, whatever it declares.
    case QXmlStreamReader::DTD: refuse(QStringLiteral("Eine Dokumenttyp-Deklaration (DTD) ist nicht erlaubt."));
    case QXmlStreamReader::StartElement: startElement(); break;
    case QXmlStreamReader::EndElement: endElement(); break;
    case QXmlStreamReader::Characters: characters(); break;
    default: break;
    }
}

void PaymentFileReader::startElement()
{
    const QString name = m_xml.name().toString();
    // The text buffer restarts at every start tag, so an element's text is only what follows its
    // last child.
    m_text.clear();
    m_textLength = 0;
    if (m_path.isEmpty() && name != QLatin1String("Document"))
        refuse(QStringLiteral("<%1> statt <Document>: keine ISO-20022-Zahlungsauftragsdatei (pain.001).").arg(name));
    // The root's namespace becomes the file's, and every later element must carry exactly the same
    // URI.
    if (m_path.isEmpty())
        checkNamespace();
    else if (m_xml.namespaceUri() != m_namespace)
        refuse(QStringLiteral("Element <%1> gehört zum Namensraum \"%2\", nicht zu dem der Datei.")
                   .arg(name, m_xml.namespaceUri().toString()));
    // With only Document open, the element starting now is its child, which must be
    // CstmrCdtTrfInitn.
    if (m_path.size() == 1 && name != QLatin1String("CstmrCdtTrfInitn"))
        refuse(QStringLiteral("<%1> statt <CstmrCdtTrfInitn>: keine Zahlungsauftragsdatei (pain.001).").arg(name));
    m_path.append(name);
    if (name == QLatin1String("PmtInf")) {
        m_inPaymentInfo = true;
        // A new block clears the sender and date of the previous PmtInf.
        m_block = {};
    } else if (name == QLatin1String("CdtTrfTxInf")) {
        if (!m_inPaymentInfo)
            refuse(QStringLiteral("<CdtTrfTxInf> ausserhalb von <PmtInf>."));
        m_inTransfer = true;
        // The transfer starts as a copy of its block, so DbtrAcct and the execution date must end
        // before the first CdtTrfTxInf of a PmtInf for it to receive them. The message ID must
        // likewise come from a GrpHdr read before.
        m_order = m_block;
        m_order.messageId = m_messageId;
        m_order.line = m_xml.lineNumber();
        // Clearing the amount element allows exactly one amount per transfer.
        m_amountElement.clear();
    } else if (name == QLatin1String("InstdAmt") || name == QLatin1String("EqvtAmt")
        || (name == QLatin1String("Amt") && parent(1) == QLatin1String("EqvtAmt"))) {
        startAmount(name);
    }
}

// The amount of a credit transfer: its Amt holds one instructed amount, or one equivalent amount
// (Amt in the debtor's currency and the currency of the transfer).
void PaymentFileReader::startAmount(const QString& name)
{
    // EqvtAmt/Amt only records its Ccy; the placement and duplicate checks were made at its
    // EqvtAmt.
    if (name == QLatin1String("Amt")) {
        m_currency = m_xml.attributes().value(QStringLiteral("Ccy")).toString();
        return;
    }
    // With the new element already on the path, parent(1) and parent(2) are its parent and
    // grandparent: the amount must sit in CdtTrfTxInf/Amt.
    if (!m_inTransfer || parent(1) != QLatin1String("Amt") || parent(2) != QLatin1String("CdtTrfTxInf"))
        refuse(QStringLiteral("Element <%1> steht ausserhalb des Betrags <Amt> einer Zahlung <CdtTrfTxInf>.").arg(name));
    if (!m_amountElement.isEmpty())
        refuse(QStringLiteral("Die Zahlung ab Zeile %1 hat einen zweiten Betrag: <%2> nach <%3>.")
                   .arg(m_order.line)
                   .arg(name, m_amountElement));
    m_amountElement = name;
    m_currency = m_xml.attributes().value(QStringLiteral("Ccy")).toString();
    // Clearing amount and currency lets addPayment detect an amount element that never ended with
    // a value.
    m_order.amount = value::Currency();
    m_order.currency.clear();
}

void PaymentFileReader::characters()
{
    // Only what the element may hold (and room for the spaces around it) is kept, so that an overlong
    // text costs no memory.
    const QStringView chunk = m_xml.text();
    // Twice keptLength is buffered: for Ustrd 688 units. m_textLength still counts every
    // character, so an overlong text is measured without being kept.
    const int kept = 2 * keptLength(maxLength(m_path.isEmpty() ? QString() : m_path.last(), parent()));
    if (m_text.size() < kept)
        m_text += chunk.left(kept - m_text.size());
    m_textLength += codePoints(chunk);
}

void PaymentFileReader::checkNamespace()
{
    m_namespace = m_xml.namespaceUri().toString();
    static const QRegularExpression accepted(QStringLiteral(
        "^(urn:iso:std:iso:20022:tech:xsd:pain\\.001\\.001\\.(03|09)"
        "|http://www\\.six-interbank-clearing\\.com/(de|en|fr|it)/pain\\.001\\.001\\.(03|09)\\.ch\\.[0-9]{2}\\.xsd)$"));
    if (!accepted.match(m_namespace).hasMatch())
        refuse(QStringLiteral("Der Namensraum \"%1\" ist keiner der gelesenen Zahlungsaufträge "
                              "(pain.001.001.03 oder pain.001.001.09).")
                   .arg(m_namespace));
}

void PaymentFileReader::endElement()
{
    const QString name = m_path.takeLast();
    const QString up = parent(0);
    const QString text = m_text.trimmed();
    const int limit = maxLength(name, up);
    // A total above keptLength is reported untrimmed from m_textLength; otherwise the buffer holds
    // the whole text and the trimmed text is counted.
    const qint64 length = m_textLength > keptLength(limit) ? m_textLength : codePoints(text);
    // Every element is length-checked, including those whose text is never used.
    if (length > limit)
        refuse(QStringLiteral("Element <%1> hat %2 Zeichen, erlaubt sind %3.").arg(name).arg(length).arg(limit));
    m_text.clear();
    m_textLength = 0;
    if (name == QLatin1String("NbOfTxs") && up == QLatin1String("GrpHdr")) {
        bool ok = false;
        // A count such as "12a" fails toInt and is refused.
        m_expectedCount = text.toInt(&ok);
        if (!ok)
            refuse(QStringLiteral("Anzahl <NbOfTxs> \"%1\" ist keine Zahl.").arg(text));
    } else if (name == QLatin1String("MsgId") && up == QLatin1String("GrpHdr")) {
        m_messageId = text;
    } else if (name == QLatin1String("CtrlSum") && up == QLatin1String("GrpHdr")) {
        // The control sum may have up to 15 digits before the point.
        m_expectedSum = amountOf(text, name, 15);
    } else if (!m_inPaymentInfo) {
        return;
    } else if ((name == QLatin1String("ReqdExctnDt") && !text.isEmpty())
        || (name == QLatin1String("Dt") && up == QLatin1String("ReqdExctnDt"))) {
        m_block.date = dateOf(text);
    } else if (name == QLatin1String("IBAN") || (name == QLatin1String("Id") && up == QLatin1String("Othr"))) {
        // After the pop, parent(1) of an IBAN is its account element (DbtrAcct/Id/IBAN) and
        // parent(2) of an Othr/Id is (DbtrAcct/Id/Othr/Id). Accounts other than DbtrAcct and a
        // transfer's CdtrAcct are ignored.
        const QString account = parent(name == QLatin1String("IBAN") ? 1 : 2);
        if (account == QLatin1String("DbtrAcct"))
            m_block.senderKey = text;
        else if (account == QLatin1String("CdtrAcct") && m_inTransfer)
            m_order.receiverKey = text;
    } else if (!m_inTransfer) {
        if (name == QLatin1String("PmtInf")) {
            // PmtInf is only reached while no transfer is open, since addPayment closes each
            // transfer at its end tag.
            m_inPaymentInfo = false;
        }
    } else if (name == QLatin1String("Nm") && up == QLatin1String("Cdtr")) {
        m_order.receiverName = text;
    } else if (name == QLatin1String("EndToEndId")) {
        m_order.reference = text == QLatin1String("NOTPROVIDED") ? QString() : text;
    } else if (name == QLatin1String("InstdAmt") || (name == QLatin1String("Amt") && up == QLatin1String("EqvtAmt"))) {
        endAmount(name, text);
    } else if (name == QLatin1String("Ustrd")) {
        // Lines of RmtInf are joined with a space, for example "Rechnung 12" and "Mai" give
        // "Rechnung 12 Mai"; a Ustrd elsewhere replaces the text. The joined text is checked
        // against the booking text column.
        m_order.text
            = m_order.text.isEmpty() || up != QLatin1String("RmtInf") ? text : m_order.text + QLatin1Char(' ') + text;
        if (codePoints(m_order.text) > ModuleSchema::TextLength)
            refuse(QStringLiteral("Die Mitteilung (<Ustrd>) hat %1 Zeichen, das Feld Buchungstext fasst %2.")
                       .arg(codePoints(m_order.text))
                       .arg(ModuleSchema::TextLength));
    } else if (name == QLatin1String("Ref") && up == QLatin1String("CdtrRefInf")) {
        // A creditor reference becomes the text only when no remittance text came before it.
        if (m_order.text.isEmpty())
            m_order.text = text;
    } else if (name == QLatin1String("CdtTrfTxInf")) {
        addPayment();
    }
}

void PaymentFileReader::endAmount(const QString& name, const QString& text)
{
    // EqvtAmt: the amount in the debtor's currency that equals the instructed one.
    const QString element = name == QLatin1String("Amt") ? QStringLiteral("EqvtAmt/Amt") : name;
    // A currency already set means an amount has ended, for example a second Amt within one
    // EqvtAmt, which startAmount does not catch.
    if (!m_order.currency.isEmpty())
        refuse(QStringLiteral("Die Zahlung ab Zeile %1 hat einen zweiten Betrag <%2>.").arg(m_order.line).arg(element));
    m_order.amount = amountOf(text, element);
    // The pattern admits no sign, so this refuses a zero amount such as "0.00".
    if (m_order.amount <= value::Currency())
        refuse(QStringLiteral("Der Betrag %1 ist nicht positiv.").arg(text));
    if (m_currency.isEmpty())
        refuse(QStringLiteral("Der Betrag <%1> nennt keine Währung (Ccy).").arg(element));
    m_order.currency = m_currency;
}

void PaymentFileReader::addPayment()
{
    const QString element = QStringLiteral("CdtTrfTxInf");
    // The first missing item is the one reported, in the order amount, creditor account, debtor
    // account, date.
    if (m_order.currency.isEmpty())
        missing(QStringLiteral("InstdAmt> oder <EqvtAmt"), element);
    if (m_order.receiverKey.isEmpty())
        missing(QStringLiteral("CdtrAcct"), element);
    if (m_order.senderKey.isEmpty())
        missing(QStringLiteral("DbtrAcct"), QStringLiteral("PmtInf"));
    if (m_order.date == value::Date())
        missing(QStringLiteral("ReqdExctnDt"), QStringLiteral("PmtInf"));
    try {
        // The Currency addition throws when the sum leaves its range; that is refused with the
        // transfer's amount and line.
        m_sum += m_order.amount;
    } catch (const value::Error&) {
        refuse(QStringLiteral("Mit dem Betrag %1 der Zahlung ab Zeile %2 übersteigt die Summe der Zahlungen den "
                              "grössten möglichen Betrag.")
                   .arg(moneyText(m_order.amount))
                   .arg(m_order.line));
    }
    m_orders.push_back(m_order);
    // The block stays, so the next transfer of the same PmtInf again receives its sender and date.
    m_inTransfer = false;
}

value::Currency PaymentFileReader::amountOf(const QString& text, const QString& element, int maxWholeDigits) const
{
    // Only digits with an optional point followed by digits: "1,000.00", "-5", "1e3", ".5" and
    // "12." are all refused.
    static const QRegularExpression amount(QStringLiteral("^([0-9]+)(\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch())
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig.").arg(element, text));
    if (match.capturedLength(3) > 2)
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig: mehr als zwei Dezimalstellen.").arg(element, text));
    // Leading zeros count as digits, so a control sum of sixteen digits is refused even when its
    // value is small.
    if (match.capturedLength(1) > maxWholeDigits)
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig: zu gross.").arg(element, text));
    try {
        // A value within the digit limit may still be too large for Currency, which is caught
        // below.
        return value::Currency::fromInvariantString(text);
    } catch (const value::Error&) {
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig: zu gross.").arg(element, text));
    }
}

value::Date PaymentFileReader::dateOf(const QString& text) const
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // Only a valid ISO date of exactly ten characters is taken; any longer form is refused below.
    if (date.isValid() && text.size() == 10) {
        try {
            return value::Date::fromQDate(date);
        } catch (const value::Error&) {
            // a day before the year 100, which no Date holds: refused below with the file's place
        }
    }
    // The message names ReqdExctnDt also when the date came from its Dt child.
    refuse(QStringLiteral("Datum <ReqdExctnDt> \"%1\" ist ungültig.").arg(text));
}

} // namespace suite
