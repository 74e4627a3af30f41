/*
 * Picks the dialogs' start folder: a saved workbook's path, else the books' folder made absolute,
 * else home.
 */
#include "host/DialogFolder.h"

#include "xl/Workbook.h"

#include <QDir>
#include <QFileInfo>

namespace host {

QString dialogStartFolder(const xl::Workbook* workbook, const QString& booksFolder)
{
    if (workbook && !workbook->Path().isEmpty())
        return workbook->Path();
    return booksFolder.isEmpty() ? QDir::homePath() : QFileInfo(booksFolder).absoluteFilePath();
}

}  // namespace host
