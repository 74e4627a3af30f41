#pragma once
// What the extras window and the older launcher window's extras tab share: the version box and the
// commands of their buttons.

class QObject;
class QPlainTextEdit;
class QWidget;

namespace launcher {

// The read-only version list with a vertical scroll bar; its double-clicks go to the filter.
QPlainTextEdit* VersionsBox(QWidget* parent, QObject* doubleClickFilter);
// "Updates": the update checker without parameters.
void UpdaterRun();
// "Tarifrechner": the Reporting module's fee calculator.
void CalculatorRun();
// "Optionen": the options dialog, modal, owned by the window.
void OptionsRun(QWidget* owner);

} // namespace launcher
