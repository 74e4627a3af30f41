/*
 * Places command names in menus and gives them captions. Modules maps a name's prefix to a
 * top-level menu, in menu-bar order, and OtherMenu takes names matching no prefix. Captions gives
 * known names their submenu and caption, and its order gives their position. Lookups ignore case:
 * captionsByName lowercases every name into a hash built once on first use, and lookups lowercase
 * the name asked for. commandEntry combines both tables, commandHasCaption only tests membership,
 * and commandMenus lists the menus.
 */
#include "host/CommandCatalog.h"

#include <QHash>
#include <iterator>

namespace host {

namespace {

// A top-level menu and the name prefix that leads to it. Prefixes are tried in table order,
// ignoring case, and the first match wins.
struct Module {
    const char* prefix;
    const char* menu;
};

// The module menus in menu-bar order, by command prefix.
const Module Modules[] = {
    {"M_", "Suite"},
    {"F_", "Finanz"},
    {"R_", "Leistungen"},
    {"B_", "Fakturierung"},
    {"X_", "Zahlungsimport"},
    {"T_", "Zeiterfassung"},
    {"L_", "Liegenschaften"},
};

// Given to names matching no module prefix, and listed after all module menus.
const char* const OtherMenu = "Weitere";

// A known command's name, matched ignoring case, its submenu, which may be empty, and its caption.
struct Caption {
    const char* name;
    const char* submenu;
    const char* caption;
};

// An entry's position here is the order commandEntry reports for it, so inserting or moving rows
// shifts the order of the rows after it. Names must differ ignoring case. With a duplicate, the
// hash keeps the later entry and the earlier one can no longer be found. The name's prefix, not
// its place in this table, picks its top-level menu.
const Caption Captions[] = {
    {"M_Main", "", "Hauptfenster..."},

    {"F_DatabaseOpenPrevious", "Geschäftsjahr", "Vorheriges Geschäftsjahr"},
    {"F_DatabaseOpenFirst", "Geschäftsjahr", "Erstes Geschäftsjahr"},
    {"F_DatabaseOpenYear", "Geschäftsjahr", "Geschäftsjahr wählen..."},
    {"F_DatabaseOpenNext", "Geschäftsjahr", "Nächstes Geschäftsjahr"},
    {"F_DatabaseOpenLast", "Geschäftsjahr", "Letztes Geschäftsjahr"},
    {"F_EditEntryEdit", "Bearbeiten", "Buchung erfassen..."},
    {"F_EditEntryGoto", "Bearbeiten", "Gehe zu Buchung..."},
    {"F_EditEntryClipboard", "Bearbeiten", "Buchungen aus Zwischenablage..."},
    {"F_EditAccounts", "Bearbeiten", "Kontenplan bearbeiten..."},
    {"F_CreateClient", "Bearbeiten", "Kundenkonto anlegen..."},
    {"F_EditOpenBalances", "Bearbeiten", "Eröffnungssalden..."},
    {"F_EditJournals", "Bearbeiten", "Journale..."},
    {"F_EditPeriods", "Bearbeiten", "Perioden..."},
    {"F_EditVat", "Bearbeiten", "MWST-Einstellungen..."},
    {"F_EditTaxes", "Bearbeiten", "Steuercodes..."},
    {"F_EditForeignCurrencies", "Bearbeiten", "Fremdwährungen..."},
    {"F_EditForeignCurrenciesAdjust", "Bearbeiten", "Fremdwährungen bewerten..."},
    {"F_ViewEntryJournalComplete", "Journale", "Erfassungsjournal"},
    {"F_ViewEntryJournalLimited", "Journale", "Letzte 100 Buchungen"},
    {"F_ViewChooseJournal", "Journale", "Journal..."},
    {"F_ViewChooseDefinitive", "Journale", "Definitives Journal..."},
    {"F_ViewEntrySearch", "Journale", "Buchungen suchen..."},
    {"F_ViewAccountStatement", "Kontoauszüge", "Kontoauszug..."},
    {"F_ViewAccountDetail", "Kontoauszüge", "Kontoauszug über alle Jahre..."},
    {"F_ViewAccountsRange", "Kontoauszüge", "Kontobereich..."},
    {"F_ViewBalanceEvolution", "Kontoauszüge", "Saldoentwicklung..."},
    {"F_AccountsAnalyze", "Kontoauszüge", "Kundenkonten analysieren..."},
    {"F_ViewSum", "Auswertungen", "Summenbilanz..."},
    {"F_ViewResult", "Auswertungen", "Bilanz und Erfolgsrechnung..."},
    {"F_ViewBalanceAndIncomeEx", "Auswertungen", "Notariatsbilanz und Deckungsnachweis..."},
    {"F_ViewOpenBalances", "Auswertungen", "Eröffnungsbilanz"},
    {"F_ViewClotureBalance", "Auswertungen", "Schlussbilanz"},
    {"F_ViewAccountPlan", "Auswertungen", "Kontenplan"},
    {"F_ViewAccountCatalog", "Auswertungen", "Kontenkatalog"},
    {"F_ViewTaxes", "Auswertungen", "Steuercodes"},
    {"F_ViewVat", "Auswertungen", "MWST-Abrechnung..."},
    {"F_ClotureExecute", "Jahresabschluss", "Jahresabschluss ausführen..."},
    {"F_ClotureManage", "Jahresabschluss", "Jahresabschluss verwalten"},
    {"F_CloturePrintDeleted", "Jahresabschluss", "Zu löschende Konten"},
    {"F_ClotureDoDefinitive", "Jahresabschluss", "Journale definitiv verbuchen..."},
    {"F_ViewRefresh", "", "Aktualisieren"},
    {"F_Test", "", "Testfehler auslösen"},

    {"R_PersonsView", "Stammdaten", "Personen"},
    {"R_PersonsEdit", "Stammdaten", "Personen bearbeiten..."},
    {"R_PersonsDefault", "Stammdaten", "Standardperson festlegen..."},
    {"R_PersonsClear", "Stammdaten", "Standardperson aufheben"},
    {"R_ProjectTypesView", "Stammdaten", "Projektarten"},
    {"R_ProjectTypesEdit", "Stammdaten", "Projektarten bearbeiten..."},
    {"R_DepartmentsView", "Stammdaten", "Abteilungen"},
    {"R_DepartmentsEdit", "Stammdaten", "Abteilungen bearbeiten..."},
    {"R_TemplatesView", "Stammdaten", "Textvorlagen"},
    {"R_TemplatesEdit", "Stammdaten", "Textvorlagen bearbeiten..."},
    {"R_TemplatesFinanceView", "Stammdaten", "Buchungsvorlagen"},
    {"R_TemplatesFinanceEdit", "Stammdaten", "Buchungsvorlagen bearbeiten..."},
    {"R_TypeChargesView", "Stammdaten", "Leistungsarten"},
    {"R_TypeChargesEdit", "Stammdaten", "Leistungsarten bearbeiten..."},
    {"R_TypeExpensesView", "Stammdaten", "Spesenarten"},
    {"R_TypeExpensesEdit", "Stammdaten", "Spesenarten bearbeiten..."},
    {"R_EntriesNew", "", "Leistung erfassen..."},
    {"R_EntriesChargesSelect", "Honorarauszüge", "Gewählte Leistungen..."},
    {"R_EntriesChargesLast", "Honorarauszüge", "Letzte 100 Leistungen"},
    {"R_EntriesChargesProjectAll", "Honorarauszüge", "Alle Projekte..."},
    {"R_EntriesChargesProject", "Honorarauszüge", "Ein Projekt..."},
    {"R_EntriesChargesPersonProjects", "Honorarauszüge", "Person nach Projekten..."},
    {"R_EntriesChargesPersonEntries", "Honorarauszüge", "Person nach Leistungen..."},
    {"R_EntriesChargesDepartment", "Honorarauszüge", "Abteilung..."},
    {"R_EntriesChargesProjectType", "Honorarauszüge", "Projektart..."},
    {"R_EntriesChargesTypeCharges", "Honorarauszüge", "Leistungsart..."},
    {"R_EntriesChargesTypeExpenses", "Honorarauszüge", "Spesenart..."},
    {"R_EntriesStructuredProjectAll", "Honorarauszüge", "Alle Projekte gegliedert..."},
    {"R_EntriesStructuredProject", "Honorarauszüge", "Ein Projekt gegliedert..."},
    {"R_Project", "Honorarauszüge", "Projektauszug..."},
    {"R_Project3", "Honorarauszüge", "Nach Auswahl..."},
    {"R_EntriesWorkSelect", "Arbeitsrapporte", "Gewählte Leistungen..."},
    {"R_EntriesWorkProjectAll", "Arbeitsrapporte", "Alle Projekte..."},
    {"R_EntriesWorkProject", "Arbeitsrapporte", "Ein Projekt..."},
    {"R_EntriesWorkPersonProjects", "Arbeitsrapporte", "Person nach Projekten..."},
    {"R_EntriesWorkPersonEntries", "Arbeitsrapporte", "Person nach Leistungen..."},
    {"R_EntriesWorkDepartment", "Arbeitsrapporte", "Abteilung..."},
    {"R_EntriesWorkProjectType", "Arbeitsrapporte", "Projektart..."},
    {"R_ProjectsChargesProjectAll", "Honorartotale", "Alle Projekte..."},
    {"R_ProjectsChargesPersonProjects", "Honorartotale", "Person nach Projekten..."},
    {"R_ProjectsChargesPersonEntries", "Honorartotale", "Person nach Leistungen..."},
    {"R_ProjectsChargesDepartment", "Honorartotale", "Abteilung..."},
    {"R_ProjectsChargesProjectType", "Honorartotale", "Projektart..."},
    {"R_ProjectsWorkProjectAll", "Arbeitstotale", "Alle Projekte..."},
    {"R_ProjectsWorkPersonProjects", "Arbeitstotale", "Person nach Projekten..."},
    {"R_ProjectsWorkPersonEntries", "Arbeitstotale", "Person nach Leistungen..."},
    {"R_ProjectsWorkDepartment", "Arbeitstotale", "Abteilung..."},
    {"R_ProjectsWorkProjectType", "Arbeitstotale", "Projektart..."},
    {"R_ProjectsAll", "Projekte und Kunden", "Projektliste"},
    {"R_ProjectsEdit", "Projekte und Kunden", "Neues Projekt..."},
    {"R_ClientsAll", "Projekte und Kunden", "Kunden mit Projekten"},
    {"R_ClientsEdit", "Projekte und Kunden", "Kunde bearbeiten..."},
    {"R_ClientsNew", "Projekte und Kunden", "Neuer Kunde..."},
    {"R_ExtrasTransfer", "Extras", "Leistungen übertragen..."},
    {"R_ExtrasArchive", "Extras", "Leistungen archivieren..."},
    {"R_ExtrasArchiveDelete", "Extras", "Archivierte Leistungen löschen..."},
    {"R_ExtrasCalculatorShow", "Extras", "Honorarrechner..."},
    {"R_ExportList", "Extras", "Exportfelder"},
    {"R_ExportEdit", "Extras", "Export bearbeiten..."},

    {"B_SetsView", "ESR-Einstellungen", "Liste"},
    {"B_SetsEditChoose", "ESR-Einstellungen", "Bearbeiten..."},
    {"B_SetsNew", "ESR-Einstellungen", "Neu..."},
    {"B_RunsList", "Fakturaläufe", "Liste..."},
    {"B_RunsEditChoose", "Fakturaläufe", "Bearbeiten..."},
    {"B_RunsNew", "Fakturaläufe", "Neu..."},
    {"B_RunsExecute", "Fakturaläufe", "Ausführen..."},
    {"B_RunsWordExecute", "Fakturaläufe", "In der Textverarbeitung ausführen..."},
    {"B_RunsMergerExecute", "Fakturaläufe", "Serienbrief ausführen..."},
    {"B_RunsWordFields", "Fakturaläufe", "Seriendruckfelder"},
    {"B_TestRun", "Fakturaläufe", "Testlauf..."},
    {"B_EntriesList", "Rechnungen", "Rechnungen nach Projekt..."},
    {"B_EntriesEditChoose", "Rechnungen", "Rechnung bearbeiten..."},
    {"B_EntriesNew", "Rechnungen", "Neue Rechnung..."},
    {"B_ControlExec", "Rechnungen", "Zahlungskontrolle..."},
    {"B_ImportExecute", "ESR-Zahlungen", "Einlesen..."},
    {"B_ImportBook", "ESR-Zahlungen", "Verbuchen..."},
    {"B_ImportClear", "ESR-Zahlungen", "Import leeren..."},
    {"B_ImportList", "ESR-Zahlungen", "Importliste"},

    {"X_Import", "", "Zahlungen importieren..."},
    {"X_Analyze", "", "Zahlungen analysieren..."},
    {"X_Transfer", "", "Zahlungen übertragen..."},
    {"X_Book", "", "Zahlungen verbuchen..."},
    {"X_EditImportData", "Bearbeiten", "Importdaten..."},
    {"X_EditSender", "Bearbeiten", "Zahlkonten..."},
    {"X_EditReceiver", "Bearbeiten", "Empfängerkonten..."},
    {"X_EditReceiverDefault", "Bearbeiten", "Standardempfänger..."},
    {"X_BookingText", "Bearbeiten", "Buchungstexte..."},
    {"X_ViewSender", "Anzeigen", "Zahlkonten"},
    {"X_ViewReceiver", "Anzeigen", "Empfängerkonten"},
    {"X_ViewImportData", "Anzeigen", "Importjournal..."},
    {"X_ViewPayData", "Anzeigen", "Zahlungsjournal"},
    {"X_ViewBookedData", "Anzeigen", "Buchungsjournale"},

    {"T_Main", "", "Hauptfenster..."},

    {"L_Main", "", "Hauptfenster..."},
    {"L_EditAccounts", "", "Konten bearbeiten..."},
    {"L_EditObjects", "", "Objekte bearbeiten..."},
    {"L_TenantViewDetails", "", "Mieterdaten..."},
    {"L_TenantMakeBill", "", "Mieterrechnung..."},
    {"L_OwnerViewStatement", "Abrechnungen", "Je Eigentümer..."},
    {"L_ImmoViewStatement", "Abrechnungen", "Je Liegenschaft..."},
    {"L_OwnerTransferResult", "Abrechnungen", "Ergebnis Eigentümer übertragen..."},
    {"L_ImmoTransferResult", "Abrechnungen", "Ergebnis Liegenschaften übertragen..."},
    {"L_AllViewBalance", "Ausstände", "Alle Mieter..."},
    {"L_TenantViewBalance", "Ausstände", "Einzelne Mieter..."},
    {"L_GroupViewBalance", "Ausstände", "Je Sammelkonto..."},
    {"L_OwnerViewBalance", "Ausstände", "Je Eigentümer..."},
    {"L_ImmoViewBalance", "Ausstände", "Je Liegenschaft..."},
    {"L_AllViewResult", "Bilanzen", "Alle Sammelkonten"},
    {"L_GroupViewResult", "Bilanzen", "Je Sammelkonto..."},
    {"L_OwnerViewResult", "Bilanzen", "Je Eigentümer..."},
    {"L_ImmoViewResult", "Bilanzen", "Je Liegenschaft..."},
    {"L_AllViewTenant", "Mieterspiegel", "Alle Sammelkonten"},
    {"L_GroupViewTenant", "Mieterspiegel", "Je Sammelkonto..."},
    {"L_OwnerViewTenant", "Mieterspiegel", "Je Eigentümer..."},
    {"L_ImmoViewTenant", "Mieterspiegel", "Je Liegenschaft..."},
};

// Built on the first call and kept for the program's life. Its pointers point into the static
// Captions array, so they stay valid. Names are read as Latin-1 and lowercased to form the keys.
const QHash<QString, const Caption*>& captionsByName()
{
    static const QHash<QString, const Caption*> byName = [] {
        QHash<QString, const Caption*> map;
        for (const Caption& caption : Captions)
            map.insert(QString::fromLatin1(caption.name).toLower(), &caption);
        return map;
    }();
    return byName;
}

// Example: "f_ViewSum" matches the "F_" prefix despite its case and gets that row's menu. A name
// with no listed prefix gets OtherMenu.
QString menuOf(const QString& name)
{
    for (const Module& module : Modules)
        if (name.startsWith(QLatin1String(module.prefix), Qt::CaseInsensitive))
            return QString::fromUtf8(module.menu);
    return QString::fromUtf8(OtherMenu);
}

} // namespace

// Both branches fill the entry with the name as the caller gave it, not as written in the table,
// and with the menu chosen by prefix.
CommandEntry commandEntry(const QString& name)
{
    // value() gives a null pointer for an absent key, which selects the unknown-name branch.
    const Caption* caption = captionsByName().value(name.toLower());
    if (!caption)
        return {name, menuOf(name), QString(), name, int(std::size(Captions))};
    // The order is the entry's index in Captions, from pointer subtraction.
    return {name, menuOf(name), QString::fromUtf8(caption->submenu), QString::fromUtf8(caption->caption),
        int(caption - Captions)};
}

bool commandHasCaption(const QString& name)
{
    // Only the caption table is consulted, so a name with a module prefix but no caption yields
    // false.
    return captionsByName().contains(name.toLower());
}

QStringList commandMenus()
{
    QStringList menus;
    // Module menus in table order, then OtherMenu last, whether or not any command falls into it.
    for (const Module& module : Modules)
        menus << QString::fromUtf8(module.menu);
    menus << QString::fromUtf8(OtherMenu);
    return menus;
}

} // namespace host
