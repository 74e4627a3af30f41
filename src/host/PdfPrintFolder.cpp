#include "host/PdfPrintFolder.h"

#include "host/SheetPrintRenderer.h"
#include "value/Error.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>

#include <algorithm>

namespace host {

PdfPrintFolder::PdfPrintFolder(QString folder)
    : m_folder(std::move(folder))
{
}

xl::SheetPrinter PdfPrintFolder::printer()
{
    return [this](xl::Worksheet& sheet, bool) { print(sheet); };
}

QString PdfPrintFolder::fileNameOf(const xl::Worksheet& sheet)
{
    QString book = sheet.Parent()->Name();
    if (book.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        book.chop(5);
    QString name = book + QStringLiteral(" - ") + sheet.Name();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'-';
    return name + QStringLiteral(".pdf");
}

void PdfPrintFolder::print(const xl::Worksheet& sheet)
{
    const QDir folder(m_folder);
    QString file = folder.absoluteFilePath(fileNameOf(sheet));
    const QString stem = file.chopped(4);
    for (int n = 2; std::any_of(m_printed.begin(), m_printed.end(), [&](const Printed& p) { return p.file == file; });
         ++n)
        file = stem + QStringLiteral(" (%1).pdf").arg(n);
    if (!QDir().mkpath(m_folder))
        throw value::Error(value::err::ApplicationDefined, QStringLiteral("Ordner nicht angelegt: ") + m_folder);
    const SheetPrintRenderer renderer(sheet);
    int pages = 0;
    {
        QPdfWriter pdf(file);
        pdf.setResolution(96);
        pdf.setCreator(QStringLiteral("tlx5"));
        pdf.setTitle(sheet.Name());
        pdf.setPageLayout(renderer.pageLayout());
        pages = renderer.render(pdf);
    }
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
        throw value::Error(value::err::ApplicationDefined, QStringLiteral("Nicht gedruckt: ") + file);
    m_printed.push_back({file, pages});
}

}  // namespace host
