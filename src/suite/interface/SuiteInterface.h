#pragma once
// SuiteInterface: the suite's interface object. It starts and ends the suite, owns the one Finance
// engine of the run, opens, creates and closes Finance years, writes the trace, and hands out the
// template store, the print settings, the option store, the recent files, and the suite's dialogs,
// choosers and editors (each the same object every time it is asked for).
//
// Members the add-in calls are virtual, so that its tests can replace single answers. Every dialog
// asks through the current SuiteUi (suite/dialogs/SuiteUi.h); messages go through ui::MsgBox.
// Members that need an open year raise error 91 without one; members other than Trace and TraceList
// raise 91 ("Die Suite ist nicht gestartet.") before Start and after Terminate.

#include "value/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace xl {
class Application;
}

namespace suite {

class AccountCatalogDialog;
class AccountChooser;
class AccountEditor;
class AccountsAnalyzeDialog;
class AccountRangeDialog;
class BalanceEvolutionDialog;
class BookingEditor;
class DefinitiveJournalChooser;
class EntryClipboard;
class EntrySearchDialog;
class ExcelSettings;
class FinanceEngine;
class JournalChooser;
class OptionStore;
class PrintSettings;
class RecentFiles;
class SettingsStorage;
class TemplateStore;
class TraceLog;
class VatDialog;
class SumDialog;
class ResultDialog;
class CoverageDialog;

class SuiteInterface : public value::Object {
public:
    struct Services {
        std::shared_ptr<SettingsStorage> settings; // null: defaultSettingsStorage()
        QString traceFile; // "": TraceLog::defaultPath()
        QString templatesFolder; // "": TemplateStore::defaultFolder()
        // Where the file questions start while no year is open and no file is recent (the folder of
        // the client's year files); "": the working folder.
        QString dataFolder;
    };

    SuiteInterface();
    explicit SuiteInterface(Services services);
    ~SuiteInterface() override;

    // Life cycle.
    virtual void Start();
    // Closes the open year and lets go of the dialogs and editors.
    virtual void Terminate();
    bool started() const { return m_started; }
    virtual std::shared_ptr<xl::Application> ExcelApp() const { return m_excelApp; }
    virtual void setExcelApp(std::shared_ptr<xl::Application> application) { m_excelApp = std::move(application); }
    virtual std::shared_ptr<suite::FinanceEngine> FinanceEngine() const;
    // The add-in's service entry (its Handler.ServiceEntry with the first argument), handed in by the
    // add-in while it runs, so that the modules can use its dialogs; Empty while none is handed in.
    using AddInServiceEntry = std::function<value::Variant(const value::Variant&)>;
    void setAddInServiceEntry(AddInServiceEntry entry) { m_addInServiceEntry = std::move(entry); }
    value::Variant AddInService(const value::Variant& name) const
    {
        return m_addInServiceEntry ? m_addInServiceEntry(name) : value::Variant();
    }

    // One trace line: the source and up to nine values (left-out values are skipped). Error 75 when the
    // trace file cannot be written.
    virtual void Trace(const value::Variant& source, const value::Variant& v1 = value::Variant::missing(),
        const value::Variant& v2 = value::Variant::missing(), const value::Variant& v3 = value::Variant::missing(),
        const value::Variant& v4 = value::Variant::missing(), const value::Variant& v5 = value::Variant::missing(),
        const value::Variant& v6 = value::Variant::missing(), const value::Variant& v7 = value::Variant::missing(),
        const value::Variant& v8 = value::Variant::missing(), const value::Variant& v9 = value::Variant::missing());
    // One trace line per line of a list: the source, the list's name and the line, written at once (a
    // list may hold hundreds of thousands of lines). Error 75 when the trace file cannot be written.
    virtual void TraceList(const QString& source, const QString& list, const QStringList& lines);
    // Called before every command; error 91 when the suite is not started.
    virtual void BeforeAction();

    // Opens a Finance year file: the path given, or (path left out, Empty or "") one the user chooses;
    // cancelling the choice changes nothing. The open year is closed first; a file that does not open
    // leaves no year open and is reported in a message box ("Tarvel Suite 5"). Unless noRecentFiles is
    // True, the file goes first into the recent files. The engine's DatabaseName is the file's full path.
    virtual void DatabaseOpen(const value::Variant& path = value::Variant::missing(),
        const value::Variant& noRecentFiles = value::Variant::missing());
    // Asks for the client, the first business year and the file, creates it and opens it. Cancelling
    // leaves no year open; a failure is reported in a message box.
    virtual void DatabaseNew();
    virtual void DatabaseClose();
    // The database the settings of the suite folder (SuiteFolderSettings) name for the module
    // ("Reporting", "Remitex") as a full path; "" when they name none or there is no suite folder.
    virtual QString ModuleDatabase(const QString& module) const;

    virtual std::shared_ptr<TemplateStore> Templates() const;
    virtual std::shared_ptr<suite::PrintSettings> PrintSettings() const;
    virtual std::shared_ptr<OptionStore> Options() const;
    // Null once a caller set it to null (the launcher keeps a list of its own).
    virtual std::shared_ptr<suite::RecentFiles> RecentFiles() const { return m_recentFiles; }
    virtual void setRecentFiles(std::shared_ptr<suite::RecentFiles> recentFiles);

