/*
 * Builds one widget per form field and keeps widgets and DialogForm in step. Each editor's user
 * edits go to the form as answers, and the form's observer calls show to redraw a field, or the
 * tabs for an empty name, from the form's values. A Row pairs a field name with its label, its
 * outer line widget, its editor and, for optional dates and amounts, a present box. Errors from
 * form calls become message boxes through guarded. An event filter on the editors tracks the
 * focused field, drops keys that a field's filter rejects, and validates a field when the focus
 * leaves it, pulling the focus back when validation fails. apply enters the enabled, shown editors
 * once more before the dialog accepts.
 */
#include "ui/QtFormWidget.h"

#include "platform/Clock.h"
#include "ui/DateLineEdit.h"
#include "ui/DialogForm.h"
#include "ui/MessageBox.h"
#include "ui/QtSearchEdit.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

bool hasPresentBox(const FormField& field)
{
    // Only optional Date and Amount fields get a check box saying whether a value is present.
    return field.optional && (field.kind == FieldKind::Date || field.kind == FieldKind::Amount);
}

// What the editor holds, as an answer to its field; invalid for an empty optional number.
QVariant editorAnswer(const FormField& field, QWidget* editor)
{
    // An optional integer's spin box starts at -1, shown blank through its special value text, so
    // -1 means no answer: -1 gives an invalid QVariant and 0 gives 0.
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return field.optional && spin->value() < 0 ? QVariant() : QVariant(spin->value());
    if (auto* real = qobject_cast<QDoubleSpinBox*>(editor))
        return real->value();
    if (auto* check = qobject_cast<QCheckBox*>(editor))
        return check->isChecked();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    // Combo boxes, option groups, list widgets and buttons answer nothing here; their choices
    // reach the form by other paths.
    return QVariant();
}

// The index of the choice a Choice's editor shows picked (its combo box entry or option button);
// -1 for none.
int choiceIndex(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentIndex();
    // Option buttons carry their choice index as id, and checkedId is -1 when none is checked.
    const auto* buttons = editor->findChild<QButtonGroup*>();
    return buttons ? buttons->checkedId() : -1;
}

// An entry the field cannot take, in the dialog's words ("Von: '31.2' ist kein gültiges Datum");
// "" when it takes it, or when the field's own conversion is to say it.
QString entryProblem(const FormField& field, const QVariant& answer)
{
    const QString typed = answer.toString().trimmed();
    // Only typed text is checked: an empty entry, or a non-string answer such as a spin box's,
    // raises no problem.
    if (answer.typeId() != QMetaType::QString || typed.isEmpty())
        return QString();
    if (field.kind == FieldKind::Date && !value::parseDate(typed))
        return QStringLiteral("%1: '%2' ist kein gültiges Datum").arg(field.label, typed);
    if (field.kind == FieldKind::Amount) {
        try {
            // The amount conversion is tried only to see whether it throws. A TypeMismatch becomes
            // the dialog's own message; any other Error leaves the text to the later answer call
            // to report.
            DialogForm::amount(answer, field.label);
        } catch (const value::Error& e) {
            if (e.number() == value::err::TypeMismatch)
                return QStringLiteral("%1: '%2' ist kein gültiger Betrag").arg(field.label, typed);
        }
    }
    return QString();
}

// Editors whose text is selected when the focus enters them by the keyboard or from code, so that
// typing replaces what they hold.
void selectOnEntry(QObject* editor, Qt::FocusReason reason)
{
    // A mouse click places the caret itself, and popups and the menu bar give the focus back, so
    // these keep the existing selection.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
        spin->selectAll();
}

