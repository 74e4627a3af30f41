// The payment-import commands: each hands over to its procedure of modRemitex after
// the command's guard.

#include "views/payments/RemitexCommands.h"

#include "core/OnAction.h"

#include "views/payments/modRemitex.h"

#include <QString>
#include <utility>

namespace views {

void BindRemitexCommands(core::OnAction& commands)
{
    const std::pair<const char*, void (*)()> procedures[] = {
        {"X_Import", &RunImport},
        {"X_Analyze", &RunAnalyze},
        {"X_Transfer", &RunTransfer},
        {"X_Book", &RunBook},
        {"X_EditImportData", &OpenImportDataEditor},
        {"X_EditSender", &OpenSenderEditor},
        {"X_EditReceiver", &OpenReceiverEditor},
        {"X_EditReceiverDefault", &OpenReceiverDefaultEditor},
        {"X_ViewSender", &ShowSenders},
        {"X_ViewReceiver", &ShowReceivers},
        {"X_ViewImportData", &ShowImportJournal},
        {"X_ViewPayData", &ShowEntryJournal},
        {"X_ViewBookedData", &ShowBookingJournals},
        {"X_BookingText", &OpenBookingTextEditor},
    };
    for (const auto& [name, procedure] : procedures)
        commands.bind(QString::fromLatin1(name), procedure);
    // Time tracking has no sheets of its own: its main command shows the launcher window.
    commands.bind(QStringLiteral("T_Main"), [&commands] { commands.Invoke(QStringLiteral("M_Main")); });
}

} // namespace views
