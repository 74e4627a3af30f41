/*
 * Checks a report frame in two ways for the tests: against the JSON template its key names, and
 * against a worksheet written from it. FrameMatchesTemplate reads the template's column spans into
 * per-column settings and takes the captions of the row just above the frame's first row. It
 * compares captions in both directions, then number format, alignment and hiding column by column.
 * FrameShownOnSheet reads the sheet's hiding, caption cells, widths and the format of a row far
 * below the data. Both return the first mismatch as a gtest failure that names the column, or
 * success.
 */
#include "support/FrameCheck.h"

#include "foundation/XLUtils.h"
#include "value/Conversions.h"
#include "xl/CellFormat.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace testsupport {

namespace {

// One column's settings from a template "columns" entry; an empty text means the template gives
// none, and that setting is then not compared.
struct TemplateColumn {
    QString numberFormat;
    QString align;
    bool hidden = false;
};

// "C" -> 3, "AA" -> 27.
int columnNumber(const QString& letters)
{
    int n = 0;
    for (const QChar c : letters)
        n = n * 26 + (c.toUpper().unicode() - 'A' + 1);
    return n;
}

QString alignName(int alignment)
{
    switch (alignment) {
    case xl::xlLeft: return QStringLiteral("left");
    case xl::xlRight: return QStringLiteral("right");
    case xl::xlCenter: return QStringLiteral("center");
    // Any other alignment maps to an empty name, which skips the alignment comparison for that
    // column.
    default: return {};
    }
}

} // namespace