// The list's rows follow the items: their texts, keys and ticks (items filled in later included).
void showItems(QListWidget& list, const QList<ListItem>& items)
{
    // Surplus rows are deleted from the end; existing rows are updated in place and missing ones
    // appended.
    while (list.count() > items.size())
        delete list.takeItem(list.count() - 1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QListWidgetItem* item = i < list.count() ? list.item(int(i)) : new QListWidgetItem(&list);
        // These setters emit itemChanged, which would tick the form; show calls this function
        // while the list's signals are blocked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setText(items[i].text);
        // The key stored under UserRole is what the itemChanged handler passes to tick.
        item->setData(Qt::UserRole, items[i].key);
        item->setCheckState(items[i].ticked ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

QtFormWidget::QtFormWidget(DialogForm& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    for (const FormField& field : form.fields())
        m_rows.push_back(makeRow(field));
    // A plain QFormLayout is used only when the form has neither pages nor frames; otherwise
    // placeOnPages arranges the rows.
    const bool framed = std::any_of(
        form.fields().begin(), form.fields().end(), [](const FormField& f) { return !f.group.isEmpty(); });
    if (form.pages().isEmpty() && !framed) {
        auto* layout = new QFormLayout(this);
        for (const Row& row : m_rows)
            row.label ? layout->addRow(row.label, row.line) : layout->addRow(row.line);
    } else {
        placeOnPages();
    }
    // Every row is drawn once from the form's current values before the observer is installed.
    for (const Row& row : m_rows)
        show(row);
    // Names are compared exactly here, unlike editor(), which ignores case.
    m_form.setObserver([this](const QString& name) {
        if (name.isEmpty())
            showTabs();
        for (const Row& row : m_rows)
            if (row.name == name)
                show(row);
    });
}

QtFormWidget::Row QtFormWidget::makeRow(const FormField& field)
{
    Row row;
    row.name = field.name;
    // A read-only field gets a word-wrapped label as its line and no editor; show fills in the
    // text.
    if (field.readOnly) {
        row.line = new QLabel(this);
        static_cast<QLabel*>(row.line)->setWordWrap(true);
        row.label = new QLabel(field.label, this);
        return row;
    }
    row.editor = makeEditor(field);
    row.line = row.editor;
    if (hasPresentBox(field)) {
        // The present box and the editor share a container that becomes the row's line, so hiding
        // or disabling the line covers both.
        row.line = new QWidget(this);
        auto* box = new QHBoxLayout(row.line);
        box->setContentsMargins(0, 0, 0, 0);
        row.present = new QCheckBox(row.line);
        row.editor->setParent(row.line);
        const QString name = field.name;
        connect(row.present, &QCheckBox::toggled, this, [this, name](bool on) {
            // The row is looked up again at toggle time, because the Row built here is a local
            // value still on its way into m_rows. Checking the box enters what the editor holds,
            // and unchecking enters no value.
            const Row* r = rowOf(editor(name));
            r->editor->setEnabled(on);
            enter(name, on ? editorAnswer(m_form.field(name), r->editor) : QVariant());
        });
        box->addWidget(row.present);
        box->addWidget(row.editor, 1);
    }
    // Check boxes, buttons and option-button groups show the caption themselves, so they get no
    // separate label.
    const bool ownCaption = field.kind == FieldKind::Boolean || field.kind == FieldKind::Button
        || (field.kind == FieldKind::Choice && field.optionButtons);
    if (!ownCaption) { // also when empty: the owner may name it later
        row.label = new QLabel(field.label, this);
        row.label->setBuddy(row.editor); // a label's mnemonic ("&Von") reaches its editor
    }
    // The filter watches the editor and also the inner widgets that take focus and keys, namely
    // radio buttons and a search editor's line and list; rowOf walks up the parents to map them
    // back to the row.
    row.editor->installEventFilter(this);
    for (QWidget* child : row.editor->findChildren<QRadioButton*>())
        child->installEventFilter(this);
    if (auto* search = qobject_cast<QtSearchEdit*>(row.editor)) {
        search->line()->installEventFilter(this);
        search->list()->installEventFilter(this);
    }
    return row;
}

QtFormWidget::~QtFormWidget()
{
    // Unhooks the observer so the form no longer calls into this widget once it is gone.
    m_form.setObserver({});
}

QWidget* QtFormWidget::makeEditor(const FormField& field)
{
    const QString name = field.name;
    switch (field.kind) {
    case FieldKind::Integer: {
        auto* box = new QSpinBox(this);
        // An optional integer starts at -1, its blank value, so it cannot hold other negative
        // numbers.
        box->setRange(field.optional ? -1 : -2147483647, 2147483647);
        if (field.optional)
            box->setSpecialValueText(QStringLiteral(" "));
        connect(box, &QSpinBox::valueChanged, this,
            [this, name, box] { enter(name, editorAnswer(m_form.field(name), box)); });
        return box;
    }
    case FieldKind::Number: {
        auto* box = new QDoubleSpinBox(this);
        box->setRange(-1e12, 1e12);
        box->setDecimals(4);
        // valueChanged fires on every step and keystroke, so each intermediate value is entered.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, name](double x) { enter(name, x); });
        return box;
    }
    case FieldKind::Boolean: {
        auto* box = new QCheckBox(field.label, this);
        if (field.optional) {
            // Three states, grey for Null; a click is the owner's when it takes one.
            box->setTristate(true);
            // clicked fires only for user clicks, not for setCheckState from show. Afterwards show
            // redraws the box from the form, so a click that the owner's handler did not turn into
            // a change returns the box to the form's value.
            connect(box, &QCheckBox::clicked, this, [this, name, box] {
                if (m_form.field(name).onClick)
                    guarded([&] { m_form.click(name); });
                else
                    enter(name, box->checkState() == Qt::PartiallyChecked ? QVariant() : QVariant(box->isChecked()));
                show(*rowOf(box));
            });
        } else {
            // Each toggle is entered; show blocks the editor's signals, so its own updates are not
            // entered.
            connect(box, &QCheckBox::toggled, this, [this, name](bool on) { enter(name, on); });
        }
        return box;
    }
    case FieldKind::Search: return makeSearch(field);
    case FieldKind::Date: {
        // Typed as text, entered when the line is left (or a day is picked).
        auto* edit = new DateLineEdit(this);
        // An error from unparsable text is swallowed here; apply checks the text again with
        // entryProblem before OK closes the dialog.
        const auto enterText = [this, name, edit] {
            try {
                m_form.answer(name, edit->text());
            } catch (const value::Error&) {
                // reported by apply()
            }
        };
        connect(edit, &QLineEdit::editingFinished, this, enterText);
        connect(edit, &DateLineEdit::datePicked, this, enterText);
        return edit;
    }
    case FieldKind::Choice: {
        if (field.optionButtons) {
            auto* group = new QGroupBox(field.label, this);
            auto* buttons = new QButtonGroup(group);
            auto* column = new QVBoxLayout(group);
            for (qsizetype i = 0; i < field.choices.size(); ++i) {
                // Each radio button's id is its choice index, which choose maps back to the choice
                // value.
                auto* option = new QRadioButton(field.choices[i].second, group);
                buttons->addButton(option, int(i));
                column->addWidget(option);
            }
            connect(buttons, &QButtonGroup::idClicked, this, [this, name](int id) { choose(name, id); });
            return group;
        }
        auto* box = new QComboBox(this);
        // Each entry stores its choice value as text in its item data, and show selects the entry
        // with findData on that text.
        for (const auto& [choice, label] : field.choices)
            box->addItem(label, value::CStr(choice));
        // activated fires only on user selection, not when show calls setCurrentIndex.
        connect(box, &QComboBox::activated, this, [this, name](int index) { choose(name, index); });
        return box;
    }
    case FieldKind::List: {
        auto* list = new QListWidget(this);
        connect(list, &QListWidget::itemChanged, this, [this, name](QListWidgetItem* item) {
            // The item's key and new tick go to the form, and an Error becomes a message box.
            guarded([&] { m_form.tick(name, item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked); });
        });
        return list;
    }
    case FieldKind::Button: {
        auto* button = new QPushButton(field.label, this);
        const bool accepts = field.accepts;
        connect(button, &QPushButton::clicked, this, [this, name, accepts] {
            // An accepting button asks for OK only when the owner's click handler ran without an
            // Error.
            if (guarded([&] { m_form.click(name); }) && accepts)
                emit acceptRequested();
        });
        return button;
    }
    case FieldKind::Amount: {
        auto* edit = new QLineEdit(this);
        // Amounts are entered only when editing finishes, so partly typed text is never converted.
        connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] {
            try {
                m_form.answer(name, edit->text());
            } catch (const value::Error&) {
                // reported by apply()
            }
        });
        return edit;
    }
    case FieldKind::Text: break;
    }
    // Text fields become a line edit that enters each user edit; textEdited does not fire for
    // setText from show.
    auto* edit = new QLineEdit(this);
    connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) { enter(name, text); });
    return edit;
}

