/*
 * Applies a JSON description to a worksheet, checking it strictly. Small helpers read each value
 * with the type it must have. On an unknown key, a wrong type or an unknown choice, they throw
 * std::runtime_error prefixed with a label such as "Spalten A:B". build first rejects unknown
 * top-level keys. It then sets the sheet name, font, columns, rows and caption cells, and after
 * the cells the page setup, fitting, header and footer. Errors of type value::Error raised by the
 * worksheet calls are rethrown as the same runtime_error under the label "Vorlage". A caller
 * therefore handles only one exception type.
 */
#include "xl/tools/TemplateBuilder.h"

#include "value/Error.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <QJsonArray>
#include <stdexcept>

namespace xl {

namespace {

// Every message reads "label: problem", so the description author sees which section failed.
[[noreturn]] void fail(const QString& where, const QString& what)
{
    throw std::runtime_error((where + QStringLiteral(": ") + what).toStdString());
}

// Fails on the first key not in keys. An empty object passes.
void allowOnly(const QJsonObject& object, const QStringList& keys, const QString& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!keys.contains(it.key()))
            fail(where, QStringLiteral("unbekannter Schlüssel \"%1\"").arg(it.key()));
    }
}

// The value of a key that must be of the given type.
QJsonValue field(const QJsonObject& object, const QString& key, QJsonValue::Type type, const QString& where)
{
    // A missing key yields an undefined value, which never matches the wanted type. So every key
    // read through field is required once it is read; optional keys are guarded with contains()
    // before the call.
    const QJsonValue v = object.value(key);
    if (v.type() != type) {
        // Only String, Double and Bool are requested here, so any other type falls to the "true
        // oder false" wording.
        const QString kind = type == QJsonValue::String ? QStringLiteral("ein Text")
            : type == QJsonValue::Double                ? QStringLiteral("eine Zahl")
                                                        : QStringLiteral("true oder false");
        fail(where, QStringLiteral("\"%1\" muss %2 sein").arg(key, kind));
    }
    return v;
}

// Typed wrappers over field; number accepts any JSON number, including fractions.
QString text(const QJsonObject& object, const QString& key, const QString& where)
{
    return field(object, key, QJsonValue::String, where).toString();
}

double number(const QJsonObject& object, const QString& key, const QString& where)
{
    return field(object, key, QJsonValue::Double, where).toDouble();
}

bool flag(const QJsonObject& object, const QString& key, const QString& where)
{
    return field(object, key, QJsonValue::Bool, where).toBool();
}

QJsonObject object(const QJsonValue& v, const QString& where)
{
    if (!v.isObject())
        fail(where, QStringLiteral("ein Objekt erwartet"));
    return v.toObject();
}

QJsonArray array(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue v = object.value(key);
    if (!v.isArray())
        fail(where, QStringLiteral("\"%1\" muss eine Liste sein").arg(key));
    return v.toArray();
}

// The match is exact and case-sensitive, so "Left" fails. fail never returns, which is why no
// value follows the loop.
int choice(const QString& value, const QList<std::pair<QString, int>>& choices, const QString& where)
{
    for (const auto& [name, code] : choices) {
        if (name == value)
            return code;
    }
    fail(where, QStringLiteral("unbekannter Wert \"%1\"").arg(value));
}

// The style keys allowed in every column, row and caption entry, alongside that entry's own keys;
// applyStyle reads exactly these.
const QStringList StyleKeys = {QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("size"),
    QStringLiteral("numberFormat"), QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("wrap"),
    QStringLiteral("borderBottom"), QStringLiteral("fill")};

