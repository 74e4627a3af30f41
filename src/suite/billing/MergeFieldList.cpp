/*
 * Serves a fixed table of sixteen merge fields, each with a name, an origin table, a description
 * and an SQL expression. Scripts read it by 1-based index, and other code reads it as a list.
 * Every indexed getter goes through at, which converts the variant index and rejects anything
 * outside 1 to Count, so the three Field getters share one bounds rule.
 */
#include "suite/billing/MergeFieldList.h"

#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

const QList<MergeField>& MergeFieldList::fields()
{
    // Built on the first call and kept for the program's lifetime. The order here is the column
    // order of the merge data, so inserting a field shifts every later index. Referenz is the only
    // entry with an empty sql and the origin "berechnet".
    static const QList<MergeField> all {
        {"RechnungNr", "BesrItem", "Nummer der Rechnung im Lauf", "BesrItem.BillingNr"},
        {"RechnungDatum", "BesrItem", "Datum der Rechnung", "BesrItem.BillingDate"},
        {"Konto", "BesrItem", "Konto des Geschäfts", "BesrItem.AccountClient"},
        {"Geschaeft", "BesrItem", "Bezeichnung des Geschäfts", "BesrItem.NameClient"},
        {"KundeName", "Client", "Name des Kunden", "Client.ClientName"},
        {"KundeStrasse", "Client", "Strasse des Kunden", "Client.ClientStreet"},
        {"KundePLZ", "Client", "Postleitzahl des Kunden", "Client.ClientZipCode"},
        {"KundeOrt", "Client", "Ort des Kunden", "Client.ClientCity"},
        {"Honorar", "BesrItem", "Gebühren der Rechnung", "BesrItem.AmountCharges"},
        {"Auslagen", "BesrItem", "Auslagen der Rechnung", "BesrItem.AmountExpenses"},
        {"MWST", "BesrItem", "Mehrwertsteuer der Rechnung", "BesrItem.AmountVat"},
        {"Betrag", "BesrItem", "Rechnungsbetrag", "BesrItem.Amount"},
        {"Frist", "BesrItem", "Zahlungsfrist in Tagen", "BesrItem.PaymentLimit"},
        {"Teilnehmer", "BesrSet", "ESR-Teilnehmernummer", "BesrSet.BesrTn"},
        {"Referenz", "berechnet", "ESR-Referenznummer mit Prüfziffer", ""},
        {"Lauf", "BesrRun", "Bezeichnung des Rechnungslaufs", "BesrRun.BesrRunName"},
    };
    return all;
}

int MergeFieldList::Count() const
{
    return int(fields().size());
}

const MergeField& MergeFieldList::at(const value::Variant& index)
{
    // The variant is converted to a whole number before the check. Index 1 maps to element 0.
    const int i = value::CLng(index);
    // Both 0 and Count + 1 fail here. With sixteen fields, index 16 returns Lauf and 17 throws.
    if (i < 1 || i > int(fields().size()))
        throw value::Error(value::err::SubscriptOutOfRange);
    return fields()[i - 1];
}

QString MergeFieldList::FieldName(const value::Variant& index) const
{
    return at(index).name;
}

QString MergeFieldList::FieldOrigin(const value::Variant& index) const
{
    return at(index).origin;
}

QString MergeFieldList::FieldDescription(const value::Variant& index) const
{
    return at(index).description;
}

} // namespace suite
