// The XML reader of the sheet parts: what it gives for the forms of XML the parts may take, and
// what it refuses.

#include "xl/xlsx/XmlScanner.h"

#include <QBuffer>
#include <gtest/gtest.h>

using xl::xlsx::XmlScanner;

namespace {

// The tokens of a document as text: "<name a=value>", "</name>", "'text'"; "ERROR" at an error.
QString tokensOf(const QByteArray& xml, const QByteArray& attribute = "a")
{
    // Works on a copy because QBuffer needs a non-const byte array.
    QByteArray data = xml;
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    XmlScanner scanner(&device);
    QStringList tokens;
    // Stops at the end of the document or at the first error, which is then reported once as
    // "ERROR".
    for (auto token = scanner.next(); token != XmlScanner::Token::End; token = scanner.next()) {
        if (token == XmlScanner::Token::Error)
            break;
        if (token == XmlScanner::Token::StartElement) {
            QString tag = QStringLiteral("<") + QString::fromUtf8(scanner.name());
            // Only the chosen attribute is printed, with entity and character references decoded.
            if (scanner.hasAttribute(attribute))
                tag += u' ' + QString::fromUtf8(attribute) + u'=' + scanner.decoded(scanner.attribute(attribute));
            tokens << tag + u'>';
        } else if (token == XmlScanner::Token::EndElement) {
            tokens << QStringLiteral("</") + QString::fromUtf8(scanner.name()) + u'>';
        } else if (!scanner.text().trimmed().isEmpty()) {
            const QString text = scanner.decoded(scanner.text());
            // Decoding can fail, e.g. on an undefined entity such as "&e;", and that text is then
            // replaced by the trailing "ERROR".
            if (!scanner.hasError())
                tokens << u'\'' + text + u'\'';
        }
    }
    if (scanner.hasError())
        tokens << QStringLiteral("ERROR");
    return tokens.join(u' ');
}

} // namespace

TEST(XmlScanner, ReadsTheFormsOfXmlAPartMayTake)
{
    // Each row pairs an input with its expected tokens: a self-closing tag gives both a start and
    // an end, prefixes are dropped from names, and a DOCTYPE's entity is not expanded.
    const struct {
        const char* xml;
        const char* tokens;
    } cases[] = {
        {"<?xml version=\"1.0\"?><a><b a=\"1\"/>x</a>", "<a> <b a=1> </b> 'x' </a>"},
        {"<x:c a='q&amp;&lt;&#65;&#x42;'>t&gt;</x:c>", "<c a=q&<AB> 't>' </c>"},
        {"<c a=\"1>2\">x</c>", "<c a=1>2> 'x' </c>"},
        {"<!-- <c> --><c><![CDATA[<&x>]]></c>", "<c> '<&x>' </c>"},
        {"<!DOCTYPE c [<!ENTITY e \"boom\">]><c>&#xE4;</c>", "<c> 'ä' </c>"},
        {"<c\n a = \"1\" ></c >", "<c a=1> </c>"},
        {"<c>&e;</c>", "<c> ERROR"},
        {"<c a=\"1\"", "ERROR"},
        {"<c><d></d>", "<c> <d> </d> ERROR"},
        {"</c>", "ERROR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokensOf(c.xml), QString::fromUtf8(c.tokens)) << c.xml;
}

TEST(XmlScanner, ReadsAPartInUtf16)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><c a=\"Grüsse\">€ ") + QString::fromUcs4(U"\U0001F600")
        + QStringLiteral("</c>");
    // Each form starts with its byte order mark; the UTF-16 code units follow, low byte first in
    // one and high byte first in the other.
    QByteArray little("\xFF\xFE", 2);
    QByteArray big("\xFE\xFF", 2);
    // The emoji is two surrogate code units, so each half is split into bytes on its own.
    for (const QChar c : xml) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    EXPECT_EQ(tokensOf(little), QStringLiteral("<c a=Grüsse> '€ ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("' </c>"));
    EXPECT_EQ(tokensOf(big), tokensOf(little));
}

TEST(XmlScanner, KnowsThePrefixOfANamespaceAndReadsElementTexts)
{
    QByteArray data = "<w xmlns:q=\"urn:rel\"><h q:id=\"rId1\"/><t>a<b>b</b>c</t><u>skip<v/></u><z/></w>";
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    XmlScanner scanner(&device);
    // Only after the root's start tag has been read is its xmlns declaration known, so prefixOf is
    // asked at this point.
    ASSERT_EQ(scanner.next(), XmlScanner::Token::StartElement);
    EXPECT_EQ(scanner.prefixOf("urn:rel"), QByteArray("q"));
    ASSERT_EQ(scanner.next(), XmlScanner::Token::StartElement);
    EXPECT_EQ(scanner.attribute("q:id"), QByteArrayView("rId1"));
    // The self-closing h also reports an end element.
    ASSERT_EQ(scanner.next(), XmlScanner::Token::EndElement);
    ASSERT_EQ(scanner.next(), XmlScanner::Token::StartElement);
    // Joins the text of the nested b with the text around it, and consumes everything up to t's
    // end tag.
    EXPECT_EQ(scanner.readElementText(), QStringLiteral("abc"));
    ASSERT_EQ(scanner.next(), XmlScanner::Token::StartElement);
    // Skips u's text and its child v and stops at u's end tag, so the next token is z.
    scanner.skipCurrentElement();
    ASSERT_EQ(scanner.next(), XmlScanner::Token::StartElement);
    EXPECT_EQ(scanner.name(), QByteArrayView("z"));
    EXPECT_EQ(scanner.readElementText(), QString());
    // Both z's own end tag and v's were consumed earlier, so this end tag is w's.
    EXPECT_EQ(scanner.next(), XmlScanner::Token::EndElement);
    EXPECT_EQ(scanner.next(), XmlScanner::Token::End);
    EXPECT_FALSE(scanner.hasError());
}
