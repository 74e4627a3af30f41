/*
 * Scans a header or footer section character by character, copying plain text and replacing each &
 * code with a page field, a font change or nothing. The font starts as the given one, and codes
 * change it in the order they appear. The result has one font for the whole section, so a font
 * code anywhere in it applies to all of its text.
 */
#include "host/HeaderFooterText.h"

namespace host {

HeaderFooterText HeaderFooterText::of(const QString& section, const PageFields& fields, const QFont& font)
{
    HeaderFooterText result;
    result.font = font;
    const qsizetype n = section.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = section[i];
        // A lone & at the end of the section stays as text.
        if (c != u'&' || i + 1 >= n) {
            result.text += c;
            continue;
        }
        const QChar code = section[++i];
        // Codes match without regard to case, so &p works like &P.
        switch (code.toUpper().unicode()) {
        case u'&': result.text += u'&'; break;
        case u'P': result.text += QString::number(fields.page); break;
        case u'N': result.text += QString::number(fields.pages); break;
        case u'D': result.text += fields.date; break;
        case u'T': result.text += fields.time; break;
        case u'A': result.text += fields.sheet; break;
        case u'F': result.text += fields.workbook; break;
        case u'Z': result.text += fields.folder; break;
        case u'G': result.picture = true; break;
        // B, I, U and S toggle, so &B&B leaves bold as it was.
        case u'B': result.font.setBold(!result.font.bold()); break;
        case u'I': result.font.setItalic(!result.font.italic()); break;
        case u'U': result.font.setUnderline(!result.font.underline()); break;
        case u'S': result.font.setStrikeOut(!result.font.strikeOut()); break;
        // Skips the six digits after &K; near the end i passes n, and the loop stops.
        case u'K': i += 6; break;  // a colour: six hex digits
        case u'"': {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // Without a closing quote, the font code runs to the end of the section.
            const QString fontCode = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            const QString name = fontCode.section(u',', 0, 0).trimmed();
            const QString style = fontCode.section(u',', 1).trimmed().toLower();
            // "-" as the name keeps the current family.
            if (!name.isEmpty() && name != QLatin1String("-"))
                result.font.setFamily(name);
            if (style.contains(QLatin1String("fett")) || style.contains(QLatin1String("bold")))
                result.font.setBold(true);
            if (style.contains(QLatin1String("kursiv")) || style.contains(QLatin1String("italic")))
                result.font.setItalic(true);
            i = end < 0 ? n : end;
            break;
        }
        default:
            // Takes up to three digits: "&14Title" sets 14 points and goes on at T; a size of 0
            // changes nothing.
            if (code.isDigit()) {
                qsizetype end = i;
                while (end < n && end - i < 3 && section[end].isDigit())
                    ++end;
                if (const int size = section.mid(i, end - i).toInt(); size > 0)
                    result.font.setPointSize(size);
                i = end - 1;
            }
            // Other codes (&X, &Y, &E, &O, &H, &L, &C, &R) only change the look or were split off.
            break;
        }
    }
    // Line breaks become spaces, so the section prints on one line.
    result.text.replace(u'\n', u' ');
    return result;
}

}  // namespace host
