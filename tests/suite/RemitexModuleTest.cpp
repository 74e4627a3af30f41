// The payment-import module: the bank's payment file (pain.001), its import with the duplicate
// flagged, a refused file that changes nothing, the analysis after the accounts became known, the
// transfer and the booking into the Finance year, each in one transaction.

#include "suite/modules/RemitexModule.h"
#include "suite/SuiteTest.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/interface/TraceLog.h"
#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PayData.h"
#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/ReceiverList.h"
#include "suite/remitex/SenderList.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"
#include "support/ValueTesting.h"
#include "value/Error.h"
#include "value/Today.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using suite::PaymentFile;

QByteArray demoFile()
{
    return suite::DemoRemitexWriter::paymentFile();
}

// The description of the error that refusing the file raised; "" when it was not refused.
QString refusal(const QByteArray& content)
{
    try {
        PaymentFile::parse(content, QStringLiteral("Bank.xml"));
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), 5);
        return e.description();
    }
    return QString();
}

TEST(PaymentFile, TheDemoFileGivesItsPaymentsInFileOrder)
{
    const std::vector<suite::PaymentOrder> orders = PaymentFile::parse(demoFile(), QStringLiteral("Bank.xml"));
    ASSERT_EQ(orders.size(), 5u);
    const suite::PaymentOrder& rent = orders[0];
    EXPECT_EQ(rent.senderKey, "CH9300762011623852957");
    EXPECT_EQ(rent.receiverKey, "CH4431999123000889012");
    EXPECT_EQ(rent.receiverName, "Immobilien Sonnenhof AG");
    EXPECT_EQ(rent.date, value::Date::fromYmd(2026, 12, 1));
    EXPECT_EQ(rent.amount, value::Currency::fromInvariantString("2400"));
    EXPECT_EQ(rent.reference, "E2E-0401-01");
    EXPECT_EQ(rent.text, "Miete Büro Dezember");
    EXPECT_EQ(orders[3].reference, orders[1].reference);
    EXPECT_EQ(orders[4].senderKey, "CH0809000000250012345");
    EXPECT_EQ(orders[4].date, value::Date::fromYmd(2026, 12, 2));
}

TEST(PaymentFile, AnOlderVersionWithoutReferenceAndWithACreditorReferenceIsRead)
{
    const QByteArray v03 = R"(<Document xmlns="urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"><CstmrCdtTrfInitn>
<GrpHdr><MsgId>M</MsgId><NbOfTxs>1</NbOfTxs></GrpHdr>
<PmtInf><ReqdExctnDt>2026-05-04</ReqdExctnDt><DbtrAcct><Id><IBAN>CH01</IBAN></Id></DbtrAcct>
<CdtTrfTxInf><PmtId><EndToEndId>NOTPROVIDED</EndToEndId></PmtId><Amt><InstdAmt Ccy="CHF">12.5</InstdAmt></Amt>
<CdtrAcct><Id><Othr><Id>01-12345-6</Id></Othr></Id></CdtrAcct>
<RmtInf><Strd><CdtrRefInf><Ref>210000000003139471430009017</Ref></CdtrRefInf></Strd></RmtInf></CdtTrfTxInf>
</PmtInf></CstmrCdtTrfInitn></Document>)";
    const auto orders = PaymentFile::parse(v03, QStringLiteral("Bank.xml"));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].date, value::Date::fromYmd(2026, 5, 4));
    EXPECT_EQ(orders[0].receiverKey, "01-12345-6");
    EXPECT_EQ(orders[0].reference, "");
    EXPECT_EQ(orders[0].text, "210000000003139471430009017");
    EXPECT_EQ(orders[0].amount, value::Currency::fromInvariantString("12.50"));
    try {
        PaymentFile::parse(QByteArray(v03).replace("<NbOfTxs>1<", "<NbOfTxs>2<"), QStringLiteral("Bank.xml"));
        ADD_FAILURE() << "not refused";
    } catch (const value::Error& e) {
        EXPECT_TRUE(e.description().endsWith("Die Datei enthält 1 Zahlung, ihr Kopf (NbOfTxs) nennt 2."))
            << e.description().toStdString();
    }
}

TEST(PaymentFile, AFaultyFileIsRefusedNamingThePlace)
{
    const QByteArray demo = demoFile();
    const auto replaced = [&demo](const char* from, const char* to) {
        QByteArray changed = demo;
        EXPECT_TRUE(changed.contains(from)) << from;
        return changed.replace(from, to);
    };
    const struct {
        const char* what;
        QByteArray content;
        const char* expected;
    } cases[] = {
        {"not XML", "Zahlungen", "(Zeile 1, Spalte"},
        {"cut off", demo.left(demo.size() / 2), "kein gültiges XML"},
        {"another message",
            "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\"><BkToCstmrStmt/></Document>",
            "<BkToCstmrStmt> statt <CstmrCdtTrfInitn>"},
        {"another root", "<Zahlungen/>", "(Zeile 1, Spalte 12): <Zahlungen> statt <Document>"},
        {"no creditor account", replaced("<CdtrAcct><Id><IBAN>CH1809000000306546187</IBAN></Id></CdtrAcct>", ""),
            "(Zeile 38, Spalte 20): Element <CdtrAcct> fehlt in <CdtTrfTxInf>."},
        {"an amount with a comma", replaced(">845.50<", ">845,50<"), "Betrag <InstdAmt> \"845,50\" ist ungültig."},
        {"three decimals", replaced(">845.50<", ">845.505<"), "\"845.505\" ist ungültig: mehr als zwei Dezimalstellen."},
        {"a zero amount", replaced(">845.50<", ">0.00<"), "Der Betrag 0.00 ist nicht positiv."},
        {"a wrong date", replaced("<Dt>2026-12-02</Dt>", "<Dt>2026-11-31</Dt>"), "\"2026-11-31\" ist ungültig."},
        {"a date before the year 100", replaced("<Dt>2026-12-02</Dt>", "<Dt>0091-12-02</Dt>"),
            "Datum <ReqdExctnDt> \"0091-12-02\" ist ungültig."},
        {"a count off", replaced("<NbOfTxs>5</NbOfTxs>", "<NbOfTxs>6</NbOfTxs>"),
            "5 Zahlungen, ihr Kopf (NbOfTxs) nennt 6."},
        {"a sum off", replaced("<CtrlSum>3815.30</CtrlSum>", "<CtrlSum>3815.00</CtrlSum>"),
            "Die Summe der Zahlungen 3'815.30 weicht von der Kontrollsumme (CtrlSum) 3'815.00 ab."},
        {"a whole-number sum off", replaced("<CtrlSum>3815.30</CtrlSum>", "<CtrlSum>37</CtrlSum>"),
            "Die Summe der Zahlungen 3'815.30 weicht von der Kontrollsumme (CtrlSum) 37.00 ab."},
        {"a DTD", "<!DOCTYPE Document [<!ENTITY a \"b\">]><Document/>", "(DTD) ist nicht erlaubt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = refusal(c.content);
        EXPECT_TRUE(text.startsWith("Die Zahlungsdatei \"Bank.xml\" ist fehlerhaft (Zeile ")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    }
}

QByteArray fixture(const char* name)
{
    return testsupport::fileBytes(QStringLiteral(TLX5_FIXTURES "/payments/") + QLatin1String(name));
}

// The demo file's first payment with its remittance text, creditor name or reference replaced.
QByteArray demoWith(const char* from, const QByteArray& to)
{
    QByteArray content = demoFile();
    const qsizetype at = content.indexOf(from);
    EXPECT_GE(at, 0) << from;
    return content.replace(at, qsizetype(strlen(from)), to);
}

TEST(PaymentFile, TheSwissVersionWithAnEquivalentAmountIsRead)
{
    const auto orders = PaymentFile::parse(fixture("pain001-ch02-equivalent.xml"), QStringLiteral("Bank.xml"));
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].amount, value::Currency::fromInvariantString("240"));
    EXPECT_EQ(orders[0].receiverName, "Immobilien Sonnenhof AG");
    // Instructed in euros, carried as its equivalent in the debtor's francs.
    EXPECT_EQ(orders[1].amount, value::Currency::fromInvariantString("947.40"));
    EXPECT_EQ(orders[1].receiverKey, "DE89370400440532013000");
    EXPECT_EQ(orders[1].receiverName, "Messebau Hansen GmbH");
    EXPECT_EQ(orders[1].reference, "E2E-0506-02");
    EXPECT_EQ(orders[1].text, "Rechnung 2026-118 Standbau");
    EXPECT_EQ(orders[1].date, value::Date::fromYmd(2026, 5, 6));

    const QByteArray noAmount = QByteArray(fixture("pain001-ch02-equivalent.xml"))
                                    .replace("<Amt Ccy=\"CHF\">947.40</Amt>", "")
                                    .replace("<CtrlSum>1187.40</CtrlSum>", "");
    EXPECT_TRUE(refusal(noAmount).contains("Element <InstdAmt> oder <EqvtAmt> fehlt in <CdtTrfTxInf>."));
}

