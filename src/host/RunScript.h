#pragma once
// A script of the headless host (docs/run-scripts.md): the Finance database and the module databases
// to open, the steps in
// order (a command by name, or a double-click, right-click or activation of a sheet), and for the
// start and for each step the answers of the suite's dialogs and the add-in's forms, of message
// boxes and of folder choosers that the step will ask.

#include "ui/MessageBox.h"
#include "ui/ScriptedAnswer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace host {

// The answers one part of a run is given.
struct ScriptAnswers {
    QList<std::pair<QString, ui::ScriptedAnswer>> dialogs; // by the name of the dialog or form, in order
    QList<ui::Answer> messageBoxes;
    QStringList folders; // "" cancels
};

struct ScriptStep {
    enum class Kind { Command, DoubleClick, RightClick, Activate };

    Kind kind = Kind::Command;
    QString command;
    // Where a sheet step acts: workbook "" is the active one; cell only for clicks.
    QString workbook;
    QString sheet;
    QString cell;
    QString choose; // right-click: the popup item's key to choose; "" chooses nothing
    ScriptAnswers answers;

    // "F_ViewSum", "Doppelklick Journal!E7", "Rechtsklick Journal!E7", "Aktivieren Journal".
    QString label() const;
};

struct RunScript {
    static constexpr qsizetype MaxBytes = 4 * 1024 * 1024;

    QString database; // a name in the suite folder or a path
    // The module databases opened at the start: module ("Reporting", "Remitex") and a file name in
    // the suite folder or a path, ordered by module name.
    QList<std::pair<QString, QString>> modules;
    QString out; // as written; "" when the script names no folder
    ScriptAnswers startAnswers; // for the start and the hand-over
    QList<ScriptStep> steps;
    QStringList warnings; // for the log: date ranges whose start lies after their end

    // Error 5 naming the place of the fault when the text is no script: "Schritt 2: ...", for text
    // that is no JSON or names an entry twice its line and column ("Zeile 3, Spalte 7: ..."); also
    // when "database" is missing.
    static RunScript parse(const QByteArray& json);
    // Error 53 when the file is missing, 75 when it is no regular file or larger than MaxBytes,
    // 70 when it cannot be read, else as parse.
    static RunScript load(const QString& fileName);
};

// The text with control characters written as "\xHH", for a terminal or a one-line log entry.
QString printable(const QString& text);

} // namespace host
