#include "suite/remitex/PaymentFile.h"

#include "suite/schema/ModuleSchema.h"
#include "suite/store/ImportFile.h"
#include "value/Error.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

namespace suite {

namespace {

// The longest text an element may hold, by the message definitions; what is not read is held to the
// longest text they know (Max350Text).
int maxLength(const QString& name, const QString& parent)
{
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

constexpr qint64 ChunkBytes = 64 * 1024;
constexpr qint64 MaxRunBytes = 64 * 1024; // far beyond any text an element holds (350 characters)

int keptLength(int limit)
{
    return 2 * limit + 64;
}

// Reads one file; every refusal names the file and the reader's place.
class PaymentFileReader {
public:
    PaymentFileReader(QIODevice* device, QString fileName)
        : m_device(device)
        , m_fileName(std::move(fileName))
    {
    }

    std::vector<PaymentOrder> read();

private:
    [[noreturn]] void refuse(const QString& what) const
    {
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Die Zahlungsdatei \"%1\" ist fehlerhaft (Zeile %2, Spalte %3): %4")
                .arg(m_fileName)
                .arg(m_xml.lineNumber())
                .arg(m_xml.columnNumber())
                .arg(what));
    }
    [[noreturn]] void missing(const QString& element, const QString& in) const
    {
        refuse(QStringLiteral("Element <%1> fehlt in <%2>.").arg(element, in));
    }
    QString parent(int up = 1) const { return m_path.size() > up ? m_path[m_path.size() - 1 - up] : QString(); }
    bool feed();
    void pump();
    [[noreturn]] void refuseLongRun(QByteArray rest);
    void handle(QXmlStreamReader::TokenType token);
    void startElement();
    void endElement();
    void characters();
    void checkNamespace() const;
    value::Currency amountOf(const QString& text, const QString& element, int maxWholeDigits = 15) const;
    void addPayment();
    value::Date dateOf(const QString& text) const;

    QIODevice* m_device;
    QXmlStreamReader m_xml;
    QString m_fileName;
    qint64 m_runBytes = 0; // since the last '<' or '>' of the file
    qint64 m_runCharacters = 0; // the same, counted as UTF-8 characters
    QStringList m_path; // the open elements, their local names
    QString m_text; // the character data since the last start tag, up to the element's length
    qint64 m_textLength = 0; // all of it
    QString m_currency; // of the amount being read
    std::optional<int> m_expectedCount;
    std::optional<value::Currency> m_expectedSum;
    bool m_inPaymentInfo = false;
    bool m_inTransfer = false;
    PaymentOrder m_block; // sender and date of the payment information block
    PaymentOrder m_order; // the credit transfer being read
    bool m_hasAmount = false;
    value::Currency m_sum;
    std::vector<PaymentOrder> m_orders;
};

std::vector<PaymentOrder> PaymentFileReader::read()
{
    for (;;) {
        if (m_xml.atEnd()) {
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            break;
        }
        handle(m_xml.readNext());
    }
    if (m_xml.hasError())
        refuse(QStringLiteral("kein gültiges XML (%1).").arg(m_xml.errorString()));
    if (m_orders.empty())
        refuse(QStringLiteral("Die Datei enthält keine Zahlungen."));
    if (m_expectedCount && *m_expectedCount != int(m_orders.size()))
        refuse(QStringLiteral("Die Datei enthält %1 Zahlungen, ihr Kopf (NbOfTxs) nennt %2.")
                   .arg(m_orders.size())
                   .arg(*m_expectedCount));
    if (m_expectedSum && m_sum != *m_expectedSum)
        refuse(QStringLiteral("Die Summe der Zahlungen %1 weicht von der Kontrollsumme (CtrlSum) %2 ab.")
                   .arg(m_sum.toInvariantString(), m_expectedSum->toInvariantString()));
    return m_orders;
}

// Hands the reader the next piece of the file; false at its end. The reader keeps a text whole
// before it reports it, so a run of text longer than any element holds is refused before the reader
// is given more than MaxRunBytes of it.
bool PaymentFileReader::feed()
{
    const QByteArray chunk = m_device->read(ChunkBytes);
    if (chunk.isEmpty())
        return false;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const char c = chunk.at(i);
        if (c == '<' || c == '>') {
            m_runBytes = 0;
            m_runCharacters = 0;
            continue;
        }
        ++m_runBytes;
        if ((c & 0xC0) != 0x80)
            ++m_runCharacters;
        if (m_runBytes > MaxRunBytes) {
            m_xml.addData(chunk.left(i));
            pump();
            refuseLongRun(chunk.mid(i + 1));
        }
    }
    m_xml.addData(chunk);
    return true;
}

// Reads what the reader was given.
void PaymentFileReader::pump()
{
    while (!m_xml.atEnd())
        handle(m_xml.readNext());
    if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        refuse(QStringLiteral("kein gültiges XML (%1).").arg(m_xml.errorString()));
}