// Payments in another currency are read with it (the import leaves them out); a file with none in
// francs is refused. The structures of the banks' sample files: a block of domestic payments, a SEPA
// block in euros, a block abroad with one in dollars and one carried as its equivalent in francs.
TEST(PaymentFile, PaymentsInAnotherCurrencyAreReadWithItAndAFileWithoutFrancsIsRefused)
{
    const auto orders = PaymentFile::parse(fixture("pain001-mixed-currencies.xml"), QStringLiteral("Bank.xml"));
    QStringList read;
    for (const suite::PaymentOrder& order : orders)
        read << order.currency + " " + order.amount.toInvariantString() + " " + order.receiverKey;
    EXPECT_EQ(read, QStringList({"CHF 2400 CH4431999123000889012", "CHF 240 CH1809000000306546187",
                        "EUR 870 DE89370400440532013000", "USD 1480.5 000123456789", "CHF 1750.55 GB29NWBK60161331926819"}));
    EXPECT_EQ(PaymentFile::notImportedLine(orders[2]), "Zeile 46: Messebau Hansen GmbH, 870.00 EUR");
    EXPECT_EQ(PaymentFile::notImportedLine(orders[3]), "Zeile 63: Harbor Software Inc., 1'480.50 USD");

    EXPECT_EQ(refusal(fixture("pain001-ch02-foreign-only.xml")),
        "Die Zahlungsdatei \"Bank.xml\" ist fehlerhaft (Zeile 37, Spalte 0): Die Datei enthält keine Zahlung in "
        "CHF; Zahlungen in anderen Währungen werden nicht übernommen (nur CHF):\n"
        "Zeile 20: Messebau Hansen GmbH, 870.00 EUR\nZeile 27: Druckhaus Ried, 250.00 EUR");
}

