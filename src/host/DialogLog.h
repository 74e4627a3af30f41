#pragma once
// How the run log shows one showing of a dialog or form: a line with its name, its caption, what it
// showed and how it ended, then one indented line per field the answer changed, with the value it
// showed and the value it held at the end (a field it did not show: the value alone). A field whose
// value is an object (a check list) is told key by key. Values are written as JSON, in the order of
// the field names, so that two runs write the same lines:
//
//   Dialog AccountChooser "Konto wählen": {"Accounts":"","Reverse":false,"StatementType":1} -> bestätigt
//     Accounts: "" -> "1020"
//     Reverse: false -> true

#include <QStringList>

namespace ui {
struct ScriptedCall;
}

namespace host {

QStringList dialogLogLines(const ui::ScriptedCall& call);

} // namespace host
