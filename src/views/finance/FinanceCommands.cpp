// The Finance commands for business years, editors and journals.

#include "views/finance/FinanceCommands.h"

#include "core/OnAction.h"

#include "core/EditorWindowForm.h"
#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "foundation/Screen.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "suite/dialogs/DefinitiveJournalChooser.h"
#include "suite/dialogs/EntryClipboard.h"
#include "suite/dialogs/EntrySearchDialog.h"
#include "suite/dialogs/JournalChooser.h"
#include "suite/dialogs/VatDialog.h"
#include "suite/editors/AccountEditor.h"
#include "suite/editors/BookingEditor.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/JournalLaunchers.h"
#include "xl/Application.h"
#include "xl/Worksheet.h"

namespace views {

using namespace core;

namespace {

// The number of a definitive journal as the chooser hands it over: a whole number, nothing else.
int definitiveJournalNumber(const QString& text)
{
    // The text is trimmed and must parse whole as an integer: " 7 " gives 7, while "7a" or an
    // empty text throws a type mismatch naming the text, and journals already written for later
    // items of the selection stay.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw value::Error(
            value::err::TypeMismatch, QStringLiteral("Ungültige Nummer eines Verbuchungsjournals: ") + text);
    return number;
}

// The entry search's sort order (1 to 4) as the journal's sort mode.
int journalSortMode(int searchSortOrder)
{
    // Search order 1 becomes mode 3, 2 becomes 1, 3 becomes 4 and 4 becomes 2; any other value, 0
    // included, falls to mode 0.
    switch (searchSortOrder) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 4;
    case 4: return 2;
    default: return 0;
    }
}

// --- Business years, editors ---

void F_DatabaseOpenYear()
{
    // The launcher window is fetched once and used for both the year opening and the later Show.
    const auto window = LauncherRequired();
    window->DatabaseOpenYear();
    // With gbUseNew set, opening the year is the whole command; the Excel window stays visible.
    if (gbUseNew)
        return;
    // The older window only selects its business-year tab: show it.
    value::Required(goXLApp).setVisible(false);
    window->Show();
}

// --- Editors of the suite ---

void F_Test()
{
    // Throws on every call, so the error with its fixed number goes to whoever invoked the
    // command.
    throw value::Error(-2147211505, QStringLiteral("Absturz Test"));
}

void F_EditEntryEdit()
{
    // The editor's form is placed beside the Excel application window, centred outside it and
    // aligned with its left edges, before the editor is shown, so it appears at that place.
    const auto editor = value::Required(goSuiteInterface).BookingEditor();
    EditorWindowForm form(value::Required(editor).Form());
    foundation::FormPlaceBesideWindow(form, value::Variant(std::shared_ptr<value::Object>(goXLApp)), 0, 0, 0, 0,
        foundation::OuterCentred, foundation::InnerLeftEdges);
    value::Required(goSuiteInterface).EntryEditorShow(true);
}

void F_EditEntryGoto()
{
    value::Required(value::Required(goSuiteInterface).BookingEditor()).Goto();
}

void F_EditAccounts()
{
    // Opens the account editor with an empty code, a missing Variant and zeros for its last two
    // arguments.
    value::Required(value::Required(goSuiteInterface).AccountEditor()).Edit(QString(), value::Variant::missing(), 0, 0);
}

void F_CreateClient()
{
    value::Required(value::Required(goSuiteInterface).AccountEditor()).CreateClient(value::Variant());
}

void F_EditVatDialog()
{
    value::Required(value::Required(goSuiteInterface).VatDialog()).Edit();
}
// --- Journals ---

void F_ViewEntryJournalLimited()
{
    // Only the last 100 entries are written; every other request field keeps its default.
    WriteJournal({.LastEntriesCount = 100});
}

void F_ViewEntryJournalComplete()
{
    // The complete journal is requested through EntryJournalOnly, with no entry limit.
    WriteJournal({.EntryJournalOnly = true});
}