// What the standard does not allow is refused, naming the element and its line; lengths are
// counted in characters, an emoji being one.
TEST(PaymentFile, ElementsOfAnotherNamespaceSecondAmountsAndAmountsOutsideAmtAreRefused)
{
    const QByteArray amount = "<Amt><InstdAmt Ccy=\"CHF\">2400.00</InstdAmt></Amt>";
    const QByteArray emoji = "\xF0\x9F\x98\x80"; // one character, two UTF-16 units
    const struct {
        const char* what;
        QByteArray content;
        const char* expected;
    } cases[] = {
        {"a creditor name of another namespace",
            demoWith("<Cdtr><Nm>Immobilien Sonnenhof AG</Nm>", "<Cdtr><x:Nm xmlns:x=\"urn:example\">Fremd</x:Nm>"),
            "(Zeile 21, Spalte 42): Element <Nm> gehört zum Namensraum \"urn:example\", nicht zu dem der Datei."},
        {"two instructed amounts",
            demoWith(amount, "<Amt><InstdAmt Ccy=\"CHF\">2400.00</InstdAmt><InstdAmt Ccy=\"CHF\">1.00</InstdAmt></Amt>"),
            "Die Zahlung ab Zeile 18 hat einen zweiten Betrag: <InstdAmt> nach <InstdAmt>."},
        {"an equivalent amount beside the instructed one",
            demoWith(amount, "<Amt><InstdAmt Ccy=\"CHF\">2400.00</InstdAmt><EqvtAmt><Amt Ccy=\"CHF\">1.00</Amt>"
                             "<CcyOfTrf>EUR</CcyOfTrf></EqvtAmt></Amt>"),
            "Die Zahlung ab Zeile 18 hat einen zweiten Betrag: <EqvtAmt> nach <InstdAmt>."},
        {"two amounts in the equivalent",
            demoWith(amount, "<Amt><EqvtAmt><Amt Ccy=\"CHF\">2400.00</Amt><Amt Ccy=\"CHF\">1.00</Amt>"
                             "<CcyOfTrf>EUR</CcyOfTrf></EqvtAmt></Amt>"),
            "Die Zahlung ab Zeile 18 hat einen zweiten Betrag <EqvtAmt/Amt>."},
        {"an instructed amount outside Amt", demoWith(amount, "<InstdAmt Ccy=\"CHF\">2400.00</InstdAmt>"),
            "Element <InstdAmt> steht ausserhalb des Betrags <Amt> einer Zahlung <CdtTrfTxInf>."},
        {"141 emoji", demoWith("<Ustrd>Miete Büro Dezember</Ustrd>", "<Ustrd>" + emoji.repeated(141) + "</Ustrd>"),
            "Element <Ustrd> hat 141 Zeichen, erlaubt sind 140."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = refusal(c.content);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    }
    const auto orders = PaymentFile::parse(
        demoWith("<Ustrd>Miete Büro Dezember</Ustrd>", "<Ustrd>" + emoji.repeated(140) + "</Ustrd>"), "Bank.xml");
    EXPECT_EQ(orders[0].text, QString::fromUtf8(emoji.repeated(140)));
}

TEST(PaymentFile, OnlyTheNamespacesOfTheVersionsReadAreTaken)
{
    const QByteArray demo = demoFile();
    const QByteArray iso09 = "urn:iso:std:iso:20022:tech:xsd:pain.001.001.09";
    for (const char* accepted : {"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03",
             "http://www.six-interbank-clearing.com/de/pain.001.001.03.ch.02.xsd",
             "http://www.six-interbank-clearing.com/de/pain.001.001.09.ch.03.xsd"})
        EXPECT_EQ(refusal(QByteArray(demo).replace(iso09, accepted)), "") << accepted;
    for (const char* refused : {"urn:example:not-a-payment-standard", "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02",
             "urn:iso:std:iso:20022:tech:xsd:pain.001.001.02", "urn:iso:std:iso:20022:tech:xsd:pain.001.001.09x"}) {
        const QString text = refusal(QByteArray(demo).replace(iso09, refused));
        EXPECT_TRUE(text.contains(QStringLiteral("Der Namensraum \"%1\" ist keiner der gelesenen Zahlungsaufträge "
                                                 "(pain.001.001.03 oder pain.001.001.09).")
                                      .arg(QLatin1String(refused))))
            << text.toStdString();
    }
    EXPECT_TRUE(refusal(QByteArray(demo).replace(" xmlns=\"" + iso09 + "\"", "")).contains("Der Namensraum \"\""));
}

TEST(PaymentFile, TextsAndAmountsBeyondTheStandardAreRefusedNamingElementLineAndLength)
{
    const QByteArray ustrd = "<Ustrd>Miete Büro Dezember</Ustrd>";
    const QByteArray creditor = "<Nm>Immobilien Sonnenhof AG</Nm>";
    const QByteArray endToEnd = "<EndToEndId>E2E-0401-01</EndToEndId>";
    const QByteArray megabyte(1024 * 1024, 'x');
    const struct {
        const char* what;
        QByteArray content;
        const char* expected;
    } cases[] = {
        {"remittance text of 141", demoWith(ustrd, "<Ustrd>" + QByteArray(141, 'a') + "</Ustrd>"),
            "(Zeile 23, Spalte 172): Element <Ustrd> hat 141 Zeichen, erlaubt sind 140."},
        {"remittance text of a megabyte", demoWith(ustrd, "<Ustrd>" + megabyte + "</Ustrd>"),
            "Element <Ustrd> hat 1048576 Zeichen, erlaubt sind 140."},
        {"a name of 71", demoWith(creditor, "<Nm>" + QByteArray(71, 'n') + "</Nm>"),
            "Element <Nm> hat 71 Zeichen, erlaubt sind 70."},
        {"a reference of 36", demoWith(endToEnd, "<EndToEndId>" + QByteArray(36, '1') + "</EndToEndId>"),
            "Element <EndToEndId> hat 36 Zeichen, erlaubt sind 35."},
        {"two texts longer than the column together",
            demoWith(ustrd, "<Ustrd>" + QByteArray(140, 'a') + "</Ustrd><Ustrd>" + QByteArray(140, 'b') + "</Ustrd>"),
            "Die Mitteilung (<Ustrd>) hat 281 Zeichen, das Feld Buchungstext fasst 255."},
        {"an element not read, beyond the longest text", demoWith(creditor, creditor + "<CtryOfRes>" + QByteArray(351, 'c') + "</CtryOfRes>"),
            "Element <CtryOfRes> hat 351 Zeichen, erlaubt sind 350."},
        {"a comment of a megabyte of \"<\"", demoWith(creditor, creditor + "<!--" + QByteArray(1024 * 1024, '<') + "-->"),
            "Der Kommentar ab Zeile 21 ist länger als 65536 Bytes."},
        {"a CDATA section of a megabyte of \">\"",
            demoWith(ustrd, "<Ustrd><![CDATA[" + QByteArray(1024 * 1024, '>') + "]]></Ustrd>"),
            "Element <Ustrd> hat 1048576 Zeichen, erlaubt sind 140."},
        {"a CDATA section of 141", demoWith(ustrd, "<Ustrd><![CDATA[" + QByteArray(141, '<') + "]]></Ustrd>"),
            "Element <Ustrd> hat 141 Zeichen, erlaubt sind 140."},
        {"an attribute of a megabyte of \">\"",
            demoWith("<Cdtr>", "<Cdtr a=\"" + QByteArray(1024 * 1024, '>') + "\">"), "Das Tag ab Zeile 21 ist länger als 65536 Bytes."},
        {"three decimals", demoWith(">2400.00<", ">2400.005<"),
            "Betrag <InstdAmt> \"2400.005\" ist ungültig: mehr als zwei Dezimalstellen."},
        {"a negative amount", demoWith(">2400.00<", ">-2400.00<"), "Betrag <InstdAmt> \"-2400.00\" ist ungültig."},
        {"an amount beyond the Currency range", demoWith(">2400.00<", ">9999999999999999.00<"),
            "Betrag <InstdAmt> \"9999999999999999.00\" ist ungültig: zu gross."},
        {"a sum beyond the Currency range",
            QByteArray(demoFile()).replace(">2400.00<", ">900000000000000.00<").replace(">845.50<", ">900000000000000.00<"),
            "Mit dem Betrag 900'000'000'000'000.00 der Zahlung ab Zeile 32 übersteigt die Summe der Zahlungen den grössten "
            "möglichen Betrag."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = refusal(c.content);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    }
    // Comments and CDATA up to the limit, also split over the reader's pieces of 64 KiB, are read.
    const QByteArray comments = (QByteArray("<!--") + QByteArray(60000, '<') + "->-->").repeated(5);
    const auto orders = PaymentFile::parse(
        demoWith(ustrd, comments + "<Ustrd><![CDATA[a<b>]]]]><![CDATA[>c]]></Ustrd>" + comments), "Bank.xml");
    EXPECT_EQ(orders[0].text, "a<b>]]>c");
}

class RemitexModuleTest : public suitetest::SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        engine = openYear(2026);
        remitexFile = testsupport::copyDemoModules(suitetest::demoFiles(), folder.path()).value(1);
        suite::DemoRemitexWriter::writePaymentFile(folder.path());
        module = std::make_shared<suite::RemitexModule>();
        module->setInterface(suite);
        module->DatabaseOpen(remitexFile);
        ASSERT_TRUE(module->DatabaseIsOpen());
    }
    void TearDown() override
    {
        module->Terminate();
        SuiteTest::TearDown();
    }
    // One column of a table, row by row, as texts.
    QStringList column(const QString& sql) const
    {
        suite::SqliteDb db(remitexFile, suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(sql);
        QStringList values;
        while (query.step())
            values << query.text(0);
        return values;
    }
    // The closed file as a version of schema 2 left it: without the payments' own values, their file's
    // message ID and the last day of the payments from before the upgrade, opened again on 16.12.2026,
    // which brings it up to date.
    void reopenAtSchema2()
    {
        setBackToSchema2();
        const value::Today::Scope upgradeDay(QDate(2026, 12, 16));
        module->DatabaseOpen(remitexFile);
    }
    void setBackToSchema2() const
    {
        testsupport::makeOlderModuleFile(remitexFile, 2,
            {"ImportData.SentSenderKey", "ImportData.SentReceiverKey", "ImportData.SentBookDate",
                "ImportData.SentAmount", "ImportData.MessageId", "ImportData.HeldReason", "Setup.UpgradedUntil",
                "Setup.UpgradedOn"});
    }
    qint64 financeCount(const QString& sql) const { return engine->year()->db().scalarInt(sql); }
    void import(const QString& path)
    {
        ui.answer("RemitexImportFile", {{"Path", path}});
        int options = 0;
        module->ImportJournal()->Import(options);
    }

    std::shared_ptr<suite::FinanceEngine> engine;
    std::shared_ptr<suite::RemitexModule> module;
    QString remitexFile;
};

TEST_F(RemitexModuleTest, ImportMatchesTheAccountsAndFlagsTheDuplicate)
{
    import(suite::DemoRemitexWriter::PaymentFileName); // beside the database
    const auto journal = module->ImportJournal();
    EXPECT_FALSE(journal->Canceled());
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > 2 ORDER BY ID"), QStringList({"O", "O", "E", "D", "S"}));
    EXPECT_EQ(column("SELECT ReceiverAccount || '/' || ReceiverAccName || '/' || BookingText FROM ImportData "
                     "WHERE ID > 2 ORDER BY ID")
                  .value(0),
        "6000/Mietaufwand/Miete Büro Dezember");
    EXPECT_EQ(
        column("SELECT COUNT(*) FROM ImportData WHERE ImportFile = 'Zahlungen Dezember 2026.xml'"), QStringList({"5"}));
    EXPECT_EQ(journal->ImportDescription(),
        "Import aus Zahlungen Dezember 2026.xml am 15.06.2026: 5 Zahlungen, davon 1 doppelt");

    // The same file again: every payment is one imported before.
    import(folder.filePath(suite::DemoRemitexWriter::PaymentFileName));
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > 7"), QStringList(5, "D"));

    // Cancelled: nothing.
    ui.cancel("RemitexImportFile");
    int options = 0;
    journal->Import(options);
    EXPECT_TRUE(journal->Canceled());
}

TEST_F(RemitexModuleTest, ARefusedFileImportsNothing)
{
    QByteArray content = suite::DemoRemitexWriter::paymentFile();
    content.replace(">310.00<", ">drei<"); // the last payment: four good ones come before it
    QFile file(folder.filePath("Fehler.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QStringList before = column("SELECT ID || Status FROM ImportData");
    EXPECT_EQ(value::errorOf([&] { import("Fehler.xml"); }), 5);
    EXPECT_EQ(column("SELECT ID || Status FROM ImportData"), before);
    EXPECT_TRUE(module->ImportJournal()->Canceled());
}

TEST_F(RemitexModuleTest, AnalyzeFindsTheAccountsEnteredAfterTheImport)
{
    import(suite::DemoRemitexWriter::PaymentFileName);
    // The unknown payment account gets its Finance account; an account the year lacks is refused.
    ui.answer("SenderEdit", {{"AccountCode", "9999"}});
    ui.answer("SenderEdit", {{"AccountCode", "1021"}});
    EXPECT_TRUE(module->Senders()->Edit("CH0809000000250012345"));
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text, "Das Konto 9999 besteht in der Finanzbuchhaltung nicht.");
    EXPECT_EQ(column("SELECT AccountName FROM Sender WHERE Key = 'CH0809000000250012345'"),
        QStringList({engine->year()->accountByCode("1021")->name}));
    // The default receiver takes the payment to the unknown receiver.
    ui.answer("ReceiverDefault", {{"AccountCode", "2000"}, {"BookingText", "Lieferant"}});
    EXPECT_TRUE(module->Receivers()->DefaultEdit());

    int options = 0;
    module->ImportJournal()->Analyze(options);
    EXPECT_EQ(column("SELECT Status || ' ' || SenderAccount || ' ' || ReceiverAccount FROM ImportData WHERE ID > 2 "
                     "ORDER BY ID"),
        QStringList({"O 1020 6000", "O 1020 6510", "O 1020 2000", "D 1020 6510", "O 1021 6000"}));
    // A key left empty asks nothing.
    EXPECT_FALSE(module->Senders()->Edit(""));
    EXPECT_EQ(ui.callsOf("SenderEdit").size(), 2); // the refused entry and the next
}

TEST_F(RemitexModuleTest, TransferAndBookingSpanBothFilesInOneTransaction)
{
    import(suite::DemoRemitexWriter::PaymentFileName);
    const auto journal = module->ImportJournal();
    int options = 0;
    ui.answer("RemitexTransfer", {});
    journal->Transfer(options);
    EXPECT_FALSE(journal->Canceled());
    EXPECT_EQ(journal->Filter(), "Booked=False");
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > 2 ORDER BY ID"), QStringList({"U", "U", "E", "D", "S"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM PayData WHERE Booked = 0"), QStringList({"4"}));

    // A payment to an account the year lacks stays open and is listed; the others are booked.
    suite::SqliteDb(remitexFile).exec("UPDATE PayData SET ReceiverAccount = '9999' WHERE ID = 4");
    const qint64 bookings = financeCount("SELECT COUNT(*) FROM BookEntries");
    const auto payData = module->PayData();
    ui.answer("RemitexBook", {{"Tag", "RX April"}});
    payData->Book();
    EXPECT_FALSE(payData->Canceled());
    EXPECT_EQ(payData->Refused(),
        QStringList({"Zahlung 4 (E2E-0401-02) über 129.90: das Empfängerkonto \"9999\" besteht in der "
                     "Finanzbuchhaltung nicht."}));
    EXPECT_EQ(boxes.shown().last().request.text,
        "3 Zahlungen verbucht, Total 4'929.90.\nNicht verbucht wegen eines Fehlers (1):\n" + payData->Refused().first());
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries"), bookings + 3);
    EXPECT_EQ(column("SELECT ID FROM PayData WHERE Booked = 0"), QStringList({"4"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM BookedData"), QStringList({"1"}));

    suite::SqliteDb(remitexFile).exec("UPDATE PayData SET ReceiverAccount = '6510' WHERE ID = 4");
    ui.answer("RemitexBook", {{"Tag", "RX April 2"}});
    payData->Book();
    EXPECT_FALSE(payData->Canceled());
    EXPECT_TRUE(payData->Refused().isEmpty());
    EXPECT_EQ(payData->BookedTag(), "RX April 2");
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries WHERE Tag LIKE 'RX April%'"), 4);
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries"), bookings + 4);
    // Each booking balances; its debit is the payment's amount on the receiver's account.
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries b WHERE Tag LIKE 'RX April%' AND "
                           "(SELECT SUM(Amount) FROM Movements WHERE EntryID = b.ID) <> 0"),
        0);
    EXPECT_EQ(
        QString::number(engine->year()->db().scalarReal(
            "SELECT SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.Tag LIKE 'RX April%' "
            "AND m.Amount > 0")),
        column("SELECT SUM(Amount) FROM PayData").value(0));
    EXPECT_EQ(column("SELECT Booked || '/' || BookedDataID FROM PayData"),
        QStringList({"-1/1", "-1/1", "-1/1", "-1/2"}));
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID <= 4 ORDER BY ID"), QStringList(4, "B"));
    EXPECT_EQ(column("SELECT Tag FROM BookedData"), QStringList({"RX April", "RX April 2"}));

    // Nothing left to book: told, cancelled; a booked payment is not edited.
    payData->Book();
    EXPECT_TRUE(payData->Canceled());
    EXPECT_EQ(boxes.shown().last().request.text, "Keine Zahlungen des Geschäftsjahres zum Verbuchen vorhanden.");
    long id = 1;
    EXPECT_FALSE(payData->Edit(id));
    EXPECT_EQ(boxes.shown().last().request.text, "Die Zahlung 1 ist verbucht und kann nicht mehr geändert werden.");
}

TEST_F(RemitexModuleTest, AmountsTheBooksCannotHoldAreRefusedAtEntryAndInTheRun)
{
    const auto bytes = testsupport::fileBytes;
    const QString year = engine->year()->path();
    const struct {
        const char* amount;
        const char* message;
    } cases[] = {
        {"0.004", "Betrag: der Betrag 0.004 hat mehr als zwei Dezimalstellen."},
        {"1.005", "Betrag: der Betrag 1.005 hat mehr als zwei Dezimalstellen."},
        {"0", "Betrag: der Betrag 0 muss grösser als null sein."},
        {"-5", "Betrag: der Betrag -5 muss grösser als null sein."},
        // With the other open payment the next run's sum would leave the currency type.
        {"922337203685477.58",
            "Betrag: der Betrag 922337203685477.58 ist zu gross. Die Summe der 2 offenen Beträge "
            "ist grösser, als die Buchhaltung fassen kann (Überlauf)."},
    };
    const auto payData = module->PayData();
    for (const auto& c : cases) {
        const QByteArray before = bytes(remitexFile);
        ui.answer("PayDataEdit", {{"Amount", c.amount}});
        long id = 1;
        EXPECT_FALSE(payData->Edit(id)) << c.amount;
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().last().request.text, QString::fromUtf8(c.message));
        EXPECT_TRUE(bytes(remitexFile) == before) << c.amount;
    }

    // A run whose sum leaves the currency type is refused whole, before anything is asked or written.
    suite::SqliteDb(remitexFile).exec("UPDATE PayData SET Amount = 900000000000000");
    const QByteArray remitexBefore = bytes(remitexFile);
    const QByteArray yearBefore = bytes(year);
    payData->Book();
    EXPECT_TRUE(payData->Canceled());
    EXPECT_EQ(boxes.shown().last().request.text,
        QString::fromUtf8("Die Summe der 2 offenen Beträge ist grösser, als die Buchhaltung fassen kann (Überlauf). "
                          "Es wurde nichts verbucht."));
    EXPECT_TRUE(ui.callsOf("RemitexBook").isEmpty());
    EXPECT_TRUE(bytes(remitexFile) == remitexBefore);
    EXPECT_TRUE(bytes(year) == yearBefore);
}

