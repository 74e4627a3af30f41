#pragma once
// Page setup of a worksheet: print titles, orientation, paper, scaling, margins and the six header and
// footer texts and pictures. Plain settings kept for printing and for the file writer; margins are in
// points. A new sheet prints on A4 at 100 %, as the spreadsheet's Swiss default does.

#include "value/Variant.h"
#include "xl/CellAddress.h"
#include "xl/XlConstants.h"

#include <QString>
#include <optional>

namespace xl {

class PageSetup {
public:
    // A header or footer picture, named by its file (empty: none).
    class Graphic {
    public:
        QString Filename() const { return m_filename; }
        void setFilename(const QString& filename) { m_filename = filename; }

    private:
        QString m_filename;
    };

    // Whole rows ("$1:$4") and whole columns ("$A:$C"); "" when none. Set with or without "$";
    // Error 1004 for a text that is not such a range.
    QString PrintTitleRows() const;
    void setPrintTitleRows(const QString& rows);
    QString PrintTitleColumns() const;
    void setPrintTitleColumns(const QString& columns);
    // The rows (columns) of the print titles, 0 and 0 when none.
    int printTitleFirstRow() const { return m_titleRows[0]; }
    int printTitleLastRow() const { return m_titleRows[1]; }
    int printTitleFirstColumn() const { return m_titleColumns[0]; }
    int printTitleLastColumn() const { return m_titleColumns[1]; }

    // The part of the sheet that prints: one area as Range.Address writes it ("$E:$N",
    // "$A$1:$N$40"), "" when the used range prints. Set with or without "$"; "" clears it; Error 1004
    // for a text that is not one area. Whole columns (rows) print as far as the used range reaches.
    QString PrintArea() const;
    void setPrintArea(const QString& area);
    std::optional<Area> printArea() const { return m_printArea; }

    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation); // xlPortrait or xlLandscape, else Error 1004
    // xlPaperA4, xlPaperLetter, ... (the file format's paper codes 1 to 118), else Error 1004.
    int PaperSize() const { return m_paperSize; }
    void setPaperSize(int paperSize);

    // Scaling: Zoom is a percentage from 10 to 400, or False when the sheet is fitted to
    // FitToPagesWide by FitToPagesTall pages (each a count, or False for no limit in that direction).
    // Setting Zoom to a number ends fitting; Error 1004 for other values.
    value::Variant Zoom() const;
    void setZoom(const value::Variant& zoom);
    value::Variant FitToPagesWide() const;
    void setFitToPagesWide(const value::Variant& pages);
    value::Variant FitToPagesTall() const;
    void setFitToPagesTall(const value::Variant& pages);
    // The same as numbers: zoom 0 while fitting; pages 0 for no limit.
    int zoomPercent() const { return m_zoom; }
    int fitWide() const { return m_fitWide; }
    int fitTall() const { return m_fitTall; }

    double LeftMargin() const { return m_margins[0]; }
    void setLeftMargin(double points) { m_margins[0] = points; }
    double RightMargin() const { return m_margins[1]; }
    void setRightMargin(double points) { m_margins[1] = points; }
    double TopMargin() const { return m_margins[2]; }
    void setTopMargin(double points) { m_margins[2] = points; }
    double BottomMargin() const { return m_margins[3]; }
    void setBottomMargin(double points) { m_margins[3] = points; }
    double HeaderMargin() const { return m_margins[4]; }
    void setHeaderMargin(double points) { m_margins[4] = points; }
    double FooterMargin() const { return m_margins[5]; }
    void setFooterMargin(double points) { m_margins[5] = points; }

    // Header and footer texts with the spreadsheet's codes (&P page, &N pages, &G picture, ...).
    // A file holds a header, and a footer, of at most MaxHeaderFooterLength characters: its three
    // sections, each not empty one with its code ("&L", "&C", "&R"). A text that would make it longer
    // raises Error 1004 naming the property, and the page setup stays as it was.
    static constexpr int MaxHeaderFooterLength = 255;
    // The length the header (or footer) has in a file with these sections.
    static int headerFooterLength(const QString& left, const QString& center, const QString& right);
    QString LeftHeader() const { return m_texts[0]; }
    void setLeftHeader(const QString& text) { setText(0, text); }
    QString CenterHeader() const { return m_texts[1]; }
    void setCenterHeader(const QString& text) { setText(1, text); }
    QString RightHeader() const { return m_texts[2]; }
    void setRightHeader(const QString& text) { setText(2, text); }
    QString LeftFooter() const { return m_texts[3]; }
    void setLeftFooter(const QString& text) { setText(3, text); }
    QString CenterFooter() const { return m_texts[4]; }
    void setCenterFooter(const QString& text) { setText(4, text); }
    QString RightFooter() const { return m_texts[5]; }
    void setRightFooter(const QString& text) { setText(5, text); }

    Graphic& LeftHeaderPicture() { return m_pictures[0]; }
    Graphic& CenterHeaderPicture() { return m_pictures[1]; }
    Graphic& RightHeaderPicture() { return m_pictures[2]; }
    Graphic& LeftFooterPicture() { return m_pictures[3]; }
    Graphic& CenterFooterPicture() { return m_pictures[4]; }
    Graphic& RightFooterPicture() { return m_pictures[5]; }
    const Graphic& LeftHeaderPicture() const { return m_pictures[0]; }
    const Graphic& CenterHeaderPicture() const { return m_pictures[1]; }
    const Graphic& RightHeaderPicture() const { return m_pictures[2]; }
    const Graphic& LeftFooterPicture() const { return m_pictures[3]; }
    const Graphic& CenterFooterPicture() const { return m_pictures[4]; }
    const Graphic& RightFooterPicture() const { return m_pictures[5]; }

    // Print titles and the print area move with inserted and deleted rows (columns) as references do.
    void shiftRows(int at, int count);
    void shiftColumns(int at, int count);

private:
    void setText(int index, const QString& text);

    int m_titleRows[2] = {0, 0};
    int m_titleColumns[2] = {0, 0};
    std::optional<Area> m_printArea;
    int m_orientation = xlPortrait;
    int m_paperSize = xlPaperA4;
    int m_zoom = 100;
    int m_fitWide = 1;
    int m_fitTall = 1;
    // Left, right, top, bottom, header, footer: the spreadsheet's normal margins.
    double m_margins[6] = {50.4, 50.4, 54, 54, 21.6, 21.6};
    QString m_texts[6];
    Graphic m_pictures[6];
};

}  // namespace xl
