/*
 * Holds the export fields as a fixed table of name and info strings and hands them out by a
 * 1-based index. A single checked lookup turns that index into the array position.
 */
#include "suite/modules/ExportFieldList.h"

#include "value/Error.h"

#include <iterator>

namespace suite {

namespace {

struct ExportField {
    const char* name;
    const char* info;
};

// Row order is the public numbering: inserting a row shifts the index of every field after it.
const ExportField Fields[] = {
    {"Datum", "Entry: Datum des Eintrags"},
    {"Typ", "Entry: Art des Eintrags (A Arbeitszeit, G Gebühren, R Rechnung)"},
    {"Person", "Person: Kurzzeichen der erfassenden Person"},
    {"Konto", "Project: Konto des Geschäfts"},
    {"Geschaeft", "Project: Bezeichnung des Geschäfts"},
    {"Text", "Entry: Text des Eintrags"},
    {"Stunden", "berechnet: Zeit bis weniger Zeit von und Pause"},
    {"Gebuehren", "Entry: Gebühren"},
    {"Auslagen", "Entry: Auslagen"},
    {"Ausgleich", "Entry: Ausgleich"},
    {"Verrechnet", "Entry: Verrechneter Betrag"},
    {"MWST", "Entry: Mehrwertsteuer"},
    {"Archiv", "Entry: Archiviert"},
};

const ExportField& at(int index)
{
    // Index 1 maps to Fields[0] and Count to the last row; 0, negatives and Count+1 raise
    // SubscriptOutOfRange before any array access.
    if (index < 1 || index > int(std::size(Fields)))
        throw value::Error(value::err::SubscriptOutOfRange);
    return Fields[index - 1];
}

} // namespace

int ExportFieldList::Count()
{
    // Count follows the table's length, so a new row in Fields extends Name and Info with no other
    // change.
    return int(std::size(Fields));
}

QString ExportFieldList::Name(int index)
{
    return QString::fromUtf8(at(index).name);
}

QString ExportFieldList::Info(int index)
{
    return QString::fromUtf8(at(index).info);
}

} // namespace suite