TEST_F(RemitexModuleTest, TheCreditorsNameIsKeptAndEqualPaymentsWithoutReferenceAreTwo)
{
    // Two equal payments without a reference and one with: none is a duplicate.
    const QByteArray twice = "<EndToEndId>E2E-0401-02</EndToEndId>";
    QByteArray content = QByteArray(demoFile()).replace(twice, "<EndToEndId>NOTPROVIDED</EndToEndId>");
    QFile file(folder.filePath("Gleich.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    import("Gleich.xml");
    EXPECT_EQ(column("SELECT Status || '/' || COALESCE(Reference, '') || '/' || ReceiverName FROM ImportData "
                     "WHERE ID > 2 ORDER BY ID"),
        QStringList({"O/E2E-0401-01/Immobilien Sonnenhof AG", "O//Netzwerk Ost AG", "E/E2E-0401-03/Druckerei Gasser",
            "O//Netzwerk Ost AG", "S/E2E-0402-01/Immobilien Sonnenhof AG"}));

    // The file again with a third equal payment: each is one the first import holds but the third.
    content.replace("<NbOfTxs>5</NbOfTxs>", "<NbOfTxs>6</NbOfTxs>").replace("<CtrlSum>3815.30</CtrlSum>", "<CtrlSum>3945.20</CtrlSum>");
    const qsizetype transfer = content.lastIndexOf("<CdtTrfTxInf>", content.indexOf("NOTPROVIDED"));
    const qsizetype end = content.indexOf("</CdtTrfTxInf>", transfer) + 14;
    content.insert(end, content.mid(transfer, end - transfer));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    import("Gleich.xml");
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > 7 ORDER BY ID"),
        QStringList({"D", "D", "D", "D", "O", "D"})); // the third of the equal ones is new
}

// Files refused before or while reading: the payment-import database stays byte for byte.
TEST_F(RemitexModuleTest, ARefusedFileLeavesTheDatabaseByteForByte)
{
    const auto written = [this](const QString& name, const QByteArray& content) {
        return testsupport::writtenFile(folder.filePath(name), content);
    };
    const auto [fifo, huge] = testsupport::unreadableFiles(QDir(folder.path()), ".xml");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {"/dev/zero", "\"/dev/zero\" ist keine gewöhnliche Datei und wird nicht eingelesen."},
        {fifo, QStringLiteral("\"%1\" ist keine gewöhnliche Datei und wird nicht eingelesen.").arg(fifo)},
        {folder.path(), QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(folder.path())},
        {huge, QStringLiteral("Die Datei \"%1\" ist mit 104857601 Bytes grösser als 100 MB und wird nicht eingelesen.")
                   .arg(huge)},
        {written("Fremd.xml", QByteArray(demoFile()).replace("pain.001.001.09", "pain.008.001.08")),
            "Der Namensraum \"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08\""},
        {written("Lang.xml", demoWith("<Ustrd>Miete Büro Dezember</Ustrd>", "<Ustrd>" + QByteArray(1024 * 1024, 'x') + "</Ustrd>")),
            "Element <Ustrd> hat 1048576 Zeichen, erlaubt sind 140."},
    };
    const QByteArray before = testsupport::fileBytes(remitexFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            import(c.path);
            ADD_FAILURE() << "imported";
        } catch (const value::Error& e) {
            EXPECT_TRUE(e.description().contains(c.message)) << e.description().toStdString();
        }
        EXPECT_EQ(testsupport::fileBytes(remitexFile), before);
    }
}

TEST_F(RemitexModuleTest, TheBookingRunsNameIsHeldToItsColumn)
{
    import(suite::DemoRemitexWriter::PaymentFileName);
    ui.answer("RemitexTransfer", {});
    int options = 0;
    module->ImportJournal()->Transfer(options);
    ui.answer("RemitexBook", {{"Tag", QString(256, 'T')}});
    ui.answer("RemitexBook", {{"Tag", QString(255, 'T')}});
    module->PayData()->Book();
    EXPECT_EQ(boxes.shown().at(0).request.text, "Die Bezeichnung des Buchungslaufs hat 256 Zeichen, erlaubt sind 255.");
    EXPECT_EQ(module->PayData()->BookedTag(), QString(255, 'T'));
}

