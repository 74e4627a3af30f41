/*
 * Describes each editable table of the time-and-fee database: its name, caption, form kind, the
 * name column choose lists by, its archive column, and the columns RecordEditor asks, in form and
 * INSERT order. RecordTable::of finds a table by name, ignoring letter case. It returns a
 * reference into a list built once, and RecordEditor keeps that reference.
 */
#include "suite/reporting/RecordTable.h"

#include "value/Error.h"

namespace suite {

namespace {

// The helpers set each kind's default optionality: text is required unless told otherwise, number
// and date are optional by default, and amount and flag are always required.
RecordColumn text(const char* name, const char* label, bool optional = false)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label), FieldKind::Text, optional};
}
RecordColumn number(const char* name, const char* label, bool optional = true)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label), FieldKind::Integer, optional};
}
RecordColumn amount(const char* name, const char* label)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label), FieldKind::Amount, false};
}
RecordColumn flag(const char* name, const char* label)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label), FieldKind::Boolean, false};
}
RecordColumn date(const char* name, const char* label, bool optional = true)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label), FieldKind::Date, optional};
}

// The form kind and archive column follow from the table name: "Person" gives kind
// "ReportingPerson" and archive column "PersonArchive".
RecordTable master(const char* table, const char* caption, const char* nameColumn, QList<RecordColumn> columns)
{
    const QString name = QString::fromLatin1(table);
    return {name, QString::fromUtf8(caption), QStringLiteral("Reporting") + name, QString::fromLatin1(nameColumn),
        name + QStringLiteral("Archive"), std::move(columns)};
}

QList<RecordTable> tables()
{
    // Entry is written out in full because its archive column is "Archive", not "EntryArchive",
    // and its three time columns have the Number kind, which no helper builds.
    return {
        master("Person", "Personen", "PersonNameFull",
            {text("PersonNameShort", "Kurzzeichen"), text("PersonNameFull", "Name"),
                amount("PersonRate", "Stundenansatz"), flag("PersonArchive", "Archiviert")}),
        master("Department", "Abteilungen", "DepartmentNameFull",
            {text("DepartmentNameFull", "Bezeichnung"), amount("DepartmentRate", "Stundenansatz"),
                flag("DepartmentArchive", "Archiviert")}),
        master("ProjectType", "Geschäftsarten", "ProjectTypeNameFull",
            {text("ProjectTypeNameFull", "Bezeichnung"), amount("ProjectTypeRate", "Stundenansatz"),
                flag("ProjectTypeArchive", "Archiviert")}),
        master("Template", "Textbausteine", "TemplateNameFull",
            {text("TemplateNameFull", "Text"), number("TemplateTypeCharges", "Gebührenart", false),
                number("TemplateTypeExpenses", "Auslagenart", false), amount("TemplateCharges", "Gebühren"),
                amount("TemplateExpenses", "Auslagen"), flag("TemplateArchive", "Archiviert")}),
        master("TemplateFinance", "Textbausteine Finanz", "TemplateFinanceNameFull",
            {text("TemplateFinanceNameFull", "Text"), amount("TemplateFinanceRate", "Ansatz"),
                flag("TemplateFinanceArchive", "Archiviert")}),
        master("TypeCharges", "Gebührenarten", "TypeChargesName",
            {text("TypeChargesCode", "Code"), text("TypeChargesName", "Bezeichnung"),
                text("TypeChargesAccount", "Konto", true), flag("TypeChargesArchive", "Archiviert")}),
        master("TypeExpenses", "Auslagenarten", "TypeExpensesName",
            {text("TypeExpensesCode", "Code"), text("TypeExpensesName", "Bezeichnung"),
                text("TypeExpensesAccount", "Konto", true), flag("TypeExpensesArchive", "Archiviert")}),
        master("Client", "Kunden", "KeyName",
            {text("KeyName", "Suchname"), text("ClientName", "Name", true), text("ClientStreet", "Strasse", true),
                text("ClientZipCode", "PLZ", true), text("ClientCity", "Ort", true),
                flag("ClientArchive", "Archiviert")}),
        master("Project", "Geschäft", "AccountName",
            {text("AccountCode", "Konto"), text("AccountName", "Bezeichnung"),
                number("ClientID", "Kunde (Nr, 0 keiner)", false), number("PersonID", "Person (Nr)"),
                number("DepartmentID", "Abteilung (Nr)"), number("ProjectTypeID", "Geschäftsart (Nr)"),
                date("DateBegin", "Beginn"), date("DateEnd", "Ende"), flag("ProjectArchive", "Archiviert")}),
        {QStringLiteral("Entry"), QStringLiteral("Eintrag"), QStringLiteral("ReportingEntry"), QStringLiteral("Text"),
            QStringLiteral("Archive"),
            {date("BookDate", "Datum", false), text("RecTypeText", "Typ"), number("PersonID", "Person (Nr)"),
                number("ProjectID", "Geschäft (Nr)", false), text("Text", "Text", true),
                {QStringLiteral("TimeFrom"), QStringLiteral("von (Tagesbruchteil)"), FieldKind::Number, true},
                {QStringLiteral("TimeTo"), QStringLiteral("bis (Tagesbruchteil)"), FieldKind::Number, true},
                {QStringLiteral("TimeBreak"), QStringLiteral("Pause (Tagesbruchteil)"), FieldKind::Number, true},
                amount("Charges", "Gebühren"), amount("Expenses", "Auslagen"), amount("Adapted", "Ausgleich"),
                amount("Billed", "Rechnung"), amount("VAT", "MWST"), number("TypeCharges", "Gebührenart (Nr)"),
                number("TypeExpenses", "Auslagenart (Nr)"), flag("IsBaseCharge", "Grundgebühr"),
                number("ChargesType", "Proforma (-1) / effektiv (0)", false), flag("Archive", "Archiviert")}},
    };
}

} // namespace

const RecordTable& RecordTable::of(const QString& table)
{
    // The list is built on the first call and never changed afterwards, so the references handed
    // out stay valid for the rest of the run.
    static const QList<RecordTable> all = tables();
    for (const RecordTable& t : all)
        if (t.table.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    // No match with any table name raises InvalidProcedureCall (Error 5).
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Unbekannte Tabelle: ") + table);
}

} // namespace suite
