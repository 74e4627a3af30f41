#pragma once
// A form as plain data: its kind (the name scripts answer it by), caption and fields. A form's
// owner declares the fields with their handlers, hands the form to the current FormUi, and reads
// the answers back; a Qt window and a scripted answer both enter through the same members (the
// conversion and order of outside answers: DialogFormAnswers.cpp).
//
// Events as a window delivers them: a value set (by code or an entry) fires the field's onChange
// only when it changes; ticking a list item from code fires no item event, a user's tick does.

#include "ui/FormField.h"
#include "value/Error.h"

#include <QStringList>
#include <QVariantMap>
#include <cstdint>

class QWidget;

namespace ui {

class DialogForm {
public:
    DialogForm(QString kind, QString caption)
        : m_kind(std::move(kind))
        , m_caption(std::move(caption))
    {
    }

    const QString& kind() const { return m_kind; }
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // The captions of the accepting and the cancelling button ("&Ok", "Abbruch"); empty: the
    // window's own.
    void setButtonCaptions(const QString& ok, const QString& cancel)
    {
        m_okCaption = ok;
        m_cancelCaption = cancel;
    }
    const QString& okCaption() const { return m_okCaption; }
    const QString& cancelCaption() const { return m_cancelCaption; }
    QList<FormField>& fields() { return m_fields; }
    const QList<FormField>& fields() const { return m_fields; }

    // The tab strip: the captions of the tabs shown, in their order (none: the form has no tabs);
    // the first is selected when they change. Fields of other tabs are hidden.
    void setTabs(const QStringList& tabs);
    const QStringList& tabs() const { return m_tabs; }
    // Every tab caption any field names, in the order of the fields.
    QStringList pages() const;
    // Visible and on a tab shown (or above the tabs).
    bool shown(const FormField& field) const;

    // The returned reference holds until the next field is added.
    FormField& add(
        const QString& name, const QString& label, FieldKind kind, const value::Variant& value, bool optional = false);
    FormField& addList(const QString& name, const QString& label, const QList<ListItem>& items);
    FormField& addButton(
        const QString& name, const QString& label, std::function<void()> onClick, bool accepts = false);
    // The field of that name (letter case ignored), or null.
    FormField* find(const QString& name);
    const FormField* find(const QString& name) const;
    // The field of that name; error 5 for a name the form lacks.
    FormField& field(const QString& name);
    const FormField& field(const QString& name) const;
    // A Search field's rows from code (after a search), its current row and whether they show.
    void setRows(const QString& name, const QList<ListItem>& rows, int current, bool shown);
    // A user's choice of the current row (fires onCurrent when it changes), a row taken (onTake) and a
    // key pressed in the text (onKey; true when the focus moves to the rows).
    void setCurrent(const QString& name, int row);
    void take(const QString& name);
    bool key(const QString& name, int keyCode, int shift);
    // A Choice's choices or a field's label from code (a list filled anew); the value stays.
    void setChoices(const QString& name, const QList<std::pair<value::Variant, QString>>& choices);
    void setLabel(const QString& name, const QString& label);
    // An option of a Choice with option buttons enabled or not.
    void setChoiceEnabled(const QString& name, int index, bool enabled);
    static bool choiceEnabled(const FormField& field, int index);
    // The field's value; error 5 for a name the form lacks.
    const value::Variant& value(const QString& name) const;
    // Sets the value from code; a changed value fires onChange.
    void setValue(const QString& name, const value::Variant& value);
    void setEnabled(const QString& name, bool enabled) { setState(name, &FormField::enabled, enabled); }
    void setVisible(const QString& name, bool visible) { setState(name, &FormField::visible, visible); }
    // A List's items from code (a list filled anew): no item events.
    void setItems(const QString& name, const QList<ListItem>& items);
    // A List's item from code: no item event. Error 5 for a key the list lacks.
    void setTicked(const QString& name, const QString& key, bool ticked);
    bool ticked(const QString& name, const QString& key) const;
    QStringList tickedKeys(const QString& name) const;