void QtFormWidget::show(const Row& row)
{
    const FormField& field = m_form.field(row.name);
    const value::Variant& v = field.value;
    if (row.label) {
        row.label->setVisible(field.visible);
        row.label->setText(field.label);
    }
    row.line->setVisible(field.visible);
    if (!row.editor) {
        // A read-only row shows its value as text, or nothing when it has none.
        static_cast<QLabel*>(row.line)->setText(value::CStr(v.hasValue() ? v : value::Variant(QString())));
        return;
    }
    // With the editor's signals blocked, the updates below do not enter values back into the form;
    // the present box is blocked separately.
    const QSignalBlocker blockEditor(row.editor);
    row.line->setEnabled(field.enabled);
    row.editor->setToolTip(field.toolTip);
    showChoicesAndStates(row, field);
    if (row.present) {
        const QSignalBlocker blockPresent(row.present);
        row.present->setChecked(v.hasValue());
        row.editor->setEnabled(v.hasValue());
    }
    // Without a value an integer spin box shows -1, which is the blank value of an optional one,
    // and a real spin box shows 0.
    if (auto* spin = qobject_cast<QSpinBox*>(row.editor))
        spin->setValue(v.hasValue() ? value::CLng(v) : -1);
    else if (auto* real = qobject_cast<QDoubleSpinBox*>(row.editor))
        real->setValue(v.hasValue() ? value::CDbl(v) : 0.0);
    else if (auto* check = qobject_cast<QCheckBox*>(row.editor))
        check->setCheckState(!v.hasValue() && check->isTristate() ? Qt::PartiallyChecked
                : v.hasValue() && value::CBool(v)                 ? Qt::Checked
                                                                  : Qt::Unchecked);
    else if (auto* date = qobject_cast<DateLineEdit*>(row.editor))
        date->setDate((v.hasValue() ? v.dateValue() : platform::clock().now()).toQDate());
    else if (auto* combo = qobject_cast<QComboBox*>(row.editor))
        combo->setCurrentIndex(v.hasValue() ? combo->findData(value::CStr(v)) : -1);
    else if (auto* group = qobject_cast<QGroupBox*>(row.editor)) {
        auto* buttons = group->findChild<QButtonGroup*>();
        // An exclusive group cannot uncheck its checked button, so exclusivity is lifted while a
        // value that matches no choice unchecks them all.
        buttons->setExclusive(false);
        for (qsizetype i = 0; i < field.choices.size(); ++i)
            buttons->button(int(i))->setChecked(v.hasValue() && value::CStr(field.choices[i].first) == value::CStr(v));
        buttons->setExclusive(true);
    } else if (auto* search = qobject_cast<QtSearchEdit*>(row.editor)) {
        search->showField(field);
    } else if (auto* list = qobject_cast<QListWidget*>(row.editor)) {
        showItems(*list, field.items);
    } else if (auto* line = qobject_cast<QLineEdit*>(row.editor)) {
        // Amounts show in invariant form. The text is set only when it differs, so the line being
        // edited is not reset.
        const QString text = !v.hasValue()    ? QString()
            : field.kind == FieldKind::Amount ? v.currencyValue().toInvariantString()
                                              : value::CStr(v);
        if (line->text() != text)
            line->setText(text);
    }
}

