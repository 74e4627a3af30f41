/*
 * Builds one layout row per form field. Read-only fields become labels; the others get an editor
 * chosen by field kind. Each row records its field name, editor and optional presence box. applyTo
 * walks these rows, reads each editor by its widget type and hands the value to the form; the
 * first refusal stops reading and returns the field's label with the reason.
 */
#include "suite/qt/QtFormWidget.h"

#include "suite/dialogs/DialogForm.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace suite {

namespace {

QWidget* makeEditor(const FormField& field, QWidget* parent)
{
    const value::Variant& v = field.value;
    switch (field.kind) {
    case FieldKind::Integer: {
        auto* box = new QSpinBox(parent);
        // An optional integer may go down to -1, which the special value text shows blank and
        // applyTo reads back as no value; a required one allows nearly the full int range.
        box->setRange(field.optional ? -1 : -2147483647, 2147483647);
        if (field.optional)
            box->setSpecialValueText(QStringLiteral(" "));
        box->setValue(v.hasValue() ? value::CLng(v) : -1);
        return box;
    }
    case FieldKind::Number: {
        auto* box = new QDoubleSpinBox(parent);
        box->setRange(-1e12, 1e12);
        box->setDecimals(4);
        // Numbers range over ±1e12 with four decimals; a missing value starts at 0.
        box->setValue(v.hasValue() ? value::CDbl(v) : 0.0);
        return box;
    }
    case FieldKind::Boolean: {
        auto* box = new QCheckBox(parent);
        box->setChecked(v.hasValue() && value::CBool(v));
        return box;
    }
    case FieldKind::Date: {
        auto* edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        // A missing date starts at today; for an optional date the presence box is then unchecked,
        // so today is not read back.
        edit->setDate(v.hasValue() ? v.dateValue().toQDate() : QDate::currentDate());
        return edit;
    }
    case FieldKind::Choice: {
        auto* box = new QComboBox(parent);
        // Compares choice and value as strings. If several match, the last one stays selected;
        // with no match the first item stays current.
        for (const auto& [choice, label] : field.choices) {
            box->addItem(label);
            if (v.hasValue() && value::CStr(choice) == value::CStr(v))
                box->setCurrentIndex(box->count() - 1);
        }
        return box;
    }
    // Amounts and texts fall through to a line edit, with amounts shown in invariant form.
    case FieldKind::Amount:
    case FieldKind::Text: break;
    }
    auto* edit = new QLineEdit(parent);
    if (v.hasValue())
        edit->setText(field.kind == FieldKind::Amount ? v.currencyValue().toInvariantString() : value::CStr(v));
    return edit;
}

} // namespace

QtFormWidget::QtFormWidget(const DialogForm& form, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QFormLayout(this);
    for (const FormField& field : form.fields()) {
        Row row;
        row.name = field.name;
        if (field.readOnly) {
            // A read-only field keeps a row with no editor, so applyTo skips it.
            auto* label
                = new QLabel(value::CStr(field.value.hasValue() ? field.value : value::Variant(QString())), this);
            label->setWordWrap(true);
            layout->addRow(field.label, label);
            m_rows.push_back(row);
            continue;
        }
        row.editor = makeEditor(field, this);
        // Optional dates and amounts get a check box beside the editor; an unchecked box disables
        // the editor, and the field is read back as null.
        if (field.optional && (field.kind == FieldKind::Date || field.kind == FieldKind::Amount)) {
            auto* line = new QWidget(this);
            auto* box = new QHBoxLayout(line);
            box->setContentsMargins(0, 0, 0, 0);
            row.present = new QCheckBox(line);
            row.present->setChecked(field.value.hasValue());
            row.editor->setParent(line);
            row.editor->setEnabled(field.value.hasValue());
            connect(row.present, &QCheckBox::toggled, row.editor, &QWidget::setEnabled);
            box->addWidget(row.present);
            box->addWidget(row.editor, 1);
            layout->addRow(field.label, line);
        } else {
            layout->addRow(field.label, row.editor);
        }
        m_rows.push_back(row);
    }
}

QWidget* QtFormWidget::editor(const QString& name) const
{
    for (const Row& row : m_rows)
        if (row.name == name)
            return row.editor;
    return nullptr;
}

QString QtFormWidget::applyTo(DialogForm& form) const
{
    for (const Row& row : m_rows) {
        FormField* field = form.find(row.name);
        // Fields the form lacks, and read-only rows, are skipped.
        if (!field || !row.editor)
            continue;
        if (row.present && !row.present->isChecked()) {
            field->value = value::Variant::null();
            continue;
        }
        QVariant answer;
        // A negative spin value on an optional field reads as no value; an empty combo gives empty
        // text.
        if (auto* spin = qobject_cast<QSpinBox*>(row.editor))
            answer = field->optional && spin->value() < 0 ? QVariant() : QVariant(spin->value());
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(row.editor))
            answer = real->value();
        else if (auto* check = qobject_cast<QCheckBox*>(row.editor))
            answer = check->isChecked();
        else if (auto* date = qobject_cast<QDateEdit*>(row.editor))
            answer = date->date();
        else if (auto* combo = qobject_cast<QComboBox*>(row.editor))
            answer = combo->currentIndex() >= 0 ? combo->currentText() : QString();
        else if (auto* line = qobject_cast<QLineEdit*>(row.editor))
            answer = line->text();
        // The form converts the answer to the field's kind; its error stops reading and is
        // prefixed with the field's label.
        try {
            form.answer(row.name, answer);
        } catch (const value::Error& e) {
            return QStringLiteral("%1: %2").arg(field->label, e.description());
        }
    }
    return QString();
}

} // namespace suite