::testing::AssertionResult FrameMatchesTemplate(const core::ReportFrame& frame)
{
    if (frame.templateKey.isEmpty())
        return ::testing::AssertionFailure() << "the frame names no template";
    // The folder comes from the TLX5_TEMPLATES_DIR macro, so the key "X" reads "<folder>/X.json".
    QFile file(QStringLiteral(TLX5_TEMPLATES_DIR "/") + frame.templateKey + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no template " << frame.templateKey.toStdString();
    // Text that does not parse gives an empty object, so no columns and no captions are read, and
    // any frame caption then fails as one the template lacks.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();

    std::map<int, TemplateColumn> columns;
    for (const QJsonValue& entry : root.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = entry.toObject();
        // A span such as "C:E" covers columns 3 to 5; a single "C" splits into one part, so first
        // and last are both 3. A later entry overwrites an earlier one for the same column.
        const QStringList span = o.value(QStringLiteral("columns")).toString().split(QLatin1Char(':'));
        for (int c = columnNumber(span.first()); c <= columnNumber(span.last()); ++c)
            columns[c] = {o.value(QStringLiteral("numberFormat")).toString(), o.value(QStringLiteral("align")).toString(),
                o.value(QStringLiteral("hidden")).toBool()};
    }
    std::map<int, QString> captions;
    for (const QJsonValue& entry : root.value(QStringLiteral("captions")).toArray()) {
        const QJsonObject o = entry.toObject();
        // Only the caption row counts: with firstRow 5 that is template row 4.
        if (o.value(QStringLiteral("row")).toInt() != frame.firstRow - 1)
            continue;
        const QJsonObject cells = o.value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            captions[columnNumber(it.key())] = it.value().toString();
    }

    const std::string key = frame.templateKey.toStdString();
    // First direction: each template caption must be on that frame column with the same text.
    for (const auto& [column, caption] : captions) {
        const core::FrameColumn* c = frame.column(column);
        if (!c || c->caption != caption)
            return ::testing::AssertionFailure() << key << " column " << column << ": template caption \""
                                                 << caption.toStdString() << "\", frame \""
                                                 << (c ? c->caption.toStdString() : std::string("(none)")) << '"';
    }
    for (const core::FrameColumn& c : frame.columns) {
        // Second direction: a frame caption on a column the template's caption row leaves empty
        // fails.
        if (!c.caption.isEmpty() && !captions.count(c.column))
            return ::testing::AssertionFailure()
                << key << " column " << c.column << ": frame caption \"" << c.caption.toStdString()
                << "\", the template has none";
        const auto t = columns.find(c.column);
        if (t == columns.end())
            continue;
        // Number formats are compared only where both the frame's style and the template give one.
        if (!c.style.numberFormat.isEmpty() && !t->second.numberFormat.isEmpty()
            && c.style.numberFormat != t->second.numberFormat)
            return ::testing::AssertionFailure() << key << " column " << c.column << ": number format \""
                                                 << c.style.numberFormat.toStdString() << "\", template \""
                                                 << t->second.numberFormat.toStdString() << '"';
        const QString align = alignName(c.style.horizontalAlignment);
        if (!align.isEmpty() && !t->second.align.isEmpty() && align != t->second.align)
            return ::testing::AssertionFailure() << key << " column " << c.column << ": alignment "
                                                 << align.toStdString() << ", template "
                                                 << t->second.align.toStdString();
        // Hiding is checked one way only: a column the template hides but the frame shows passes.
        if (c.hidden && !t->second.hidden)
            return ::testing::AssertionFailure() << key << " column " << c.column << ": hidden in the frame only";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FrameShownOnSheet(const core::ReportFrame& frame, const xl::Worksheet& sheet)
{
    constexpr int Below = 100000; // a row without cells: its format is its column's
    // Captions are read in the frame's caption row; with two caption rows the upper caption is
    // read one row above it.
    const int captionRow = int(frame.CaptionRow());
    for (const core::FrameColumn& c : frame.columns) {
        const auto failure = [&] { return ::testing::AssertionFailure() << "column " << c.column << ": "; };
        if (sheet.columnHidden(c.column) != c.hidden)
            return failure() << (c.hidden ? "shown" : "hidden");
        const value::Variant caption = sheet.cellValue(captionRow, c.column);
        if (!c.caption.isEmpty() && (!caption.isString() || caption.stringValue() != c.caption))
            return failure() << "caption \"" << value::TextOf(caption).toStdString() << "\", frame \""
                             << c.caption.toStdString() << '"';
        // captionAbove is checked only when the frame has more than one caption row.
        if (frame.captionRows > 1 && !c.captionAbove.isEmpty()) {
            const value::Variant above = sheet.cellValue(captionRow - 1, c.column);
            if (!above.isString() || above.stringValue() != c.captionAbove)
                return failure() << "caption above \"" << value::TextOf(above).toStdString() << "\", frame \""
                                 << c.captionAbove.toStdString() << '"';
        }
        // Width is not compared for hidden columns or for a width of 0.
        if (c.width > 0 && !c.hidden && sheet.columnWidth(c.column) != c.width)
            return failure() << "width " << sheet.columnWidth(c.column) << ", frame " << c.width;
        // Here columnStyle, the whole column's format, is compared, not style as in
        // FrameMatchesTemplate; the far-below row carries no cell format of its own.
        const xl::CellFormat& shown = sheet.cellFormat(Below, c.column);
        const QString& numberFormat = c.columnStyle.numberFormat;
        if (!numberFormat.isEmpty() && shown.numberFormat != numberFormat)
            return failure() << "number format \"" << shown.numberFormat.toStdString() << "\", frame \""
                             << numberFormat.toStdString() << '"';
        // An alignment of 0 means the frame gives none, and any shown alignment passes.
        if (c.columnStyle.horizontalAlignment != 0 && shown.horizontalAlignment != c.columnStyle.horizontalAlignment)
            return failure() << "alignment " << shown.horizontalAlignment << ", frame "
                             << c.columnStyle.horizontalAlignment;
        if (c.columnStyle.verticalAlignment != 0 && shown.verticalAlignment != c.columnStyle.verticalAlignment)
            return failure() << "vertical alignment " << shown.verticalAlignment << ", frame "
                             << c.columnStyle.verticalAlignment;
        // Wrapping is checked one way only: a column that wraps where the frame does not ask for
        // it passes.
        if (c.columnStyle.wrapText && !shown.wrapText)
            return failure() << "not wrapping";
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