void F_EditEntryClipboard()
{
    auto& clipboard = value::Required(value::Required(goSuiteInterface).EntryClipboard());
    clipboard.Open();
    // A cancelled clipboard writes nothing and asks nothing.
    if (clipboard.Canceled())
        return;
    // Only an explicit Yes leads on to the journal; No or closing the box ends the command.
    if (ui::MsgBox(QStringLiteral("Buchungsjournal zeigen?"), ui::style::YesNo + ui::style::Question,
            QStringLiteral("Zwischenspeicher"))
        != ui::Answer::Yes)
        return;
    // The journal is filtered on the Tags column equal to the quoted tag just booked, and the
    // sheet is always named "Zwischenspeicher".
    const QString tag = clipboard.BookedTag();
    WriteJournal({.Where = QStringLiteral("Tags=") + foundation::StrQuote(tag),
        .WhereTxt = QStringLiteral("Zwischenspeicher gebucht (") + tag + QLatin1Char(')'),
        .SheetName = QStringLiteral("Zwischenspeicher")});
}

void F_ViewEntrySearch()
{
    auto& dialog = value::Required(value::Required(goSuiteInterface).EntrySearchDialog());
    dialog.Show();
    if (dialog.Canceled())
        return;
    // The dialog's SQL, description, mapped sort order and database choice go into the journal
    // request unchanged.
    WriteJournal({.Where = dialog.SQL(),
        .WhereTxt = QStringLiteral("Suche: ") + dialog.Description(),
        .SortMode = journalSortMode(dialog.SortOrder()),
        .Databases = dialog.Databases()});
}

void F_ViewChooseDefinitive()
{
    auto& chooser = value::Required(value::Required(goSuiteInterface).DefinitiveJournalChooser());
    chooser.Show();
    const QString selection = chooser.Selection();
    // An empty selection, as after closing the chooser without a pick, writes no journal.
    if (selection.isEmpty())
        return;
    // The selection holds items separated by ';', each with fields number/from/to/created
    // separated by '/'; a missing field reads as empty, so the item "7" alone yields the title
    // "Verbuchungsjournal 7".
    const QStringList items = selection.split(QLatin1Char(';'));
    // Items are walked from last to first, so the last selected journal is written first.
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        const QStringList fields = item->split(QLatin1Char('/'));
        // The number is re-rendered from the parsed integer, so the where clause and sheet name
        // get only its digits.
        const QString number = QString::number(definitiveJournalNumber(fields.value(0)));
        const QString from = fields.value(1);
        const QString to = fields.value(2);
        const QString created = fields.value(3);
        QString title = QStringLiteral("Verbuchungsjournal ") + number;
        if (!from.isEmpty())
            title += QStringLiteral(" / Von: ") + from;
        if (!to.isEmpty())
            title += QStringLiteral(" / Bis: ") + to;
        if (!created.isEmpty())
            title += QStringLiteral(" / Erstellt: ") + created;
        WriteJournal(
            {.Where = QStringLiteral("(viewBookEntries.BookEntries.DefinitiveJournal = ") + number + QLatin1Char(')'),
                .WhereTxt = title,
                .SheetName = QStringLiteral("Journal ") + number});
    }
}

// Refreshes the report of the active sheet. The view last activated (goActiveView) may be another
// workbook's, since a workbook switch does not deactivate its sheet: the active sheet's own view is
// refreshed, and a sheet without one (one of a workbook file opened again) is told so.
void F_ViewRefresh()
{
    const auto application = goXLApp;
    const auto sheet = application ? application->ActiveSheet() : nullptr;
    // No view active: the host's entry is disabled, nothing to refresh.
    if (!goActiveView || !sheet)
        return;
    const auto reports = goReports;
    // The active view is used only when its own sheet is the active one; otherwise the report
    // registry is asked for the sheet's view, and with no registry the view is null.
    const auto view = goActiveView->Sheet() == sheet ? goActiveView : reports ? reports->ViewOf(sheet) : nullptr;
    // A sheet without a report gets an information box naming it and nothing is refreshed.
    if (!view) {
        ui::MsgBox(QStringLiteral("Das Blatt '%1' hat keinen Bericht, der aktualisiert werden kann. Nur die Berichte, "
                                  "die das Add-in in dieser Sitzung geschrieben hat, lassen sich aktualisieren.")
                       .arg(sheet->Name()),
            ui::style::Information, QStringLiteral("Aktualisieren"));
        return;
    }
    view->Refresh();
    // The screen is switched back on after the refresh.
    foundation::ScreenOn();
}

} // namespace

