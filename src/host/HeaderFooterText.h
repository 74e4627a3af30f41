#pragma once
// One section of a printed page's header or footer: its text with the spreadsheet's codes worked
// out. &P page, &N pages, &D date, &T time, &A sheet, &F workbook, &Z its folder, && an ampersand;
// &"Name,Style" and &nn set the font and its size, &B and &I bold and italic; &G asks for the
// section's picture; colour and other codes are dropped.

#include <QFont>
#include <QString>

namespace host {

struct PageFields {
    int page = 1;
    int pages = 1;
    QString sheet;
    QString workbook;
    QString folder;
    QString date;  // dd.MM.yyyy
    QString time;  // hh:mm
};

struct HeaderFooterText {
    QString text;
    QFont font;
    bool picture = false;

    // The section with its codes worked out, in `font` unless a code sets another.
    static HeaderFooterText of(const QString& section, const PageFields& fields, const QFont& font);
};

}  // namespace host
