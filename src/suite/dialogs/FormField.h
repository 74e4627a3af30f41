#pragma once
// One field of a suite dialog: its answer key, German label, kind and current value.

#include "value/Variant.h"

#include <QList>
#include <QString>
#include <utility>

namespace suite {

enum class FieldKind { Text, Integer, Number, Boolean, Date, Amount, Choice };

struct FormField {
    QString name; // the key the dialog's caller and the scripts use ("DateFrom")
    QString label; // German, for the window
    FieldKind kind = FieldKind::Text;
    value::Variant value; // Text: String; Integer: Long; Number: Double; Boolean: Boolean; Date: Date;
                          // Amount: Currency;
                          // Choice: one of the choices' values; Null where optional
    bool optional = false; // may be left empty (Null)
    bool readOnly = false; // shown, not asked
    QList<std::pair<value::Variant, QString>> choices; // value and German text
};

// The value a new, not optional field of the kind starts with: "", 0, False, 0.00; Null for dates.
value::Variant blankValue(FieldKind kind);

} // namespace suite