    // Dialogs, choosers and editors.
    virtual std::shared_ptr<suite::BookingEditor> BookingEditor();
    virtual std::shared_ptr<suite::AccountEditor> AccountEditor();
    // A new booking in the booking editor; the argument (beside the spreadsheet) changes nothing here.
    virtual void EntryEditorShow(const value::Variant& beside = value::Variant::missing());
    virtual std::shared_ptr<suite::JournalChooser> JournalChooser();
    virtual std::shared_ptr<suite::DefinitiveJournalChooser> DefinitiveJournalChooser();
    virtual std::shared_ptr<suite::EntrySearchDialog> EntrySearchDialog();
    virtual std::shared_ptr<suite::EntryClipboard> EntryClipboard();
    virtual std::shared_ptr<suite::BalanceEvolutionDialog> BalanceEvolutionDialog();
    virtual std::shared_ptr<suite::VatDialog> VatDialog();
    // The dialogs of the account-tree reports.
    virtual std::shared_ptr<suite::SumDialog> SumDialog();
    virtual std::shared_ptr<suite::ResultDialog> ResultDialog();
    virtual std::shared_ptr<suite::CoverageDialog> CoverageDialog();
    virtual std::shared_ptr<suite::AccountChooser> AccountChooser();
    virtual std::shared_ptr<suite::AccountCatalogDialog> AccountCatalogDialog();
    virtual std::shared_ptr<suite::AccountsAnalyzeDialog> AccountsAnalyzeDialog();
    virtual std::shared_ptr<suite::AccountRangeDialog> AccountRangeDialog();

    // The editors and year-end steps of the open year; each returns when it is done or cancelled.
    virtual void OpenBalancesEdit();
    virtual void JournalsEdit();
    virtual void PeriodsEdit();
    virtual void TaxesEdit();
    virtual void ForeignCurrenciesEdit();
    virtual void ForeignCurrenciesAdjust();
    virtual void ClotureExecute();
    virtual void ClotureDoDefinitive();

    // The suite's version.
    virtual QString Version() const;
    // The logo of the launcher window was double-clicked: tells the suite's name and version.
    virtual void LogoDblClick();
    // The spreadsheet settings of the suite (the same object every time).
    virtual std::shared_ptr<suite::ExcelSettings> ExcelSettings() const;
    // Database maintenance of the open Finance year (error 91 without one). Properties: the client's
    // name and address in a form, written in one transaction when confirmed. Verify: the file's check,
    // told in a message box; its ten optional arguments change nothing here. Compact: the year is closed,
    // its file rebuilt and opened again (without entering the recent files); -1 when that succeeded, 0
    // after a failure was told (the year may then be closed).
    virtual void DatabasePropertiesEdit();
    virtual void DatabaseVerify(const value::Variant& a1 = value::Variant::missing(),
                                const value::Variant& a2 = value::Variant::missing(),
                                const value::Variant& a3 = value::Variant::missing(),
                                const value::Variant& a4 = value::Variant::missing(),
                                const value::Variant& a5 = value::Variant::missing(),
                                const value::Variant& a6 = value::Variant::missing(),
                                const value::Variant& a7 = value::Variant::missing(),
                                const value::Variant& a8 = value::Variant::missing(),
                                const value::Variant& a9 = value::Variant::missing(),
                                const value::Variant& a10 = value::Variant::missing());
    virtual int DatabaseCompact();

    const TraceLog& traceLog() const { return *m_trace; }

private:
    AddInServiceEntry m_addInServiceEntry;
    void requireStarted() const;
    template <typename T> std::shared_ptr<T> dialog(std::shared_ptr<T>& slot);

    bool m_started = false;
    std::shared_ptr<SettingsStorage> m_settings;
    QString m_dataFolder;
    std::unique_ptr<TraceLog> m_trace;
    std::shared_ptr<TemplateStore> m_templates;
    std::shared_ptr<suite::PrintSettings> m_printSettings;
    std::shared_ptr<OptionStore> m_options;
    std::shared_ptr<suite::RecentFiles> m_recentFiles;
    std::shared_ptr<suite::ExcelSettings> m_excelSettings;
    std::shared_ptr<xl::Application> m_excelApp;
    std::shared_ptr<suite::FinanceEngine> m_engine;
    std::shared_ptr<suite::BookingEditor> m_bookingEditor;
    std::shared_ptr<suite::AccountEditor> m_accountEditor;
    std::shared_ptr<suite::JournalChooser> m_journalChooser;
    std::shared_ptr<suite::DefinitiveJournalChooser> m_definitiveJournalChooser;
    std::shared_ptr<suite::EntrySearchDialog> m_entrySearchDialog;
    std::shared_ptr<suite::EntryClipboard> m_entryClipboard;
    std::shared_ptr<suite::BalanceEvolutionDialog> m_balanceEvolutionDialog;
    std::shared_ptr<suite::VatDialog> m_vatDialog;
    std::shared_ptr<suite::SumDialog> m_sumDialog;
    std::shared_ptr<suite::ResultDialog> m_resultDialog;
    std::shared_ptr<suite::CoverageDialog> m_coverageDialog;
    std::shared_ptr<suite::AccountChooser> m_accountChooser;
    std::shared_ptr<suite::AccountCatalogDialog> m_accountCatalogDialog;
    std::shared_ptr<suite::AccountsAnalyzeDialog> m_accountsAnalyzeDialog;
    std::shared_ptr<suite::AccountRangeDialog> m_accountRangeDialog;
};

} // namespace suite
