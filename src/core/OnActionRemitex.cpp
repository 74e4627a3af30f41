// The payment-import commands (see OnAction.h): each hands over to its procedure of modRemitex after
// the command's guard.

#include "core/OnAction.h"

#include "views/payments/modRemitex.h"

namespace core {

void OnAction::bindRemitexCommands()
{
    const std::pair<const char*, void (*)()> procedures[] = {
        {"X_Import", &views::RunImport},
        {"X_Analyze", &views::RunAnalyze},
        {"X_Transfer", &views::RunTransfer},
        {"X_Book", &views::RunBook},
        {"X_EditImportData", &views::OpenImportDataEditor},
        {"X_EditSender", &views::OpenSenderEditor},
        {"X_EditReceiver", &views::OpenReceiverEditor},
        {"X_EditReceiverDefault", &views::OpenReceiverDefaultEditor},
        {"X_ViewSender", &views::ShowSenders},
        {"X_ViewReceiver", &views::ShowReceivers},
        {"X_ViewImportData", &views::ShowImportJournal},
        {"X_ViewPayData", &views::ShowEntryJournal},
        {"X_ViewBookedData", &views::ShowBookingJournals},
        {"X_BookingText", &views::OpenBookingTextEditor},
    };
    for (const auto& [name, procedure] : procedures)
        bind(QString::fromLatin1(name), procedure);
    // Time tracking has no sheets of its own: its main command shows the launcher window.
    bind(QStringLiteral("T_Main"), [this] { M_Main(); });
}

} // namespace core
