#pragma once
// One field of a form: its answer key, German label, kind, current value and the handlers a form
// binds to it. The handlers see the form's events as a window delivers them (see DialogForm).

#include "value/Variant.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <utility>

namespace ui {

// Boolean is a check box; Choice picks one of its choices (a combo box, or option buttons when
// the field asks for them); List is a list of items with check boxes; Button is a command button;
// Search is a text whose every change lets the form's owner list rows below it (a type-ahead list:
// the rows are the items, without ticks), one of which is current and is taken when the focus
// leaves the field.
enum class FieldKind { Text, Integer, Number, Boolean, Date, Amount, Choice, List, Button, Search };

// One item of a List field: its key ("Key3"), German text and tick.
struct ListItem {
    QString key;
    QString text;
    bool ticked = false;
};

struct FormField {
    QString name; // the key the form's caller and the scripts use ("DateFrom")
    QString label; // German, for the window
    FieldKind kind = FieldKind::Text;
    value::Variant value; // Text: String; Integer: Long; Number: Double; Boolean: Boolean; Date: Date;
                          // Amount: Currency;
                          // Choice: one of the choices' values; Null where optional;
                          // List and Button: Empty (the items hold the ticks)
    bool optional = false; // may be left empty (Null)
    // Integer: a whole number beyond a Long's range is taken as a Double (up to 2^53), for the owner's
    // check to refuse in its own words; otherwise such an answer is Error 6.
    bool wholeBeyondLong = false;
    bool readOnly = false; // shown, not asked
    bool enabled = true; // a disabled or hidden field takes no entry
    bool visible = true;
    bool optionButtons = false; // Choice: shown as option buttons rather than a combo box
    bool accepts = false; // Button: clicking it confirms the form, as OK does
    QList<std::pair<value::Variant, QString>> choices; // value and German text
    QList<ListItem> items; // List; Search: the rows listed
    QStringList choiceTips; // Choice with option buttons: a tool tip per option ("" for none)
    QList<bool> choiceEnabled; // Choice with option buttons: per option; missing entries are enabled
    QString toolTip;
    // Where the field stands: on the tab of that caption (empty: above the tabs), in the frame of
    // that caption (empty: none), side by side with the following fields of the same row (empty:
    // a row of its own). A field on a tab that the form does not show takes no entry.
    QString page;
    QString group;
    QString row;
    // Frames of the same band stand side by side (the band of a frame is that of its first field).
    QString band;
    // Entry order of an outside answer: the fields this one is entered after, when the answer gives
    // them too (an entry that needs another's first); given the whole answer, so the order may
    // depend on what it enters.
    std::function<QStringList(const QVariantMap& answer)> enteredAfter;
    int current = -1; // Search: the current row; -1 for none
    bool rowsShown = false; // Search: the rows are shown below the text

    // Entered by the user or set from code with a new value (not run when the value stays).
    std::function<void()> onChange;
    // A List item ticked or cleared by the user (not when code ticks it).
    std::function<void(const ListItem&)> onItemCheck;
    // A Button clicked.
    std::function<void()> onClick;
    // Text: a typed character's code through the filter before it enters the text; 0 drops it (the
    // filter may beep). Scripts enter whole texts and pass no filter.
    std::function<int(int keyCode)> keyFilter;
    // The focus leaves the field after an entry; setting cancel keeps the focus in it. The handler
    // may correct the value (through the form) before it answers.
    std::function<void(bool& cancel)> validate;
    // Search: the user made a row current, took one (Enter, double-click), or pressed a key in the
    // text (key code and shift state as a window reports them: 40 Down, 13 Enter, 27 Esc, 72 with
    // shift 2 Ctrl+H); onKey answers true when the focus should move to the rows.
    std::function<void(int row)> onCurrent;
    std::function<void()> onTake;
    std::function<bool(int keyCode, int shift)> onKey;
};

// The value a new, not optional field of the kind starts with: "", 0, False, 0.00; Null for dates.
value::Variant blankValue(FieldKind kind);

} // namespace ui
