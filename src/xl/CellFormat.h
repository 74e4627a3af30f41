#pragma once
// Cell formats: one record holds everything a cell shows besides its value (number format, font,
// fill, borders, alignment). Records are interned in the workbook's FormatTable; cells, rows and
// columns hold an index into it, so a million cells with a handful of looks share a handful of records.
// Colours are the object model's colour values: red + 256 * green + 65536 * blue.

#include "xl/XlConstants.h"

#include <QHash>
#include <QString>
#include <array>
#include <unordered_map>
#include <vector>

namespace xl {

struct FontFormat {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool superscript = false;
    bool subscript = false;
    bool outlineFont = false;
    bool shadow = false;
    int underline = xlUnderlineStyleNone; // xlUnderlineStyleNone, ...Single, ...Double
    bool colorAutomatic = true;
    int color = 0;
    friend bool operator==(const FontFormat&, const FontFormat&) = default;
};

struct BorderFormat {
    int lineStyle = xlLineStyleNone; // xlContinuous, xlDash, xlDot, xlDouble, xlLineStyleNone
    int weight = xlThin; // xlHairline, xlThin, xlMedium, xlThick
    bool colorAutomatic = true;
    int color = 0;
    friend bool operator==(const BorderFormat&, const BorderFormat&) = default;
};

// The borders a cell record holds, indexed by BorderSide.
enum class BorderSide { Left, Top, Bottom, Right, DiagonalDown, DiagonalUp };

struct CellFormat {
    QString numberFormat = QStringLiteral("General");
    FontFormat font;
    int interiorColor = 16777215;
    int interiorPattern = xlPatternNone; // xlPatternNone or xlSolid
    std::array<BorderFormat, 6> borders;
    int horizontalAlignment = xlGeneral;
    int verticalAlignment = xlBottom;
    int indentLevel = 0;
    int orientation = 0; // degrees -90 to 90, or xlVertical for stacked text
    bool wrapText = false;
    bool shrinkToFit = false;

    const BorderFormat& border(BorderSide side) const { return borders[std::size_t(side)]; }
    BorderFormat& border(BorderSide side) { return borders[std::size_t(side)]; }
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// One property change applied to format records, as the Range formatting members make it.
enum class FormatProperty : unsigned char {
    NumberFormat,
    FontName,
    FontSize,
    FontBold,
    FontItalic,
    FontUnderline,
    FontColor, // number: colour, or -1 for automatic
    FontStrikethrough,
    FontSuperscript,
    FontSubscript,
    FontOutline,
    FontShadow,
    InteriorColor, // sets a solid fill when there was none
    InteriorPattern, // xlPatternNone also resets the colour to white
    BorderLineStyle, // side: BorderSide
    BorderWeight,
    BorderColor, // number: colour, or -1 for automatic
    HorizontalAlignment,
    VerticalAlignment,
    IndentLevel,
    Orientation,
    WrapText,
    ShrinkToFit,
};

struct FormatChange {
    FormatChange(FormatProperty p, double n = 0, QString t = {}, BorderSide s = BorderSide::Left)
        : property(p)
        , number(n)
        , text(std::move(t))
        , side(s)
    {
    }

    FormatProperty property;
    double number = 0;
    QString text;
    BorderSide side = BorderSide::Left;

    void applyTo(CellFormat& format) const;
    friend bool operator==(const FormatChange&, const FormatChange&) = default;
};

// The interned format records of a workbook. Index 0 is the default record.
class FormatTable {
public:
    FormatTable();

    const CellFormat& at(int index) const { return m_formats[std::size_t(index)]; }
    int count() const { return int(m_formats.size()); }
    // The index of an equal record, adding it when it is new.
    int intern(const CellFormat& format);
    // The index of the record at `index` with the change applied (memoised).
    int apply(int index, const FormatChange& change);
    // Sets the default record (index 0 keeps its index); used when a workbook's standard font changes.
    void setDefault(const CellFormat& format);

private:
    struct ChangeKey {
        int index;
        FormatChange change;
        friend bool operator==(const ChangeKey&, const ChangeKey&) = default;
    };
    struct ChangeKeyHash {
        std::size_t operator()(const ChangeKey& key) const;
    };
    struct FormatHash {
        std::size_t operator()(const CellFormat& format) const;
    };

    std::vector<CellFormat> m_formats;
    std::unordered_map<CellFormat, int, FormatHash> m_index;
    std::unordered_map<ChangeKey, int, ChangeKeyHash> m_changes;
};

// The 56 colours of the standard palette (ColorIndex 1 to 56); Error 9 for another index.
int paletteColor(int colorIndex);
// The palette index of the colour nearest to a colour value.
int paletteIndex(int color);

}  // namespace xl
