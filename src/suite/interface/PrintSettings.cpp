/*
 * Reads and writes the print settings in the "PrintSettings" section of the shared settings
 * storage. Landscape is stored as the text "True" or "False". The texts and pictures are looked up
 * in the section, and two footers have a default when their key is not stored. set accepts only
 * the names in Names; for the six header and footer texts it first checks the length of the whole
 * header or footer, so a rejected text never reaches the storage.
 */
#include "suite/interface/PrintSettings.h"

#include "suite/interface/SettingsStorage.h"
#include "value/Error.h"
#include "xl/PageSetup.h"

#include <iterator>

namespace suite {

namespace {

const QString Section = QStringLiteral("PrintSettings");
// The order matters to set: indices 0 to 2 are the headers, 3 to 5 the footers, and the pictures
// follow from index 6.
const char* const Names[]
    = {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter", "LeftHeaderPicture",
        "CenterHeaderPicture", "RightHeaderPicture", "LeftFooterPicture", "CenterFooterPicture", "RightFooterPicture"};

// The header and footer texts come first in Names, the pictures after them.
constexpr int TextCount = 6;

// Used only when the key is missing from the section; a key stored as "" keeps its empty text.
QString defaultText(const QString& name)
{
    if (name == QLatin1String("LeftFooter"))
        return QStringLiteral("Seite &P von &N");
    if (name == QLatin1String("RightFooter"))
        return QStringLiteral("&D");
    return QString();
}

} // namespace

bool PrintSettings::Landscape() const
{
    // A missing key, or any text other than exactly "True", reads as false.
    return m_storage->read(Section, QStringLiteral("Landscape")) == QLatin1String("True");
}

void PrintSettings::setLandscape(bool landscape)
{
    m_storage->write(
        Section, QStringLiteral("Landscape"), landscape ? QStringLiteral("True") : QStringLiteral("False"));
}

QString PrintSettings::text(const char* name) const
{
    const QString key = QString::fromLatin1(name);
    // Searching the section, rather than calling read, tells a key stored as "" from a missing
    // one, because read returns "" for both.
    for (const auto& [k, value] : m_storage->section(Section))
        if (k == key)
            return value;
    return defaultText(key);
}

void PrintSettings::set(const QString& name, const QString& text)
{
    for (int i = 0; i < int(std::size(Names)); ++i) {
        if (name != QLatin1String(Names[i]))
            continue;
        if (i < TextCount) {
            // The header or footer this text is a section of, as a saved workbook holds it.
            const int first = i < 3 ? 0 : 3;
            QString sections[3];
            for (int k = 0; k < 3; ++k)
                sections[k] = first + k == i ? text : this->text(Names[first + k]);
            const int length = xl::PageSetup::headerFooterLength(sections[0], sections[1], sections[2]);
            // Raised before anything is written, so the stored setting stays as it was.
            if (length > xl::PageSetup::MaxHeaderFooterLength)
                throw value::Error(value::err::InvalidProcedureCall,
                    QStringLiteral("Die Druckeinstellung %1 ist zu lang: die %2 hätte %3 Zeichen, eine Arbeitsmappe "
                                   "fasst höchstens %4. Kürzen Sie den Text.")
                        .arg(name, i < 3 ? QStringLiteral("Kopfzeile") : QStringLiteral("Fusszeile"))
                        .arg(length)
                        .arg(xl::PageSetup::MaxHeaderFooterLength));
        }
        // Pictures reach this point without a length check.
        m_storage->write(Section, name, text);
        return;
    }
    // The name comparison is case-sensitive, so "leftheader" ends here.
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Unbekannte Druckeinstellung: %1").arg(name));
}

} // namespace suite
