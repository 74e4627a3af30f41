// SuiteInterface: its dialogs, choosers, editors and year-end steps.

#include "suite/interface/SuiteInterface.h"

#include "suite/dialogs/AccountCatalogDialog.h"
#include "suite/dialogs/AccountChooser.h"
#include "suite/dialogs/AccountRangeDialog.h"
#include "suite/dialogs/AccountsAnalyzeDialog.h"
#include "suite/dialogs/BalanceEvolutionDialog.h"
#include "suite/dialogs/DefinitiveJournalChooser.h"
#include "suite/dialogs/EntryClipboard.h"
#include "suite/dialogs/EntrySearchDialog.h"
#include "suite/dialogs/JournalChooser.h"
#include "suite/dialogs/CoverageDialog.h"
#include "suite/dialogs/ResultDialog.h"
#include "suite/dialogs/SumDialog.h"
#include "suite/dialogs/VatDialog.h"
#include "suite/editors/AccountEditor.h"
#include "suite/editors/BookingEditor.h"
#include "suite/editors/TableEditor.h"
#include "suite/editors/TableEditorDefinition.h"
#include "suite/editors/YearEnd.h"
#include "suite/engine/FinanceEngine.h"

namespace suite {

// Every dialog and editor accessor below goes through this. The start check runs on each call,
// even when the slot is already filled. The object is built from the engine only on first use, and
// later calls return that same instance, so its state carries over between uses.
template <typename T> std::shared_ptr<T> SuiteInterface::dialog(std::shared_ptr<T>& slot)
{
    requireStarted();
    if (!slot)
        slot = std::make_shared<T>(m_engine);
    return slot;
}

// The booking and account editors come from the same lazily filled slots as the dialogs, so one
// editor instance serves every caller.
std::shared_ptr<suite::BookingEditor> SuiteInterface::BookingEditor()
{
    return dialog(m_bookingEditor);
}

std::shared_ptr<suite::AccountEditor> SuiteInterface::AccountEditor()
{
    return dialog(m_accountEditor);
}

// The argument is not read. Each call starts a new booking in the one shared booking editor,
// creating that editor first if needed.
void SuiteInterface::EntryEditorShow(const value::Variant&)
{
    BookingEditor()->New();
}

std::shared_ptr<suite::JournalChooser> SuiteInterface::JournalChooser()
{
    return dialog(m_journalChooser);
}

std::shared_ptr<suite::DefinitiveJournalChooser> SuiteInterface::DefinitiveJournalChooser()
{
    return dialog(m_definitiveJournalChooser);
}

std::shared_ptr<suite::EntrySearchDialog> SuiteInterface::EntrySearchDialog()
{
    return dialog(m_entrySearchDialog);
}

// The entry clipboard is kept like the dialogs: one instance per interface, reused on every call.
std::shared_ptr<suite::EntryClipboard> SuiteInterface::EntryClipboard()
{
    return dialog(m_entryClipboard);
}

std::shared_ptr<suite::BalanceEvolutionDialog> SuiteInterface::BalanceEvolutionDialog()
{
    return dialog(m_balanceEvolutionDialog);
}

std::shared_ptr<suite::VatDialog> SuiteInterface::VatDialog()
{
    return dialog(m_vatDialog);
}

std::shared_ptr<suite::SumDialog> SuiteInterface::SumDialog()
{
    return dialog(m_sumDialog);
}

std::shared_ptr<suite::ResultDialog> SuiteInterface::ResultDialog()
{
    return dialog(m_resultDialog);
}

std::shared_ptr<suite::CoverageDialog> SuiteInterface::CoverageDialog()
{
    return dialog(m_coverageDialog);
}

std::shared_ptr<suite::AccountChooser> SuiteInterface::AccountChooser()
{
    return dialog(m_accountChooser);
}

std::shared_ptr<suite::AccountCatalogDialog> SuiteInterface::AccountCatalogDialog()
{
    return dialog(m_accountCatalogDialog);
}

std::shared_ptr<suite::AccountsAnalyzeDialog> SuiteInterface::AccountsAnalyzeDialog()
{
    return dialog(m_accountsAnalyzeDialog);
}

std::shared_ptr<suite::AccountRangeDialog> SuiteInterface::AccountRangeDialog()
{
    return dialog(m_accountRangeDialog);
}

// Each table edit below follows one pattern: check that the suite is started, then hand the
// engine's current year and a table definition to TableEditor::edit. They differ only in the
// definition passed.
void SuiteInterface::OpenBalancesEdit()
{
    requireStarted();
    TableEditor::edit(*m_engine->year(), tableEditors::openingBalances());
}

void SuiteInterface::JournalsEdit()
{
    requireStarted();
    TableEditor::edit(*m_engine->year(), tableEditors::journals());
}

void SuiteInterface::PeriodsEdit()
{
    requireStarted();
    TableEditor::edit(*m_engine->year(), tableEditors::periods());
}

void SuiteInterface::TaxesEdit()
{
    requireStarted();
    TableEditor::edit(*m_engine->year(), tableEditors::taxes());
}

void SuiteInterface::ForeignCurrenciesEdit()
{
    requireStarted();
    TableEditor::edit(*m_engine->year(), tableEditors::foreignCurrencies());
}

// Unlike ForeignCurrenciesEdit, this opens the currency rate table rather than the currency list,
// on the same year.
void SuiteInterface::ForeignCurrenciesAdjust()
{
    requireStarted();
    TableEditor::edit(*m_engine->year(), tableEditors::foreignCurrencyRates());
}

// The year-end steps receive the whole engine, not only the current year as the table editors do.
void SuiteInterface::ClotureExecute()
{
    requireStarted();
    YearEnd::execute(*m_engine);
}

void SuiteInterface::ClotureDoDefinitive()
{
    requireStarted();
    YearEnd::doDefinitive(*m_engine);
}

} // namespace suite