void applyStyle(const QJsonObject& style, const Range& range, const QString& where)
{
    // Every style key is optional. An absent key leaves that property as it is, while a present
    // key of the wrong type fails.
    if (style.contains(QLatin1String("bold")))
        range.Font().setBold(flag(style, QStringLiteral("bold"), where));
    if (style.contains(QLatin1String("italic")))
        range.Font().setItalic(flag(style, QStringLiteral("italic"), where));
    if (style.contains(QLatin1String("size")))
        range.Font().setSize(number(style, QStringLiteral("size"), where));
    if (style.contains(QLatin1String("numberFormat")))
        range.setNumberFormat(text(style, QStringLiteral("numberFormat"), where));
    if (style.contains(QLatin1String("align")))
        range.setHorizontalAlignment(choice(text(style, QStringLiteral("align"), where),
            {{QStringLiteral("left"), xlLeft}, {QStringLiteral("center"), xlCenter},
                {QStringLiteral("right"), xlRight}},
            where));
    if (style.contains(QLatin1String("valign")))
        range.setVerticalAlignment(choice(text(style, QStringLiteral("valign"), where),
            {{QStringLiteral("top"), xlTop}, {QStringLiteral("center"), xlCenter},
                {QStringLiteral("bottom"), xlBottom}},
            where));
    if (style.contains(QLatin1String("wrap")))
        range.setWrapText(flag(style, QStringLiteral("wrap"), where));
    if (style.contains(QLatin1String("borderBottom"))) {
        // Only "double" picks weight xlThick and line style xlDouble. "thin" and "medium" draw a
        // continuous line. The text is read a second time below to choose the style.
        const int weight = choice(text(style, QStringLiteral("borderBottom"), where),
            {{QStringLiteral("thin"), xlThin}, {QStringLiteral("medium"), xlMedium},
                {QStringLiteral("double"), xlThick}},
            where);
        const Border line = range.Borders(xlEdgeBottom);
        line.setLineStyle(
            text(style, QStringLiteral("borderBottom"), where) == QLatin1String("double") ? xlDouble : xlContinuous);
        line.setWeight(weight);
    }
    if (style.contains(QLatin1String("fill"))) {
        const QString hex = text(style, QStringLiteral("fill"), where);
        bool ok = false;
        const uint rgb = hex.mid(1).toUInt(&ok, 16);
        // The format is checked after parsing. A missing '#', a length other than 7, or a non-hex
        // digit all give the same message.
        if (!hex.startsWith(u'#') || hex.size() != 7 || !ok)
            fail(where, QStringLiteral("\"fill\" muss die Form #RRGGBB haben"));
        // The red and blue bytes are swapped. For example "#112233" gives rgb 0x112233, which is
        // stored as 0x332211.
        range.Interior().setColor(int(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
    }
}

void applyHeader(const QJsonObject& description, const QString& key, PageSetup& setup)
{
    if (!description.contains(key))
        return;
    // key doubles as the error label and as the switch. Anything other than "header" sets the
    // footer sections.
    const QJsonObject sections = object(description.value(key), key);
    allowOnly(sections, {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, key);
    const bool header = key == QLatin1String("header");
    if (sections.contains(QLatin1String("left"))) {
        const QString v = text(sections, QStringLiteral("left"), key);
        header ? setup.setLeftHeader(v) : setup.setLeftFooter(v);
    }
    if (sections.contains(QLatin1String("center"))) {
        const QString v = text(sections, QStringLiteral("center"), key);
        header ? setup.setCenterHeader(v) : setup.setCenterFooter(v);
    }
    if (sections.contains(QLatin1String("right"))) {
        const QString v = text(sections, QStringLiteral("right"), key);
        header ? setup.setRightHeader(v) : setup.setRightFooter(v);
    }
}

} // namespace

void TemplateBuilder::build(const QJsonObject& description, const std::shared_ptr<Worksheet>& sheet)
{
    // Unknown top-level keys are rejected before the sheet is touched at all.
    allowOnly(description,
        {QStringLiteral("sheet"), QStringLiteral("font"), QStringLiteral("orientation"),
            QStringLiteral("printTitleRows"), QStringLiteral("printTitleColumns"), QStringLiteral("printArea"),
            QStringLiteral("fitToPagesWide"), QStringLiteral("fitToPagesTall"), QStringLiteral("header"),
            QStringLiteral("footer"), QStringLiteral("columns"), QStringLiteral("rows"), QStringLiteral("captions")},
        QStringLiteral("Vorlage"));
    try {
        // "sheet" is required; a missing or non-text name fails here.
        sheet->setName(text(description, QStringLiteral("sheet"), QStringLiteral("Vorlage")));

        if (description.contains(QLatin1String("font"))) {
            const QJsonObject font = object(description.value(QLatin1String("font")), QStringLiteral("font"));
            allowOnly(font, {QStringLiteral("name"), QStringLiteral("size")}, QStringLiteral("font"));
            // When "font" is given, both "name" and "size" are required.
            sheet->Cells().Font().setName(text(font, QStringLiteral("name"), QStringLiteral("font")));
            sheet->Cells().Font().setSize(number(font, QStringLiteral("size"), QStringLiteral("font")));
        }

        // "columns" is required, because array fails on a missing key. "rows" and "captions" below
        // are guarded with contains() and may be left out.
        for (const QJsonValue& entry : array(description, QStringLiteral("columns"), QStringLiteral("Vorlage"))) {
            const QJsonObject column = object(entry, QStringLiteral("columns"));
            // The label is built before the key is checked. A missing or non-text "columns"
            // therefore shows as "Spalten " with nothing after it.
            const QString where = QStringLiteral("Spalten ") + column.value(QLatin1String("columns")).toString();
            allowOnly(column,
                StyleKeys + QStringList {QStringLiteral("columns"), QStringLiteral("width"), QStringLiteral("hidden")},
                where);
            const Range range = sheet->Columns(text(column, QStringLiteral("columns"), where));
            applyStyle(column, range, where);
            if (column.contains(QLatin1String("width")))
                range.setColumnWidth(number(column, QStringLiteral("width"), where));
            if (column.contains(QLatin1String("hidden")))
                range.setHidden(flag(column, QStringLiteral("hidden"), where));
        }

        if (description.contains(QLatin1String("rows"))) {
            for (const QJsonValue& entry : array(description, QStringLiteral("rows"), QStringLiteral("Vorlage"))) {
                const QJsonObject row = object(entry, QStringLiteral("rows"));
                const QString where = QStringLiteral("Zeilen ") + row.value(QLatin1String("rows")).toString();
                allowOnly(row, StyleKeys + QStringList {QStringLiteral("rows"), QStringLiteral("height")}, where);
                const Range range = sheet->Rows(text(row, QStringLiteral("rows"), where));
                applyStyle(row, range, where);
                if (row.contains(QLatin1String("height")))
                    range.setRowHeight(number(row, QStringLiteral("height"), where));
            }
        }

        if (description.contains(QLatin1String("captions"))) {
            for (const QJsonValue& entry : array(description, QStringLiteral("captions"), QStringLiteral("Vorlage"))) {
                const QJsonObject captions = object(entry, QStringLiteral("captions"));
                // The row is read before the key check so the label can name it. A missing "row"
                // is reported under "captions". A fraction is cut off, so 3.7 gives row 3.
                const int row = int(number(captions, QStringLiteral("row"), QStringLiteral("captions")));
                const QString where = QStringLiteral("Überschriften Zeile ") + QString::number(row);
                allowOnly(captions, StyleKeys + QStringList {QStringLiteral("row"), QStringLiteral("cells")}, where);
                const QJsonObject cells = object(captions.value(QLatin1String("cells")), where);
                // first and last collect the leftmost and rightmost column named, whatever order
                // the keys have.
                int first = MaxColumns;
                int last = 0;
                for (auto it = cells.begin(); it != cells.end(); ++it) {
                    const int column = ColumnNumber(it.key());
                    // ColumnNumber returning 0 is taken as an invalid column name; every cell
                    // value must also be text.
                    if (column == 0 || !it.value().isString())
                        fail(where, QStringLiteral("Spalte \"%1\" ungültig").arg(it.key()));
                    sheet->setCellConstant(row, column, it.value().toString());
                    first = std::min(first, column);
                    last = std::max(last, column);
                }
                // The style covers the whole span, including gaps between captions. For example
                // cells C and F style C to F of that row. An empty "cells" leaves last at 0 and
                // applies no style.
                if (last > 0)
                    applyStyle(captions, sheet->Range(sheet->Cells(row, first), sheet->Cells(row, last)), where);
            }
        }

        PageSetup& setup = sheet->PageSetup();
        if (description.contains(QLatin1String("printTitleRows")))
            setup.setPrintTitleRows(text(description, QStringLiteral("printTitleRows"), QStringLiteral("Vorlage")));
        if (description.contains(QLatin1String("printTitleColumns")))
            setup.setPrintTitleColumns(
                text(description, QStringLiteral("printTitleColumns"), QStringLiteral("Vorlage")));
        if (description.contains(QLatin1String("printArea")))
            setup.setPrintArea(text(description, QStringLiteral("printArea"), QStringLiteral("Vorlage")));
        if (description.contains(QLatin1String("orientation")))
            setup.setOrientation(choice(text(description, QStringLiteral("orientation"), QStringLiteral("Vorlage")),
                {{QStringLiteral("portrait"), xlPortrait}, {QStringLiteral("landscape"), xlLandscape}},
                QStringLiteral("orientation")));
        // Fitting: a count of pages, or false for no limit in that direction.
        const auto pages = [&](const QString& key) {
            const QJsonValue v = description.value(key);
            // false means no limit in that direction. true fails, because number rejects a
            // boolean. 2.9 pages gives 2.
            if (v.isBool() && !v.toBool())
                return value::Variant(false);
            return value::Variant(int(number(description, key, QStringLiteral("Vorlage"))));
        };
        if (description.contains(QLatin1String("fitToPagesWide"))
            || description.contains(QLatin1String("fitToPagesTall"))) {
            // Zoom is switched off only when at least one fitting key is present; otherwise the
            // page setup's zoom is left as it is.
            setup.setZoom(false);
            if (description.contains(QLatin1String("fitToPagesWide")))
                setup.setFitToPagesWide(pages(QStringLiteral("fitToPagesWide")));
            if (description.contains(QLatin1String("fitToPagesTall")))
                setup.setFitToPagesTall(pages(QStringLiteral("fitToPagesTall")));
        }
        // Headers and footers are set last. Each may be absent, which leaves it unchanged.
        applyHeader(description, QStringLiteral("header"), setup);
        applyHeader(description, QStringLiteral("footer"), setup);
    } catch (const value::Error& error) {
        fail(QStringLiteral("Vorlage"), error.description());
    }
}

} // namespace xl
