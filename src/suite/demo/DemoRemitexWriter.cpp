/*
 * Keeps the demo payment-import data as two constant texts: SQL rows for the module database and
 * an ISO 20022 pain.001 credit-transfer document. Rows exposes the SQL for the caller to run.
 * paymentFile hands out the XML bytes, and writePaymentFile stores them under PaymentFileName in a
 * given folder. In the SQL, one sender and two receivers come first, then two import rows with
 * status 'U'. An UPDATE then copies each import row's key, date and amount columns into its Sent*
 * columns, so it must follow the inserts. Last come two unbooked PayData rows that point back to
 * import rows 1 and 2 through ImportDataID.
 */
#include "suite/demo/DemoRemitexWriter.h"

#include "value/Error.h"

#include <QDir>
#include <QFile>

namespace suite {

namespace {

// Dates are day counts since 1899-12-30: julianday() less that day's 2415018.5.
const char* const RemitexRows = R"sql(
INSERT INTO Sender (ID, "Key", AccountCode, AccountName) VALUES (1, 'CH9300762011623852957', '1020', 'Bank UBS');
INSERT INTO Receiver (ID, "Key", AccountCode, AccountName, BookingText) VALUES
    (1, 'CH4431999123000889012', '6000', 'Mietaufwand', 'Miete Büro'),
    (2, 'CH5604835012345678009', '6510', 'Telefon und Internet', 'Telefon und Internet');
INSERT INTO ImportData (ID, Status, SenderKey, ReceiverKey, BookDate, Amount, SenderAccount, ReceiverAccount,
        ReceiverAccName, BookingText, Reference, ImportFile, ReceiverName) VALUES
    (1, 'U', 'CH9300762011623852957', 'CH4431999123000889012', julianday('2026-11-02') - 2415018.5, 2400,
        '1020', '6000', 'Mietaufwand', 'Miete Büro November', 'E2E-0302-01', 'Zahlungen November 2026.xml',
        'Immobilien Sonnenhof AG'),
    (2, 'U', 'CH9300762011623852957', 'CH5604835012345678009', julianday('2026-11-05') - 2415018.5, 129.9,
        '1020', '6510', 'Telefon und Internet', 'Telefon November', 'E2E-0302-02', 'Zahlungen November 2026.xml',
        'Netzwerk Ost AG');
UPDATE ImportData SET SentSenderKey = SenderKey, SentReceiverKey = ReceiverKey, SentBookDate = BookDate,
    SentAmount = Amount;
INSERT INTO PayData (ID, Booked, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText, ImportDataID,
        BookedDataID) VALUES
    (1, 0, julianday('2026-11-02') - 2415018.5, '1020', '6000', 2400, 'Miete Büro November', 1, NULL),
    (2, 0, julianday('2026-11-05') - 2415018.5, '1020', '6510', 129.9, 'Telefon November', 2, NULL);
)sql";

// NbOfTxs 5 counts the four transfers of the first PmtInf block plus the one of the second.
// CtrlSum is their total: 2400.00 + 129.90 + 845.50 + 129.90 + 310.00 = 3815.30. The fourth
// transfer repeats the second's EndToEndId, amount, creditor and text under a new InstrId. The
// second block's debtor IBAN is not the Sender row's key, and the 845.50 creditor's IBAN is not
// among the Receiver rows. The second block carries no DbtrAgt and no InstrId.
const char* const PaymentXml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:pain.001.001.09">
  <CstmrCdtTrfInitn>
    <GrpHdr>
      <MsgId>ALPENBLICK-2026-12-01</MsgId>
      <CreDtTm>2026-11-30T09:12:00</CreDtTm>
      <NbOfTxs>5</NbOfTxs>
      <CtrlSum>3815.30</CtrlSum>
      <InitgPty><Nm>Alpenblick Treuhand AG</Nm></InitgPty>
    </GrpHdr>
    <PmtInf>
      <PmtInfId>PMT-UBS-0401</PmtInfId>
      <PmtMtd>TRF</PmtMtd>
      <ReqdExctnDt><Dt>2026-12-01</Dt></ReqdExctnDt>
      <Dbtr><Nm>Alpenblick Treuhand AG</Nm></Dbtr>
      <DbtrAcct><Id><IBAN>CH9300762011623852957</IBAN></Id></DbtrAcct>
      <DbtrAgt><FinInstnId><BICFI>UBSWCHZH80A</BICFI></FinInstnId></DbtrAgt>
      <CdtTrfTxInf>
        <PmtId><InstrId>0401-01</InstrId><EndToEndId>E2E-0401-01</EndToEndId></PmtId>
        <Amt><InstdAmt Ccy="CHF">2400.00</InstdAmt></Amt>
        <Cdtr><Nm>Immobilien Sonnenhof AG</Nm></Cdtr>
        <CdtrAcct><Id><IBAN>CH4431999123000889012</IBAN></Id></CdtrAcct>
        <RmtInf><Ustrd>Miete Büro Dezember</Ustrd></RmtInf>
      </CdtTrfTxInf>
      <CdtTrfTxInf>
        <PmtId><InstrId>0401-02</InstrId><EndToEndId>E2E-0401-02</EndToEndId></PmtId>
        <Amt><InstdAmt Ccy="CHF">129.90</InstdAmt></Amt>
        <Cdtr><Nm>Netzwerk Ost AG</Nm></Cdtr>
        <CdtrAcct><Id><IBAN>CH5604835012345678009</IBAN></Id></CdtrAcct>
        <RmtInf><Ustrd>Telefon Dezember</Ustrd></RmtInf>
      </CdtTrfTxInf>
      <CdtTrfTxInf>
        <PmtId><InstrId>0401-03</InstrId><EndToEndId>E2E-0401-03</EndToEndId></PmtId>
        <Amt><InstdAmt Ccy="CHF">845.50</InstdAmt></Amt>
        <Cdtr><Nm>Druckerei Gasser</Nm></Cdtr>
        <CdtrAcct><Id><IBAN>CH1809000000306546187</IBAN></Id></CdtrAcct>
        <RmtInf><Ustrd>Rechnung 2026-117</Ustrd></RmtInf>
      </CdtTrfTxInf>
      <CdtTrfTxInf>
        <PmtId><InstrId>0401-04</InstrId><EndToEndId>E2E-0401-02</EndToEndId></PmtId>
        <Amt><InstdAmt Ccy="CHF">129.90</InstdAmt></Amt>
        <Cdtr><Nm>Netzwerk Ost AG</Nm></Cdtr>
        <CdtrAcct><Id><IBAN>CH5604835012345678009</IBAN></Id></CdtrAcct>
        <RmtInf><Ustrd>Telefon Dezember</Ustrd></RmtInf>
      </CdtTrfTxInf>
    </PmtInf>
    <PmtInf>
      <PmtInfId>PMT-PF-0402</PmtInfId>
      <PmtMtd>TRF</PmtMtd>
      <ReqdExctnDt><Dt>2026-12-02</Dt></ReqdExctnDt>
      <Dbtr><Nm>Alpenblick Treuhand AG</Nm></Dbtr>
      <DbtrAcct><Id><IBAN>CH0809000000250012345</IBAN></Id></DbtrAcct>
      <CdtTrfTxInf>
        <PmtId><EndToEndId>E2E-0402-01</EndToEndId></PmtId>
        <Amt><InstdAmt Ccy="CHF">310.00</InstdAmt></Amt>
        <Cdtr><Nm>Immobilien Sonnenhof AG</Nm></Cdtr>
        <CdtrAcct><Id><IBAN>CH4431999123000889012</IBAN></Id></CdtrAcct>
        <RmtInf><Ustrd>Nebenkosten Büro</Ustrd></RmtInf>
      </CdtTrfTxInf>
    </PmtInf>
  </CstmrCdtTrfInitn>
</Document>
)xml";

} // namespace

// The name is fixed, so each call of writePaymentFile into the same folder targets the same file.
const QString DemoRemitexWriter::PaymentFileName = QStringLiteral("Zahlungen Dezember 2026.xml");

// Points at the static literal itself, so the text stays valid for the whole run.
const char* const DemoRemitexWriter::Rows = RemitexRows;

QByteArray DemoRemitexWriter::paymentFile()
{
    // QByteArray(const char*) copies the literal up to its terminating NUL, XML declaration
    // included.
    return QByteArray(PaymentXml);
}

QString DemoRemitexWriter::writePaymentFile(const QString& folder)
{
    // absoluteFilePath joins the folder and the name; a relative folder resolves against the
    // current directory.
    const QString path = QDir(folder).absoluteFilePath(PaymentFileName);
    QFile file(path);
    // Truncate drops any longer earlier content, so no old tail survives. A failed open or a
    // negative write result raises PathFileAccessError with the full path in the message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(paymentFile()) < 0)
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Die Zahlungsdatei kann nicht geschrieben werden: ") + path);
    // Returns the absolute path, which the caller can hand on for the import.
    return path;
}

} // namespace suite