void QtFormWidget::enter(const QString& name, const QVariant& answer)
{
    guarded([&] { m_form.answer(name, answer); });
}

void QtFormWidget::choose(const QString& name, int index)
{
    const FormField& field = m_form.field(name);
    // An index outside the choices, or a disabled choice, is ignored and changes nothing.
    if (index < 0 || index >= field.choices.size() || !DialogForm::choiceEnabled(field, index))
        return;
    const value::Variant choice = field.choices[index].first;
    guarded([&] { m_form.setValue(name, choice); });
}

bool QtFormWidget::guarded(const std::function<void()>& action)
{
    // Returns false after showing the Error as a critical message box; exceptions of other types
    // are not caught.
    try {
        action();
        return true;
    } catch (const value::Error& e) {
        MsgBox(e.description(), style::Critical, m_form.caption());
        return false;
    }
}

const QtFormWidget::Row* QtFormWidget::rowOf(const QObject* editor) const
{
    // Walks up from the object through its parents, so an inner widget maps to its editor's row.
    // Rows without an editor never match, and the result points into m_rows.
    for (const QObject* o = editor; o; o = o->parent())
        for (const Row& row : m_rows)
            if (row.editor && row.editor == o)
                return &row;
    return nullptr;
}

QWidget* QtFormWidget::editor(const QString& name) const
{
    // The comparison ignores case; the result is null for an unknown name and for a read-only row.
    for (const Row& row : m_rows)
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return row.editor;
    return nullptr;
}