// Binds the command names to plain functions, to fixed SuiteInterface calls and to the launcher's
// neighbour-year openers.
void BindFinanceCommands(OnAction& commands)
{
    const std::pair<const char*, void (*)()> procedures[] = {
        {"F_DatabaseOpenYear", &F_DatabaseOpenYear},
        {"F_Test", &F_Test},
        {"F_EditEntryEdit", &F_EditEntryEdit},
        {"F_EditEntryGoto", &F_EditEntryGoto},
        {"F_EditEntryClipboard", &F_EditEntryClipboard},
        {"F_EditAccounts", &F_EditAccounts},
        {"F_CreateClient", &F_CreateClient},
        {"F_EditVat", &F_EditVatDialog},
        {"F_ViewEntrySearch", &F_ViewEntrySearch},
        {"F_ViewEntryJournalLimited", &F_ViewEntryJournalLimited},
        {"F_ViewEntryJournalComplete", &F_ViewEntryJournalComplete},
        {"F_ViewChooseDefinitive", &F_ViewChooseDefinitive},
        {"F_ViewRefresh", &F_ViewRefresh},
    };
    // Each name is bound as Latin-1 text to its function pointer.
    for (const auto& [name, procedure] : procedures)
        commands.bind(QString::fromLatin1(name), procedure);

    // Editors and year-end steps of the suite: exactly this call.
    const std::pair<const char*, void (suite::SuiteInterface::*)()> suiteCalls[] = {
        {"F_EditOpenBalances", &suite::SuiteInterface::OpenBalancesEdit},
        {"F_EditJournals", &suite::SuiteInterface::JournalsEdit},
        {"F_EditPeriods", &suite::SuiteInterface::PeriodsEdit},
        {"F_EditTaxes", &suite::SuiteInterface::TaxesEdit},
        {"F_EditForeignCurrencies", &suite::SuiteInterface::ForeignCurrenciesEdit},
        {"F_EditForeignCurrenciesAdjust", &suite::SuiteInterface::ForeignCurrenciesAdjust},
        {"F_ClotureExecute", &suite::SuiteInterface::ClotureExecute},
        {"F_ClotureDoDefinitive", &suite::SuiteInterface::ClotureDoDefinitive},
    };
    // The member pointer is captured by value while goSuiteInterface is read only when the command
    // runs, so a suite interface set after binding is the one called.
    for (const auto& [name, call] : suiteCalls)
        commands.bind(QString::fromLatin1(name), [call = call] { (value::Required(goSuiteInterface).*call)(); });

    // The neighbouring business years, opened by the launcher window in use; the path it returns is
    // not used.
    const std::pair<const char*, QString (LauncherWindow::*)(bool)> neighbours[] = {
        {"F_DatabaseOpenPrevious", &LauncherWindow::DatabaseOpenPrevious},
        {"F_DatabaseOpenFirst", &LauncherWindow::DatabaseOpenFirst},
        {"F_DatabaseOpenNext", &LauncherWindow::DatabaseOpenNext},
        {"F_DatabaseOpenLast", &LauncherWindow::DatabaseOpenLast},
    };
    // Each opener is called with true and its returned path dropped; the launcher window is looked
    // up anew on every call.
    for (const auto& [name, open] : neighbours)
        commands.bind(QString::fromLatin1(name), [open = open] {
            const auto window = LauncherRequired();
            ((*window).*open)(true);
            // The screen is switched back on once the neighbouring year is open.
            foundation::ScreenOn();
        });
    commands.bind(QStringLiteral("F_ClotureManage"), [] {});
}

} // namespace views
