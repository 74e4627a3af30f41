// Generates the template files from their descriptions:
//   tlx5_make_templates OUTPUT_FOLDER DESCRIPTION.json...
// Each description templates/<key>.json gives <key>.xltx in the output folder.

#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/tools/TemplateBuilder.h"
#include "xl/xlsx/XlsxWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    const QStringList arguments = qt.arguments();
    // The call needs the output folder and at least one description. A wrong call exits with 2;
    // every other failure exits with 1.
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Aufruf: tlx5_make_templates ZIELORDNER BESCHREIBUNG.json...\n");
        return 2;
    }
    const QDir output(arguments[1]);
    // mkpath(".") creates the folder together with any missing parents, and also succeeds when it
    // already exists.
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Ordner %s nicht anlegbar\n", qPrintable(arguments[1]));
        return 1;
    }
    for (const QString& path : arguments.mid(2)) {
        // completeBaseName drops only the last suffix. For example "templates/kasse.json" gives
        // "kasse.xltx", and "a.b.json" gives "a.b.xltx".
        const QString key = QFileInfo(path).completeBaseName();
        try {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("nicht lesbar");
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
            if (parseError.error != QJsonParseError::NoError)
                throw std::runtime_error(QStringLiteral("JSON bei Zeichen %1: %2")
                                             .arg(parseError.offset)
                                             .arg(parseError.errorString())
                                             .toStdString());
            if (!document.isObject())
                throw std::runtime_error("die Beschreibung muss ein JSON-Objekt sein");

            // Each description gets its own application and a new workbook, and is built onto that
            // workbook's active sheet.
            const auto application = xl::Application::create();
            const auto workbook = application->Workbooks().Add();
            xl::TemplateBuilder::build(document.object(), workbook->ActiveSheet());
            xl::XlsxWriter::save(*workbook, output.filePath(key + QStringLiteral(".xltx")));
            workbook->close();
        } catch (const std::exception& error) {
            // The first failing description stops the run. Files already written for earlier
            // descriptions remain in the output folder.
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), error.what());
            return 1;
        }
    }
    return 0;
}