QString QtFormWidget::apply()
{
    // Editors are entered in row order, stopping at the first problem, which is returned as the
    // message; an empty result means all were taken. Buttons, lists, search fields, disabled
    // fields and fields not shown are skipped.
    for (const Row& row : m_rows) {
        const FormField& field = m_form.field(row.name);
        if (!row.editor || !field.enabled || field.kind == FieldKind::Button || field.kind == FieldKind::List
            || field.kind == FieldKind::Search || !m_form.shown(field))
            continue;
        try {
            // An unchecked present box enters no value, whatever the editor holds.
            if (row.present && !row.present->isChecked()) {
                m_form.answer(row.name, QVariant());
            } else if (field.kind == FieldKind::Choice && choiceIndex(row.editor) >= 0) {
                choose(row.name, choiceIndex(row.editor));
            } else if (field.kind == FieldKind::Choice) {
                // A Choice showing no pick enters an empty string.
                m_form.answer(row.name, QString());
            } else {
                const QVariant answer = editorAnswer(field, row.editor);
                // entryProblem gives the dialog's own wording before the form's conversion is
                // tried.
                if (const QString problem = entryProblem(field, answer); !problem.isEmpty())
                    return problem;
                m_form.answer(row.name, answer);
            }
        } catch (const value::Error& e) {
            return QStringLiteral("%1: %2").arg(field.label, e.description());
        }
    }
    return QString();
}

bool QtFormWidget::validate(const Row& row)
{
    // m_validating stops re-entry: a message box from guarded, or the focus moves it causes, can
    // send another FocusOut while validation is still running.
    if (m_validating)
        return true;
    m_validating = true;
    const FormField& field = m_form.field(row.name);
    // Typed kinds are entered first so the validate handler sees the current text; their
    // conversion errors are left for apply to report.
    if (field.kind == FieldKind::Amount || field.kind == FieldKind::Text || field.kind == FieldKind::Date) {
        try {
            m_form.answer(row.name, editorAnswer(field, row.editor));
        } catch (const value::Error&) {
            // reported by apply()
        }
    }
    bool kept = false;
    // An Error from the handler counts as not kept.
    guarded([&] { kept = m_form.validate(row.name); });
    m_validating = false;
    return kept;
}

bool QtFormWidget::validateCurrent()
{
    // m_current names the field whose editor last took the focus; with no such row, OK goes ahead.
    const Row* row = rowOf(editor(m_current));
    if (!row || validate(*row))
        return true;
    row->editor->setFocus(Qt::OtherFocusReason);
    return false;
}

bool QtFormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const Row* row = rowOf(watched);
        // Only printable characters (code 32 and up) go to the field's key filter, and a return of
        // 0 swallows the key so the editor never sees it.
        if (row && !typed.isEmpty() && typed.at(0).unicode() >= 32) {
            const FormField& field = m_form.field(row->name);
            if (field.keyFilter && field.keyFilter(typed.at(0).unicode()) == 0)
                return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (const Row* row = rowOf(watched))
            m_current = row->name;
        // Selection happens for any watched widget, including those of a search editor.
        selectOnEntry(watched, static_cast<QFocusEvent*>(event)->reason());
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const Row* row = rowOf(watched);
        const QWidget* next = QApplication::focusWidget();
        // Losing the focus to a window switch, a popup, the menu bar or a child of the same editor
        // is not leaving the field, so it starts no validation.
        const bool leaves = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && reason != Qt::MenuBarFocusReason && !(row && next && row->editor->isAncestorOf(next));
        if (row && leaves && !m_validating && !validate(*row)) {
            QWidget* editor = row->editor;
            // The focus is taken back from a zero-delay timer so it runs after the current focus
            // change; with the editor as context, the call is dropped if the editor is deleted
            // first.
            QTimer::singleShot(0, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
        }
    }
    // Events pass on, except a key rejected by a field's filter.
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