TEST_F(RemitexModuleTest, ABookingBlockedByAWriterOfThePaymentImportFileNamesIt)
{
    import(suite::DemoRemitexWriter::PaymentFileName);
    ui.answer("RemitexTransfer", {});
    int options = 0;
    module->ImportJournal()->Transfer(options);
    const qint64 bookings = financeCount("SELECT COUNT(*) FROM BookEntries");
    suite::SqliteDb writer(remitexFile);
    writer.exec("BEGIN IMMEDIATE");
    try {
        module->PayData()->bookWithTag("RX Mai");
        ADD_FAILURE() << "booked";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), 3218);
        EXPECT_TRUE(e.description().startsWith("Die Datenbank " + remitexFile + " ist von einem anderen Vorgang gesperrt"))
            << e.description().toStdString();
    }
    writer.exec("ROLLBACK");
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries"), bookings);
}

// The import journal's sheet shows every imported payment in two rows: a file it could not show all
// of is refused before a payment is written.
TEST_F(RemitexModuleTest, AFileTheImportJournalCannotHoldIsRefusedBeforeAPaymentIsWritten)
{
    const qint64 held = column("SELECT COUNT(*) FROM ImportData").value(0).toLongLong();
    suite::SqliteDb(remitexFile)
        .exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO ImportData (Status, SenderKey, ReceiverKey, BookDate, Amount) "
                             "SELECT 'B', 'S', 'R', 46000, 1 FROM n")
                  .arg(524285 - 4 - held));
    const QByteArray before = testsupport::fileBytes(remitexFile);
    try {
        import(suite::DemoRemitexWriter::PaymentFileName);
        ADD_FAILURE() << "imported";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.description(),
            "Das Importjournal fasst 524'285 Zahlungen; mit den 5 Zahlungen der Datei \"Zahlungen Dezember 2026.xml\" "
            "wären es 524'286. Es wurde nichts importiert.");
    }
    EXPECT_EQ(testsupport::fileBytes(remitexFile), before);
}

// A file with payments in several currencies: those in francs are imported, the others listed.
TEST_F(RemitexModuleTest, PaymentsInAnotherCurrencyAreListedAndTheFrancsImported)
{
    const QString mixed = QStringLiteral(TLX5_FIXTURES "/payments/pain001-mixed-currencies.xml");
    const qint64 before = column("SELECT COUNT(*) FROM ImportData").value(0).toLongLong();
    import(mixed);
    EXPECT_EQ(column("SELECT Amount FROM ImportData WHERE ID > " + QString::number(before) + " ORDER BY ID"),
        QStringList({"2400", "240", "1750.55"}));
    EXPECT_EQ(boxes.shown().last().request.text,
        "2 Zahlungen der Datei \"pain001-mixed-currencies.xml\" lauten nicht auf CHF und wurden nicht importiert (nur "
        "CHF):\nZeile 46: Messebau Hansen GmbH, 870.00 EUR\nZeile 63: Harbor Software Inc., 1'480.50 USD");
    EXPECT_EQ(module->ImportJournal()->ImportDescription(),
        "Import aus pain001-mixed-currencies.xml am 15.06.2026: 3 Zahlungen, davon 0 doppelt; 2 nicht in CHF, nicht "
        "importiert");

    // Nothing in francs: refused, nothing written.
    const QByteArray file = testsupport::fileBytes(remitexFile);
    EXPECT_EQ(value::errorOf([&] { import(QStringLiteral(TLX5_FIXTURES "/payments/pain001-ch02-foreign-only.xml")); }), 5);
    EXPECT_EQ(testsupport::fileBytes(remitexFile), file);
}

