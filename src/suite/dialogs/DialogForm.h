#pragma once
// A dialog of the suite as plain data: its kind (the name scripts answer it by), caption and
// fields. The dialog classes fill a form, hand it to the current SuiteUi, and read the answers back.

#include "suite/dialogs/FormField.h"

#include <QVariantMap>

namespace suite {

class DialogForm {
public:
    DialogForm(QString kind, QString caption)
        : m_kind(std::move(kind))
        , m_caption(std::move(caption))
    {
    }

    const QString& kind() const { return m_kind; }
    const QString& caption() const { return m_caption; }
    QList<FormField>& fields() { return m_fields; }
    const QList<FormField>& fields() const { return m_fields; }

    FormField& add(
        const QString& name, const QString& label, FieldKind kind, const value::Variant& value, bool optional = false);
    // The field of that name (letter case ignored), or null.
    FormField* find(const QString& name);
    const FormField* find(const QString& name) const;
    // The field's value; error 5 for a name the form lacks.
    const value::Variant& value(const QString& name) const;
    void setValue(const QString& name, const value::Variant& value);

    // Sets a field from an outside answer (a script or a window), converted to the field's kind:
    // texts, numbers, Booleans ("true", "ja", 1), dates ("2025-03-31", "31.03.2025"), amounts ("12.50")
    // and the value or text of a choice; an empty or null answer is Null for an optional field.
    // Error 5 for an unknown field name, 13 for an answer that is not of the field's kind.
    void answer(const QString& name, const QVariant& answer);
    // The values as plain data: texts, numbers, Booleans, ISO dates ("2025-03-31"), amounts as
    // invariant texts, Null as an invalid QVariant.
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

private:
    QString m_kind;
    QString m_caption;
    QList<FormField> m_fields;
};

} // namespace suite