    // Sets a field from an outside answer (a script or a window), converted to the field's kind:
    // texts, numbers, Booleans ("true", "ja", 1), dates ("2025-03-31", "31.03.2025"), amounts ("12.50")
    // and the value or text of a choice; an empty or null answer is Null for an optional field.
    // A List takes the keys to tick (a list, or a text "Key1,Key3"; the others are cleared) or an
    // object of keys and ticks (the others stay), each changed tick an item event of the user's;
    // a Button is clicked by a true answer; a Search takes a text typed, or an object of "text"
    // (typed), "row" (the index or the text of the row made current) and "keys" (pressed in turn:
    // "Down", "Up", "PgDn", "PgUp", "Enter", "Esc", "Ctrl+H"). True when that click confirms the form
    // (an accepting button). Error 5 for an unknown field or item, 13 for an answer not of the field's kind.
    bool answer(const QString& name, const QVariant& answer);
    // The fields an answer gives, in the order they are entered: the form's order, except that a
    // field comes after the fields its enteredAfter names (a cycle is entered in the form's order).
    QStringList entryOrder(const QVariantMap& values) const;
    // Whether the answer gives the field that value (converted as answer() would); false for a
    // field it does not give or cannot convert.
    bool answers(const QVariantMap& values, const QString& name, const value::Variant& value) const;
    // The answer's value for the field (its key's letter case ignored); invalid when it gives none.
    static QVariant answerFor(const QVariantMap& values, const QString& name);
    // A user's tick of a List item: fires onItemCheck when it changes.
    void tick(const QString& name, const QString& key, bool ticked);
    // A click on the Button: its onClick.
    void click(const QString& name);
    // The focus leaves the field: its validate handler; false when it keeps the focus.
    bool validate(const QString& name);

    // The values as plain data: texts, numbers, Booleans, ISO dates ("2025-03-31"), amounts as
    // invariant texts, Null as an invalid QVariant, a List as its keys with their ticks; Buttons
    // and the fields of tabs not shown have none.
    QVariantMap values() const;
    static QVariant toPlain(const value::Variant& v);

    // The checked conversions of outside answers, as answer() makes them; field names the field in
    // the error ("Beleg (BookingEditor.DocumentID)"). A whole number from a number or a text under the
    // current locale: Error 13 for anything else, a fraction included; 6 outside a Long's range.
    static std::int32_t wholeNumber(const QVariant& answer, const QString& field);
    // An amount from a number or an invariant text ("12.50"): Error 13 for anything else; 6 beyond
    // a Currency's range.
    static value::Currency amount(const QVariant& answer, const QString& field);
    // Error 6 naming the field and the answer.
    [[noreturn]] static void overflow(const QVariant& answer, const QString& field);
    // The field's value through one of the value layer's conversions (CLng, CInt, CDate, ...), for an
    // owner that reads a field into a narrower type: an overflow (6), a type mismatch (13) or a Null
    // (94) names the field and its value. Error 5 for a name the form lacks.
    template <typename Convert> auto converted(const QString& name, Convert convert) const
    {
        const value::Variant& v = value(name);
        try {
            return convert(v);
        } catch (const value::Error& e) {
            conversionFailed(e, name);
        }
    }
    // The error of a failed conversion of the field's value, naming the field; other errors unchanged.
    [[noreturn]] void conversionFailed(const value::Error& error, const QString& name) const;

    // The window that shows the form follows it: called with a field's name whenever its value,
    // ticks or state changed. One observer at a time; an empty function ends it.
    void setObserver(std::function<void(const QString&)> observer) { m_observer = std::move(observer); }
    // A hand-made window part for a richer form: the Qt face shows it in place of the widgets it
    // would build from the fields. It enters what the user does through the members above.
    using WidgetFactory = std::function<QWidget*(DialogForm&, QWidget* parent)>;
    void setWidgetFactory(WidgetFactory factory) { m_widgetFactory = std::move(factory); }
    const WidgetFactory& widgetFactory() const { return m_widgetFactory; }

private:
    void setState(const QString& name, bool FormField::*state, bool on);
    const ListItem& item(const FormField& field, const QString& key) const;
    void changed(const QString& name);

    QString m_kind;
    QString m_caption;
    QString m_okCaption;
    QString m_cancelCaption;
    QList<FormField> m_fields;
    QStringList m_tabs;
    std::function<void(const QString&)> m_observer;
    WidgetFactory m_widgetFactory;
};

} // namespace ui