// A file from before the payments' own values (schema version 2) holds a payment whose sender was
// corrected, then transferred and booked, and another whose sender was corrected. The same file imported
// after the upgrade does not find them as its duplicates: dated within the payments imported before, they
// are held, each until the user releases it, and then booked once.
TEST_F(RemitexModuleTest, APaymentLikeOneCorrectedBeforeTheUpgradeIsHeldUntilTheUserReleasesIt)
{
    const auto journal = module->ImportJournal();
    const auto payData = module->PayData();
    int options = 0;
    import(suite::DemoRemitexWriter::PaymentFileName);
    long rent = column("SELECT ID FROM ImportData WHERE Reference = 'E2E-0401-01'").value(0).toLong();
    ui.answer("ImportDataEdit", {{"SenderKey", "CH0809000000250012345"}});
    ASSERT_TRUE(journal->EditRecord(rent));
    ui.answer("RemitexTransfer", {});
    journal->Transfer(options);
    ui.answer("RemitexBook", {{"Tag", "RX Dezember"}});
    payData->Book();
    ASSERT_EQ(column("SELECT Status FROM ImportData WHERE ID = " + QString::number(rent)), QStringList {"B"});
    const qint64 bookings = financeCount("SELECT COUNT(*) FROM BookEntries");
    module->DatabaseClose();
    suite::SqliteDb(remitexFile)
        .exec("UPDATE ImportData SET SenderKey = 'CH0809000000250012345' WHERE Reference = 'E2E-0401-03'");
    const qint64 before = column("SELECT COUNT(*) FROM ImportData").value(0).toLongLong();
    reopenAtSchema2();
    ASSERT_TRUE(module->DatabaseIsOpen());
    EXPECT_EQ(suite->traceLog().lines().last().section('\t', 1),
        "Remitex\tDie Datei \"" + remitexFile
            + "\" wurde von der Schemaversion 2 auf 6 gebracht; 7 Zahlungen sind als vor der Umstellung eingelesen "
              "markiert, die letzte vom 02.12.2026.");
    import(suite::DemoRemitexWriter::PaymentFileName);
    const QString added = " FROM ImportData WHERE ID > " + QString::number(before) + " ORDER BY ID";
    EXPECT_EQ(column("SELECT Status" + added), QStringList({"Z", "D", "Z", "D", "D"}));
    const long held = column("SELECT ID" + added).value(0).toLong();
    const long printer = held + 2;
    const long printerBefore = column("SELECT ID FROM ImportData WHERE Reference = 'E2E-0401-03'").value(0).toLong();
    EXPECT_EQ(boxes.shown().last().request.text,
        QStringLiteral("2 Zahlungen der Datei \"Zahlungen Dezember 2026.xml\" sind zurückgehalten (Status Z) und werden "
                       "nicht übertragen: sie sind nicht nach dem letzten Tag der Zahlungen datiert, die vor der "
                       "Umstellung der Datei eingelesen wurden, oder gleichen einer von ihnen bis auf ein Feld, und "
                       "können solche sein, die seither geändert wurden. "
                       "Unter \"Importdaten\" wird eine solche Zahlung mit dem Status O übertragen oder gelöscht:\n"
                       "Zeile 18: Immobilien Sonnenhof AG, 2'400.00 CHF, E2E-0401-01: gleicht der Zahlung %1 (Sender "
                       "CH0809000000250012345, Empfänger CH4431999123000889012, 2'400.00 vom 01.12.2026)\n"
                       "Zeile 32: Druckerei Gasser, 845.50 CHF, E2E-0401-03: gleicht der Zahlung %2 (Sender "
                       "CH0809000000250012345, Empfänger CH1809000000306546187, 845.50 vom 01.12.2026)")
            .arg(rent)
            .arg(printerBefore));
    EXPECT_TRUE(journal->ImportDescription().endsWith("5 Zahlungen, davon 3 doppelt, 2 zurückgehalten"))
        << journal->ImportDescription().toStdString();

    // Runs never release it.
    journal->Analyze(options);
    ui.answer("RemitexTransfer", {});
    journal->Transfer(options);
    payData->Book();
    EXPECT_EQ(boxes.shown().last().request.text, "Keine Zahlungen des Geschäftsjahres zum Verbuchen vorhanden.");
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID = " + QString::number(held)), QStringList {"Z"});
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries"), bookings);

    // The list editor releases it with both its accounts, and sets no other status.
    const QByteArray unchanged = testsupport::fileBytes(remitexFile);
    const struct {
        const char* what;
        long id;
        QVariantMap change;
    } refused[] = {
        {"held, without its sender's account", held, {{"Status", "O"}, {"SenderAccount", ""}}},
        {"held, without its receiver's account", held, {{"Status", "O"}, {"ReceiverAccount", ""}}},
        {"held, set to transferred", held, {{"Status", "U"}}},
        {"a duplicate", held + 1, {{"Status", "O"}}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        QVariantMap row = r.change;
        row.insert("ID", int(r.id));
        ui.answer("ImportDataList", {{"Update", QVariantList {row}}});
        EXPECT_FALSE(journal->EditImportData());
        EXPECT_EQ(boxes.shown().last().request.text,
            QStringLiteral("Zahlung %1: Der Status wird hier nur von Z (zurückgehalten) auf O (offen) gesetzt, und nur "
                           "mit Zahlkonto und Empfängerkonto.")
                .arg(r.id));
        EXPECT_EQ(testsupport::fileBytes(remitexFile), unchanged);
    }
    boxes.enqueue(ui::Answer::Yes);
    ui.answer("ImportDataList", {{"Update", QVariantList {QVariantMap {{"ID", int(held)}, {"Status", "O"}}}}});
    EXPECT_TRUE(journal->EditImportData());
    ui.answer("RemitexTransfer", {});
    journal->Transfer(options);
    ui.answer("RemitexBook", {{"Tag", "RX Dezember 2"}});
    payData->Book();
    EXPECT_EQ(boxes.shown().last().request.text, "1 Zahlung verbucht, Total 2'400.00.");
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries"), bookings + 1);
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID = " + QString::number(held)), QStringList {"B"});

    // The other stays held until it is released in turn, with the receiver's account it lacked.
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID = " + QString::number(printer)), QStringList {"Z"});
    boxes.enqueue(ui::Answer::Yes);
    ui.answer("ImportDataList",
        {{"Update", QVariantList {QVariantMap {{"ID", int(printer)}, {"Status", "O"}, {"ReceiverAccount", "6000"}}}}});
    EXPECT_TRUE(journal->EditImportData());
    ui.answer("RemitexTransfer", {});
    journal->Transfer(options);
    ui.answer("RemitexBook", {{"Tag", "RX Dezember 3"}});
    payData->Book();
    EXPECT_EQ(boxes.shown().last().request.text, "1 Zahlung verbucht, Total 845.50.");
    EXPECT_EQ(financeCount("SELECT COUNT(*) FROM BookEntries"), bookings + 2);
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID = " + QString::number(printer)), QStringList {"B"});
}

// A file of the earlier schema version (2) whose payments of one file were corrected before the upgrade:
// the same file imported again after it holds each payment not found, naming the upgraded payment it
// resembles most (of the same reference first), and imports the exact repeats as duplicates. Its first import gives
// the IDs 3 to 7: 3 to 5 without a reference (5 and the earlier 3 to the same receiver on the same day),
// 6 and 7 of one reference from two senders. An upgraded payment that is the duplicate of another payment
// of the file resembles no other. Alike with and without the schema's indexes on the upgraded payments.
TEST_F(RemitexModuleTest, PaymentsCorrectedBeforeTheUpgradeAreHeldWhenTheirFileComesAgain)
{
    const QString file = QStringLiteral(TLX5_FIXTURES "/payments/pain001-references-shared-or-missing.xml");
    const QString sender = "SenderKey = 'CH3908704016075473007'";
    const QString receiver = "ReceiverKey = 'CH7000700110000228473'";
    const QString rent = "Zeile 31: Immobilien Sonnenhof AG, 2'400.00 CHF: gleicht der Zahlung 5";
    const QString printer = "Zeile 38: Druckerei Gasser, 845.50 CHF, 1201-01: gleicht der Zahlung 6";
    const struct {
        const char* what;
        QStringList corrections; // "ID: assignments"
        QStringList statuses; // of the payments imported again
        QStringList held; // the lines of the message, up to the payment named
    } cases[] = {
        {"nothing corrected", {}, {"D", "D", "D", "D", "D"}, {}},
        {"no reference, sender", {"5: " + sender}, {"D", "D", "Z", "D", "D"}, {rent}},
        {"no reference, receiver", {"5: " + receiver}, {"D", "D", "Z", "D", "D"}, {rent}},
        // Three fields left, as many as the demo's rent of November (payment 1) shares: the nearer day names 5.
        {"no reference, sender and receiver", {"5: " + sender + ", " + receiver}, {"D", "D", "Z", "D", "D"}, {rent}},
        {"no reference, amount", {"5: Amount = 2000"}, {"D", "D", "Z", "D", "D"}, {rent}},
        {"no reference, day", {"5: BookDate = BookDate + 2"}, {"D", "D", "Z", "D", "D"}, {rent}},
        {"reference, sender", {"6: " + sender}, {"D", "D", "D", "Z", "D"}, {printer}},
        {"reference, receiver", {"6: " + receiver}, {"D", "D", "D", "D", "D"}, {}},
        {"reference, sender and receiver", {"6: " + sender + ", " + receiver}, {"D", "D", "D", "Z", "D"}, {printer}},
        {"reference, amount", {"6: Amount = 800"}, {"D", "D", "D", "D", "D"}, {}},
        {"reference, day", {"6: BookDate = BookDate + 2"}, {"D", "D", "D", "D", "D"}, {}},
        {"reference, the senders of both", {"6: " + sender, "7: SenderKey = 'CH1000000000000000007'"},
            {"D", "D", "D", "Z", "Z"},
            {printer, "Zeile 52: Immobilien Sonnenhof AG, 310.00 CHF, 1201-01: gleicht der Zahlung 7"}},
    };
    static const QRegularExpression createIndex(QStringLiteral("CREATE INDEX (\\w+) ON [^;]*;"));
    QStringList indexes;
    for (auto it = createIndex.globalMatch(suite::ModuleSchema::text("Remitex")); it.hasNext();) {
        const auto found = it.next();
        if (found.captured(0).contains("SentAmount IS NULL"))
            indexes << found.captured(0);
    }
    ASSERT_FALSE(indexes.isEmpty());
    module->DatabaseClose();
    const QByteArray demo = testsupport::fileBytes(remitexFile);
    for (const bool indexed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (indexed ? ", indexed" : ""));
            testsupport::writtenFile(remitexFile, demo);
            module->DatabaseOpen(remitexFile);
            import(file);
            module->DatabaseClose();
            for (const QString& correction : c.corrections)
                suite::SqliteDb(remitexFile)
                    .exec("UPDATE ImportData SET " + correction.section(": ", 1) + " WHERE ID = "
                        + correction.section(": ", 0, 0));
            reopenAtSchema2();
            for (const QString& index : indexes)
                suite::SqliteDb(remitexFile)
                    .exec(indexed ? QString(index).replace("CREATE INDEX", "CREATE INDEX IF NOT EXISTS")
                                  : "DROP INDEX IF EXISTS " + createIndex.match(index).captured(1));
            const qsizetype told = boxes.shown().size();
            import(file);
            EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > 7 ORDER BY ID"), c.statuses);
            QStringList held;
            if (boxes.shown().size() > told)
                for (const QString& line : boxes.shown().last().request.text.split('\n').mid(1))
                    held << line.section(" (Sender ", 0, 0);
            EXPECT_EQ(held, c.held);
            module->DatabaseClose();
        }
    }
    module->DatabaseOpen(remitexFile);
}

// A transfer of a payment file: the receiver's account, the end-to-end reference ("" for none) and the amount.
struct Transfer {
    QString receiver;
    QString reference;
    QString amount;
};

// A payment file of one line: transfers from one sender's account on one day.
QByteArray paymentFile(const QString& sender, const QString& day, const QList<Transfer>& transfers)
{
    QString body;
    for (const Transfer& t : transfers)
        body += QStringLiteral("<CdtTrfTxInf><PmtId><EndToEndId>%1</EndToEndId></PmtId><Amt><InstdAmt Ccy=\"CHF\">%2"
                               "</InstdAmt></Amt><Cdtr><Nm>Garage Moser</Nm></Cdtr><CdtrAcct><Id><IBAN>%3</IBAN></Id>"
                               "</CdtrAcct></CdtTrfTxInf>")
                    .arg(t.reference.isEmpty() ? QStringLiteral("NOTPROVIDED") : t.reference, t.amount, t.receiver);
    return QStringLiteral(
        "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\"><CstmrCdtTrfInitn><GrpHdr>"
        "<MsgId>EINZELN</MsgId><NbOfTxs>%1</NbOfTxs></GrpHdr><PmtInf><ReqdExctnDt><Dt>%2</Dt></ReqdExctnDt>"
        "<DbtrAcct><Id><IBAN>%3</IBAN></Id></DbtrAcct>%4</PmtInf></CstmrCdtTrfInitn></Document>")
        .arg(QString::number(transfers.size()), day, sender, body)
        .toUtf8();
}

// A payment file of one payment without a reference.
QByteArray onePayment(const QString& sender, const QString& receiver, const QString& day, const QString& amount)
{
    return paymentFile(sender, day, {{receiver, QString(), amount}});
}

