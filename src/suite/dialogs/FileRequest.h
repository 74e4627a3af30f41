#pragma once
// A question for a file: which database to open, or where to create a new one.

#include <QString>

namespace suite {

struct FileRequest {
    QString kind; // the name scripts answer it by ("DatabaseOpen", "DatabaseNew")
    QString caption; // German
    QString folder; // where the window starts
    QString filter; // as Qt's file dialogs take it: "Finanzbuchhaltung (*.tdb5f)"
    bool create = false;
};

} // namespace suite
