/*
 * Reads a PDF's page count, page size and text per page by running poppler's pdfinfo and
 * pdftotext, for tests that check written PDFs. havePdfTools lets a test skip when either tool is
 * missing from the PATH.
 */
#pragma once
// A PDF as poppler's pdfinfo and pdftotext read it (poppler-utils, a reader none of us wrote).

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testsupport {

struct PdfFacts {
    int pages = 0;
    QString size;  // "595 x 842 pts (A4)"
    QStringList pageTexts;
};

inline bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A run that takes over 60 seconds or exits non-zero gives an empty text, so readPdf then
    // reports 0 pages, an empty size and no page texts.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline PdfFacts readPdf(const QString& file)
{
    PdfFacts facts;
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    facts.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    facts.size = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(info).captured(1).trimmed();
    const QString text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the split leaves an empty last part, which is
    // removed below.
    facts.pageTexts = text.split(u'\f');
    if (!facts.pageTexts.isEmpty() && facts.pageTexts.back().trimmed().isEmpty())
        facts.pageTexts.removeLast();
    return facts;
}

}  // namespace testsupport
