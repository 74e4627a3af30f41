#pragma once
// The folder the window's file dialogs start in ("Öffnen", "Speichern unter", printing to a file):
// the workbook's own folder once it is a file, else the books' folder (the home folder while that is
// ""). Without a workbook, the books' folder.

#include <QString>

namespace xl {
class Workbook;
}

namespace host {

QString dialogStartFolder(const xl::Workbook* workbook, const QString& booksFolder);

}  // namespace host