// A file imported, corrected, set back to the earlier schema version (2) and opened again on 16.12.2026,
// which marks its payments as imported before the upgrade (IDs 1 to 2 of the demo, 3 on of the file) and
// keeps their last day; then a file imported again. A payment not found as imported before is held,
// whatever its file, when it is dated on or before that day, or on or before the day of the upgrade and
// equal to an upgraded payment but in one field; it is named with the upgraded payment it resembles most
// (of two equal ones, one each). Any other is imported as new. The demo's file with every end-to-end
// reference "NOTPROVIDED" holds its payments of 01.12.2026 and one of 02.12.2026.
TEST_F(RemitexModuleTest, PaymentsUpToTheLastDayOfThoseImportedBeforeTheUpgradeAreHeldWhateverTheirFile)
{
    static const QRegularExpression endToEnd(QStringLiteral("<EndToEndId>[^<]*</EndToEndId>"));
    const QByteArray december = QString::fromUtf8(demoFile())
                                    .replace(endToEnd, QStringLiteral("<EndToEndId>NOTPROVIDED</EndToEndId>"))
                                    .toUtf8();
    // The same payees and amounts a month later.
    const QByteArray january
        = QByteArray(december).replace("2026-12-01", "2027-01-04").replace("2026-12-02", "2027-01-05");
    const QString ubs = "CH9300762011623852957";
    const QString rentReceiver = "CH4431999123000889012";
    const QByteArray rentAlone = onePayment(ubs, rentReceiver, "2026-12-01", "2400.00");
    const QString garage = "CH7000700110000228473";
    const QString name = suite::DemoRemitexWriter::PaymentFileName;
    const QString rent = "Zeile 18: Immobilien Sonnenhof AG, 2'400.00 CHF: gleicht der Zahlung 3";
    const QString rentAgain = "Zeile 1: Garage Moser, 2'400.00 CHF: gleicht der Zahlung 3";
    const QStringList everyOne {rent, "Zeile 25: Netzwerk Ost AG, 129.90 CHF: gleicht der Zahlung 4",
        "Zeile 32: Druckerei Gasser, 845.50 CHF: gleicht der Zahlung 5",
        "Zeile 39: Netzwerk Ost AG, 129.90 CHF: gleicht der Zahlung 6",
        "Zeile 53: Immobilien Sonnenhof AG, 310.00 CHF: gleicht der Zahlung 7"};
    const QStringList newMonth {"O", "O", "E", "O", "S"};
    const struct {
        const char* what;
        QByteArray first;
        QString corrected; // "assignments WHERE condition" on the payments before the upgrade
        QByteArray again;
        QString againName;
        QStringList statuses; // of the payments imported again
        QStringList held; // the lines of the message, up to the payment named
    } cases[] = {
        {"no references, every amount", december, "Amount = Amount + 1 WHERE ID > 2", december, name,
            QStringList(5, "Z"), everyOne},
        {"five payments, every day", december, "BookDate = BookDate + 1 WHERE ID > 2", december, name,
            QStringList(5, "Z"), everyOne},
        {"five payments, only the latest one's day a day earlier", december, "BookDate = BookDate - 1 WHERE ID = 7",
            december, name, {"D", "D", "D", "D", "Z"},
            {"Zeile 53: Immobilien Sonnenhof AG, 310.00 CHF: gleicht der Zahlung 7"}},
        {"one payment, its sender", rentAlone, "SenderKey = 'CH3908704016075473007' WHERE ID = 3", rentAlone,
            "Miete.xml", {"Z"}, {rentAgain}},
        {"one payment, its day later", rentAlone, "BookDate = BookDate + 1 WHERE ID = 3", rentAlone, "Miete.xml",
            {"Z"}, {rentAgain}},
        {"one payment, its day earlier", rentAlone, "BookDate = BookDate - 1 WHERE ID = 3", rentAlone, "Miete.xml",
            {"Z"}, {rentAgain}},
        {"the amount, saved again as np (1).xml", december, "Amount = 2000 WHERE ID = 3", december, "np (1).xml",
            {"Z", "D", "D", "D", "D"}, {rent}},
        {"nothing, saved again as np (1).xml", december, "", december, "np (1).xml", QStringList(5, "D"), {}},
        {"the amount, a new month under the old name", december, "Amount = 2000 WHERE ID = 3", january, name,
            newMonth, {}},
        {"a day typed 2062, a new month", december, "BookDate = julianday('2062-01-01') - 2415018.5 WHERE ID = 3",
            january, name, newMonth, {}},
        {"nothing, a new file of the last day", december, "", onePayment(ubs, garage, "2026-12-02", "55.00"),
            "Garage.xml", {"Z"},
            {"Zeile 1: Garage Moser, 55.00 CHF: vom 02.12.2026, nicht nach dem 02.12.2026, dem letzten Tag der vor "
             "der Umstellung eingelesenen Zahlungen; keine von ihnen gleicht ihr"}},
        {"nothing, a new file of the day after", december, "", onePayment(ubs, garage, "2026-12-03", "55.00"),
            "Garage.xml", {"E"}, {}},
        {"nothing, the rent again on the day of the upgrade", december, "",
            onePayment(ubs, rentReceiver, "2026-12-16", "2400.00"), "Miete.xml", {"Z"}, {rentAgain}},
        {"nothing, the rent again the day after the upgrade", december, "",
            onePayment(ubs, rentReceiver, "2026-12-17", "2400.00"), "Miete.xml", {"O"}, {}},
        {"nothing, another amount to the rent's receiver before the upgrade", december, "",
            onePayment(ubs, rentReceiver, "2026-12-10", "2500.00"), "Miete.xml", {"O"}, {}},
    };
    module->DatabaseClose();
    const QByteArray demo = testsupport::fileBytes(remitexFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writtenFile(remitexFile, demo);
        module->DatabaseOpen(remitexFile);
        import(testsupport::writtenFile(folder.filePath(name), c.first));
        module->DatabaseClose();
        if (!c.corrected.isEmpty())
            suite::SqliteDb(remitexFile).exec("UPDATE ImportData SET " + c.corrected);
        reopenAtSchema2();
        ASSERT_TRUE(module->DatabaseIsOpen());
        const qint64 before = column("SELECT MAX(ID) FROM ImportData").value(0).toLongLong();
        const qsizetype told = boxes.shown().size();
        import(testsupport::writtenFile(folder.filePath(c.againName), c.again));
        EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > " + QString::number(before) + " ORDER BY ID"),
            c.statuses);
        QStringList held;
        if (boxes.shown().size() > told && boxes.shown().last().request.text.contains("zurückgehalten"))
            for (const QString& line : boxes.shown().last().request.text.split('\n').mid(1))
                held << line.section(" (Sender ", 0, 0);
        EXPECT_EQ(held, c.held);
        module->DatabaseClose();
    }
    module->DatabaseOpen(remitexFile);
}

// A payment file of the demo's sender dated 02.12.2026: payments in CHF, then payments in EUR, each to
// the garage with an amount of its own.
QByteArray manyPayments(int francs, int euros)
{
    QString transfers;
    for (int i = 1; i <= francs + euros; ++i)
        transfers += QStringLiteral("<CdtTrfTxInf><PmtId><EndToEndId>NOTPROVIDED</EndToEndId></PmtId><Amt><InstdAmt "
                                    "Ccy=\"%1\">%2.00</InstdAmt></Amt><Cdtr><Nm>Garage Moser</Nm></Cdtr><CdtrAcct><Id>"
                                    "<IBAN>CH7000700110000228473</IBAN></Id></CdtrAcct></CdtTrfTxInf>\n")
                         .arg(i <= francs ? "CHF" : "EUR")
                         .arg(i);
    return QStringLiteral("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\"><CstmrCdtTrfInitn><GrpHdr>"
                          "<MsgId>VIELE</MsgId><NbOfTxs>%1</NbOfTxs></GrpHdr><PmtInf><ReqdExctnDt><Dt>2026-12-02</Dt>"
                          "</ReqdExctnDt><DbtrAcct><Id><IBAN>CH9300762011623852957</IBAN></Id></DbtrAcct>\n%2</PmtInf>"
                          "</CstmrCdtTrfInitn></Document>")
        .arg(francs + euros)
        .arg(transfers)
        .toUtf8();
}

