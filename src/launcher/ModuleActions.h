#pragma once
// The module database actions: the codes the action dialogs leave for the older launcher window,
// which buttons each dialog has and enables, what the details dialog shows for each module, and
// the texts of the multi-user refusal and of a module that needs an open Finance database.

#include <QString>

namespace launcher {

// The action dialogs' public Action. No dialog leaves 4.
enum DatabaseAction : int {
    ActionNone = 0,
    ActionOpen = 1,
    ActionClose = 2,
    ActionNew = 3,
    ActionProperties = 5, // Finance only
    ActionVerify = 6,
    ActionCompact = 7,
    ActionConvert = 8, // Reporting only
};

enum class DatabaseModule { Finance, Reporting, Vavurazediz, Remitex, Salary };

// One action dialog of the family: its caption and the buttons it has beyond open, close, new,
// verify and compact.
struct ActionDialogKind {
    QString caption;
    bool hasProperties = false;
    bool hasConvert = false;
    bool hasUsers = false;
    // Verify and compact are refused while other users have the database open.
    bool checksUsers = false;
};
ActionDialogKind ActionDialogKindOf(DatabaseModule module);

// The enabled state of a dialog's buttons, set once when it loads; a button the dialog lacks reads
// False. databaseOpen: the state of the module whose database the dialog follows (Salary: the
// Reporting database; Vavurazediz: never open).
struct ActionButtons {
    bool open = false;
    bool close = false;
    bool create = false;
    bool properties = false;
    bool verify = false;
    bool compact = false;
    bool convert = false;
    bool users = false;
    friend bool operator==(const ActionButtons&, const ActionButtons&) = default;
};
ActionButtons ActionButtonsEnabled(DatabaseModule module, bool databaseOpen);

// The details dialog's module choice (its option buttons 0 to 2) and what it shows for it.
enum class DetailsChoice { Finance = 0, Reporting = 1, Remitex = 2 };
struct DetailsState {
    bool actions = false; // frame "Aktionen" in front
    bool properties = false; // frame "Eigenschaften" in front (in the same place)
    bool service = false; // frame "Wartungsarbeiten"
    bool users = false; // "Benutzer" and its label
    bool open = false;
    bool close = false;
    bool create = false;
    friend bool operator==(const DetailsState&, const DetailsState&) = default;
};
// databaseOpen: the chosen module's DatabaseName is not empty (Finance: always open here).
DetailsState DetailsStateFor(DetailsChoice choice, bool databaseOpen);
// "Finance", "Reporting", "Remitex".
QString DetailsChoiceCaption(DetailsChoice choice);

// The question when verifying or compacting meets other users: the quoted title, then
// " ist nicht möglich, da die Datenbank auch durch", CRLF, " andere Benutzer geöffnet ist. Möchten Sie
// sie sehen?".
QString SingleUserQuestion(const QString& title);
// "Die Reporting Datenbank kann nur bearbeitet werden," CRLF "wenn eine Finance Datenbank geöffnet
// ist!" (Reporting, Remitex, Vavurazediz; "" for the others).
QString FinanceRequiredMessage(DatabaseModule module);

} // namespace launcher
