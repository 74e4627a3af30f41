// The Finance commands that start with a dialog of the selection side: the journal chooser, which
// also leads to the entry search, and the batch statements of a code range or of the accounts marked
// for deletion.

#include "selection/SelectionCommands.h"

#include "core/Globals.h"
#include "core/OnAction.h"
#include "selection/BatchLaunchers.h"
#include "selection/MultiSelectLauncher.h"
#include "suite/dialogs/AccountRangeDialog.h"
#include "suite/dialogs/JournalChooser.h"
#include "suite/interface/SuiteInterface.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/finance/JournalLaunchers.h"

namespace selection {

using namespace core;

namespace {

void F_ViewChooseJournal()
{
    auto& chooser = value::Required(value::Required(goSuiteInterface).JournalChooser());
    chooser.Show();
    if (chooser.Canceled()) {
        const value::Variant exclude = chooser.JournalsToExclude();
        if (exclude.isString() && exclude.stringValue() == QLatin1String("***"))
            WriteMultiSelect();
        return;
    }
    views::WriteJournal({.JournalsToExclude = chooser.JournalsToExclude(),
        .DateBeg = chooser.DateFrom(),
        .DateEnd = chooser.DateTo(),
        .SortMode = chooser.SortMode(),
        .BookMode = chooser.BookMode(),
        .OwnersEntriesOnly = chooser.OwnersEntriesOnly()});
}

} // namespace

void BindSelectionCommands(OnAction& commands)
{
    commands.bind(QStringLiteral("F_ViewChooseJournal"), F_ViewChooseJournal);
    commands.bind(QStringLiteral("F_ViewAccountsRange"), [] {
        const auto dialog = value::Required(goSuiteInterface).AccountRangeDialog();
        value::Required(dialog).Show();
        if (!dialog->Canceled())
            WriteAccountsRange(value::CStr(dialog->CodeFrom()), value::CStr(dialog->CodeTo()), dialog->GeneralLedger());
    });
    commands.bind(QStringLiteral("F_CloturePrintDeleted"), [] { WriteAccountsToDelete(); });
}

} // namespace selection