// Held payments and payments in another currency, more than a box listed before: every one stands in
// its box and, one trace line each, in the suite's trace under the box's title and the list's name.
// Without an interface the boxes are the same and nothing is traced; a trace that cannot be written is
// told in the box.
TEST_F(RemitexModuleTest, EveryHeldOrForeignPaymentIsInItsBoxAndInTheTrace)
{
    import(suite::DemoRemitexWriter::PaymentFileName);
    module->DatabaseClose();
    reopenAtSchema2(); // held from now on: what is dated up to 02.12.2026
    ASSERT_TRUE(module->DatabaseIsOpen());
    const auto traced = [this] {
        QStringList lines;
        for (const QString& line : suite->traceLog().lines())
            if (line.section('\t', 1, 1) == "Importjournal")
                lines << line.section('\t', 2);
        return lines;
    };
    const qsizetype told = boxes.shown().size();
    const QString file = testsupport::writtenFile(folder.filePath("Viele.xml"), manyPayments(45, 42));
    import(file);
    ASSERT_EQ(boxes.shown().size(), told + 2);
    const QStringList held = boxes.shown()[told].request.text.split('\n').mid(1);
    const QStringList foreign = boxes.shown()[told + 1].request.text.split('\n').mid(1);
    ASSERT_EQ(held.size(), 45);
    EXPECT_TRUE(held.last().startsWith("Zeile 46: Garage Moser, 45.00 CHF: ")) << held.last().toStdString();
    ASSERT_EQ(foreign.size(), 42);
    EXPECT_EQ(foreign.last(), "Zeile 88: Garage Moser, 87.00 EUR");
    QStringList expected;
    for (const QString& line : held)
        expected << "Zurückgehalten\t" + line;
    for (const QString& line : foreign)
        expected << "Nicht in CHF\t" + line;
    EXPECT_EQ(traced(), expected);

    // Imported again: the francs are duplicates, the others told again.
    module->setInterface(nullptr);
    import(file);
    EXPECT_EQ(boxes.shown().last().request.text, boxes.shown()[told + 1].request.text);
    EXPECT_EQ(traced(), expected);

    module->setInterface(suite);
    const QString trace = suite->traceLog().path();
    ASSERT_TRUE(QFile::rename(trace, trace + ".kept"));
    ASSERT_TRUE(QDir().mkdir(trace));
    import(file);
    EXPECT_EQ(boxes.shown().last().request.text,
        boxes.shown()[told + 1].request.text + "\nDie Ablaufprotokoll-Datei kann nicht geschrieben werden: " + trace);
    ASSERT_TRUE(QDir().rmdir(trace));
    ASSERT_TRUE(QFile::rename(trace + ".kept", trace));
}

// Thirty payments of one day to one receiver imported before the upgrade, then thirty new ones of that
// day with references of their own, in the opposite order: each is held and named with the upgraded
// payment nearest to it in amount.
TEST_F(RemitexModuleTest, NewPaymentsOfOneDayAreEachNamedWithTheUpgradedPaymentNearestInAmount)
{
    const QString ubs = "CH9300762011623852957";
    const QString garage = "CH7000700110000228473";
    QList<Transfer> earlier;
    QList<Transfer> later;
    QStringList expected; // the IDs named, in the order of the later file
    for (int k = 1; k <= 30; ++k) {
        earlier << Transfer {garage, QString("ALT-%1").arg(k), QString("%1.00").arg(100 * k)};
        later.prepend(Transfer {garage, QString("NEU-%1").arg(k), QString("%1.00").arg(100 * k + 3)});
        expected.prepend(QString::number(2 + k)); // the earlier file gets the IDs 3 to 32
    }
    import(testsupport::writtenFile(folder.filePath("Alt.xml"), paymentFile(ubs, "2026-12-01", earlier)));
    module->DatabaseClose();
    reopenAtSchema2();
    import(testsupport::writtenFile(folder.filePath("Neu.xml"), paymentFile(ubs, "2026-12-01", later)));
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID > 32"), QStringList(30, "Z"));
    QStringList named;
    for (const QString& line : boxes.shown().last().request.text.split('\n').mid(1))
        named << line.section("gleicht der Zahlung ", 1).section(' ', 0, 0);
    EXPECT_EQ(named, expected);
}

// A held payment keeps why it was held; "Importdaten" tells it when the payment is set to "O" and asks
// first, No being the default: No keeps the payment held and as it was, and stores the table's other
// changes; with nothing else changed, nothing is written. A payment held by an earlier version has no
// reason stored, and says so.
TEST_F(RemitexModuleTest, ReleasingAHeldPaymentTellsWhyItIsHeldAndAsksFirst)
{
    static const QRegularExpression endToEnd(QStringLiteral("<EndToEndId>[^<]*</EndToEndId>"));
    const QByteArray december = QString::fromUtf8(demoFile())
                                    .replace(endToEnd, QStringLiteral("<EndToEndId>NOTPROVIDED</EndToEndId>"))
                                    .toUtf8();
    const QString name = suite::DemoRemitexWriter::PaymentFileName;
    import(testsupport::writtenFile(folder.filePath(name), december));
    module->DatabaseClose();
    suite::SqliteDb(remitexFile).exec("UPDATE ImportData SET Amount = Amount + 1 WHERE ID IN (3, 5)");
    reopenAtSchema2();
    import(name);
    ASSERT_EQ(column("SELECT Status FROM ImportData WHERE ID > 7 ORDER BY ID"), QStringList({"Z", "D", "Z", "D", "D"}));
    const QStringList lines = boxes.shown().last().request.text.split('\n').mid(1);
    ASSERT_EQ(lines.size(), 2);
    const QString rentReason = lines[0].section(": ", 2);
    EXPECT_EQ(rentReason,
        "gleicht der Zahlung 3 (Sender CH9300762011623852957, Empfänger CH4431999123000889012, 2'401.00 vom "
        "01.12.2026)");
    EXPECT_EQ(column("SELECT COALESCE(HeldReason, '-') FROM ImportData WHERE ID > 7 ORDER BY ID"),
        QStringList({rentReason, "-", lines[1].section(": ", 2), "-", "-"}));
    // The printer's payment as an earlier version held it.
    suite::SqliteDb(remitexFile).exec("UPDATE ImportData SET HeldReason = NULL WHERE ID = 10");
    const auto journal = module->ImportJournal();
    const auto question = [](int id, const QString& why) {
        return QStringLiteral("Die Zahlung %1 ist zurückgehalten%2.\nSie kann eine der Zahlungen sein, die vor "
                              "der Umstellung der Datei eingelesen und seither geändert wurden; freigegeben (Status O) "
                              "wird sie übertragen und verbucht.\n\nZahlung %1 freigeben? Mit Nein bleibt sie "
                              "zurückgehalten und unverändert, die übrigen Änderungen der Tabelle werden gespeichert.")
            .arg(id)
            .arg(why);
    };
    const QString row = "SELECT Status || '/' || BookingText FROM ImportData WHERE ID = ";

    // Left unanswered: No, and nothing written.
    const QByteArray unchanged = testsupport::fileBytes(remitexFile);
    ui.answer("ImportDataList", {{"Update", QVariantList {QVariantMap {{"ID", 8}, {"Status", "O"}}}}});
    EXPECT_FALSE(journal->EditImportData());
    EXPECT_EQ(boxes.shown().last().request.text, question(8, ": " + rentReason));
    EXPECT_EQ(boxes.shown().last().request.style, ui::style::BookingQuestion);
    EXPECT_FALSE(boxes.shown().last().scripted);
    EXPECT_EQ(testsupport::fileBytes(remitexFile), unchanged);

    // No: the payment keeps its status and its other change; the change of another row is stored.
    boxes.enqueue(ui::Answer::No);
    ui.answer("ImportDataList",
        {{"Update", QVariantList {QVariantMap {{"ID", 8}, {"Status", "O"}, {"BookingText", "Miete Dezember"}},
                        QVariantMap {{"ID", 9}, {"BookingText", "geprüft"}}}}});
    EXPECT_TRUE(journal->EditImportData());
    EXPECT_EQ(column(row + "8"), QStringList {"Z/Miete Büro Dezember"});
    EXPECT_EQ(column(row + "9"), QStringList {"D/geprüft"});

    // Yes releases them, asked in the table's order (the latest first); the one without a reason says so.
    boxes.enqueue(ui::Answer::Yes);
    boxes.enqueue(ui::Answer::Yes);
    const qsizetype told = boxes.shown().size();
    ui.answer("ImportDataList",
        {{"Update", QVariantList {QVariantMap {{"ID", 8}, {"Status", "O"}, {"BookingText", "Miete Dezember"}},
                        QVariantMap {{"ID", 10}, {"Status", "O"}, {"ReceiverAccount", "6000"}}}}});
    EXPECT_TRUE(journal->EditImportData());
    ASSERT_EQ(boxes.shown().size(), told + 2);
    EXPECT_EQ(boxes.shown()[told].request.text,
        question(10, "; ein Grund ist nicht gespeichert (eine frühere Version hat sie zurückgehalten)"));
    EXPECT_EQ(boxes.shown()[told + 1].request.text, question(8, ": " + rentReason));
    EXPECT_EQ(column(row + "8"), QStringList {"O/Miete Dezember"});
    EXPECT_EQ(column("SELECT Status FROM ImportData WHERE ID = 10"), QStringList {"O"});
}

} // namespace