// The run of text goes on in rest and the file after it: its length is counted to its end.
void PaymentFileReader::refuseLongRun(QByteArray rest)
{
    for (bool ended = false; !ended; rest.clear()) {
        if (rest.isEmpty())
            rest = m_device->read(ChunkBytes);
        if (rest.isEmpty())
            break;
        for (const char c : std::as_const(rest)) {
            ended = c == '<' || c == '>';
            if (ended)
                break;
            if ((c & 0xC0) != 0x80)
                ++m_runCharacters;
        }
    }
    const QString element = m_path.isEmpty() ? QString() : m_path.last();
    refuse(QStringLiteral("Element <%1> hat %2 Zeichen, erlaubt sind %3.")
               .arg(element)
               .arg(m_runCharacters)
               .arg(maxLength(element, parent())));
}

void PaymentFileReader::handle(QXmlStreamReader::TokenType token)
{
    switch (token) {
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
    m_text.clear();
    m_textLength = 0;
    if (m_path.isEmpty() && name != QLatin1String("Document"))
        refuse(QStringLiteral("<%1> statt <Document>: keine ISO-20022-Zahlungsauftragsdatei (pain.001).").arg(name));
    if (m_path.isEmpty())
        checkNamespace();
    if (m_path.size() == 1 && name != QLatin1String("CstmrCdtTrfInitn"))
        refuse(QStringLiteral("<%1> statt <CstmrCdtTrfInitn>: keine Zahlungsauftragsdatei (pain.001).").arg(name));
    m_path.append(name);
    if (name == QLatin1String("PmtInf")) {
        m_inPaymentInfo = true;
        m_block = {};
    } else if (name == QLatin1String("CdtTrfTxInf")) {
        if (!m_inPaymentInfo)
            refuse(QStringLiteral("<CdtTrfTxInf> ausserhalb von <PmtInf>."));
        m_inTransfer = true;
        m_order = m_block;
        m_order.line = m_xml.lineNumber();
        m_hasAmount = false;
    } else if (name == QLatin1String("InstdAmt")
        || (name == QLatin1String("Amt") && parent(1) == QLatin1String("EqvtAmt"))) {
        m_currency = m_xml.attributes().value(QStringLiteral("Ccy")).toString();
    }
}

void PaymentFileReader::characters()
{
    // Only what the element may hold (and room for the spaces around it) is kept, so that an overlong
    // text costs no memory.
    const QStringView chunk = m_xml.text();
    const int kept = keptLength(maxLength(m_path.isEmpty() ? QString() : m_path.last(), parent()));
    if (m_text.size() < kept)
        m_text += chunk.left(kept - m_text.size());
    m_textLength += chunk.size();
}

void PaymentFileReader::checkNamespace() const
{
    const QString uri = m_xml.namespaceUri().toString();
    static const QRegularExpression accepted(QStringLiteral(
        "^(urn:iso:std:iso:20022:tech:xsd:pain\\.001\\.001\\.(03|09)"
        "|http://www\\.six-interbank-clearing\\.com/(de|en|fr|it)/pain\\.001\\.001\\.(03|09)\\.ch\\.[0-9]{2}\\.xsd)$"));
    if (!accepted.match(uri).hasMatch())
        refuse(QStringLiteral("Der Namensraum \"%1\" ist keiner der gelesenen Zahlungsaufträge "
                              "(pain.001.001.03 oder pain.001.001.09).")
                   .arg(uri));
}

void PaymentFileReader::endElement()
{
    const QString name = m_path.takeLast();
    const QString up = parent(0);
    const QString text = m_text.trimmed();
    const int limit = maxLength(name, up);
    if (m_textLength > keptLength(limit) || text.size() > limit)
        refuse(QStringLiteral("Element <%1> hat %2 Zeichen, erlaubt sind %3.")
                   .arg(name)
                   .arg(m_textLength > keptLength(limit) ? m_textLength : text.size())
                   .arg(limit));
    m_text.clear();
    m_textLength = 0;
    if (name == QLatin1String("NbOfTxs") && up == QLatin1String("GrpHdr")) {
        bool ok = false;
        m_expectedCount = text.toInt(&ok);
        if (!ok)
            refuse(QStringLiteral("Anzahl <NbOfTxs> \"%1\" ist keine Zahl.").arg(text));
    } else if (name == QLatin1String("CtrlSum") && up == QLatin1String("GrpHdr")) {
        m_expectedSum = amountOf(text, name, 15);
    } else if (!m_inPaymentInfo) {
        return;
    } else if ((name == QLatin1String("ReqdExctnDt") && !text.isEmpty())
        || (name == QLatin1String("Dt") && up == QLatin1String("ReqdExctnDt"))) {
        m_block.date = dateOf(text);
    } else if (name == QLatin1String("IBAN") || (name == QLatin1String("Id") && up == QLatin1String("Othr"))) {
        const QString account = parent(name == QLatin1String("IBAN") ? 1 : 2);
        if (account == QLatin1String("DbtrAcct"))
            m_block.senderKey = text;
        else if (account == QLatin1String("CdtrAcct") && m_inTransfer)
            m_order.receiverKey = text;
    } else if (!m_inTransfer) {
        if (name == QLatin1String("PmtInf")) {
            m_inPaymentInfo = false;
        }
    } else if (name == QLatin1String("Nm") && up == QLatin1String("Cdtr")) {
        m_order.receiverName = text;
    } else if (name == QLatin1String("EndToEndId")) {
        m_order.reference = text == QLatin1String("NOTPROVIDED") ? QString() : text;
    } else if (name == QLatin1String("InstdAmt") || (name == QLatin1String("Amt") && up == QLatin1String("EqvtAmt"))) {
        // EqvtAmt: the amount in the debtor's currency that equals the instructed one.
        const QString element = name == QLatin1String("Amt") ? QStringLiteral("EqvtAmt/Amt") : name;
        if (m_currency != QLatin1String("CHF"))
            refuse(
                QStringLiteral("Zahlungen in der Währung \"%1\" werden nicht übernommen (nur CHF).").arg(m_currency));
        m_order.amount = amountOf(text, element);
        if (m_order.amount <= value::Currency())
            refuse(QStringLiteral("Der Betrag %1 ist nicht positiv.").arg(text));
        m_hasAmount = true;
    } else if (name == QLatin1String("Ustrd")) {
        m_order.text
            = m_order.text.isEmpty() || up != QLatin1String("RmtInf") ? text : m_order.text + QLatin1Char(' ') + text;
        if (m_order.text.size() > ModuleSchema::TextLength)
            refuse(QStringLiteral("Die Mitteilung (<Ustrd>) hat %1 Zeichen, das Feld Buchungstext fasst %2.")
                       .arg(m_order.text.size())
                       .arg(ModuleSchema::TextLength));
    } else if (name == QLatin1String("Ref") && up == QLatin1String("CdtrRefInf")) {
        if (m_order.text.isEmpty())
            m_order.text = text;
    } else if (name == QLatin1String("CdtTrfTxInf")) {
        addPayment();
    }
}

void PaymentFileReader::addPayment()
{
    const QString element = QStringLiteral("CdtTrfTxInf");
    if (!m_hasAmount)
        missing(QStringLiteral("InstdAmt> oder <EqvtAmt"), element);
    if (m_order.receiverKey.isEmpty())
        missing(QStringLiteral("CdtrAcct"), element);
    if (m_order.senderKey.isEmpty())
        missing(QStringLiteral("DbtrAcct"), QStringLiteral("PmtInf"));
    if (m_order.date == value::Date())
        missing(QStringLiteral("ReqdExctnDt"), QStringLiteral("PmtInf"));
    try {
        m_sum += m_order.amount;
    } catch (const value::Error&) {
        refuse(QStringLiteral("Mit dem Betrag %1 der Zahlung ab Zeile %2 übersteigt die Summe der Zahlungen den "
                              "grössten möglichen Betrag.")
                   .arg(m_order.amount.toInvariantString())
                   .arg(m_order.line));
    }
    m_orders.push_back(m_order);
    m_inTransfer = false;
}

value::Currency PaymentFileReader::amountOf(const QString& text, const QString& element, int maxWholeDigits) const
{
    static const QRegularExpression amount(QStringLiteral("^([0-9]+)(\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch())
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig.").arg(element, text));
    if (match.capturedLength(3) > 2)
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig: mehr als zwei Dezimalstellen.").arg(element, text));
    if (match.capturedLength(1) > maxWholeDigits)
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig: zu gross.").arg(element, text));
    try {
        return value::Currency::fromInvariantString(text);
    } catch (const value::Error&) {
        refuse(QStringLiteral("Betrag <%1> \"%2\" ist ungültig: zu gross.").arg(element, text));
    }
}

value::Date PaymentFileReader::dateOf(const QString& text) const
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        refuse(QStringLiteral("Datum <ReqdExctnDt> \"%1\" ist ungültig.").arg(text));
    return value::Date::fromQDate(date);
}

} // namespace

std::vector<PaymentOrder> PaymentFile::read(const QString& path)
{
    return ImportFile::readWith(
        path, [&path](QIODevice& in) { return PaymentFileReader(&in, QFileInfo(path).fileName()).read(); });
}

std::vector<PaymentOrder> PaymentFile::parse(const QByteArray& content, const QString& fileName)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return PaymentFileReader(&buffer, fileName).read();
}

} // namespace suite
