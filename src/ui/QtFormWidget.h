#pragma once
// The widgets of a form's fields: one row per field (label and editor by the field's kind), bound to
// the form while the widget lives. What the user does is entered at once (texts as typed, amounts
// when the line is left): check boxes, choices, list ticks and buttons fire the field's handlers as
// a user's action; what code changes in the form shows in the widgets without firing anything. When
// the focus leaves an editor, the field's validate handler runs; a cancel puts the focus back. A date
// is typed as text (DateLineEdit) and entered when its line is left.
// An error raised by a handler is shown in a message box. An optional date or amount has a check
// box that leaves it empty.

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace ui {

class DialogForm;
struct FormField;

class QtFormWidget : public QWidget {
    Q_OBJECT
public:
    // The form must outlive the widget.
    explicit QtFormWidget(DialogForm& form, QWidget* parent = nullptr);
    ~QtFormWidget() override;

    // Enters the editors' values that are not entered yet (amounts being typed); "" when they fit,
    // else the German reason.
    QString apply();
    // Runs the validate handler of the field whose editor had the focus last; false when it keeps the
    // focus (the editor gets it back).
    bool validateCurrent();
    // The editor of a field (for a Boolean its check box, for a Choice with option buttons their
    // group box, for a Search its QtSearchEdit), for tests.
    QWidget* editor(const QString& name) const;
    // The tab strip; null for a form without tabs.
    QTabWidget* tabs() const { return m_tabs; }

signals:
    // A button that confirms the form was clicked.
    void acceptRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString name;
        QLabel* label = nullptr;
        QWidget* editor = nullptr;
        QWidget* line = nullptr; // what the row shows right of the label
        QCheckBox* present = nullptr; // optional dates and amounts
    };

    Row makeRow(const FormField& field);
    QWidget* makeEditor(const FormField& field);
    QWidget* makeSearch(const FormField& field);
    // The rows in frames, or on a tab strip: the fields above the tabs first, then one page per tab;
    // frames as group boxes (those of one band side by side), the fields of one row side by side
    // (QtFormPages.cpp).
    void placeOnPages();
    // The tabs the form shows, in its order; the first selected.
    void showTabs();
    // A Choice's entries, its options' tool tips and states, as the field holds them.
    void showChoicesAndStates(const Row& row, const FormField& field);
    void show(const Row& row);
    void enter(const QString& name, const QVariant& answer);
    // The user's pick of a Choice's entry: that entry's value, taken by its place in the list (a
    // value may read like another entry's text); an option that takes no entry changes nothing.
    void choose(const QString& name, int index);
    // Runs what the user set off; an error of the form's handlers is shown in a box (it must not
    // cross Qt's event loop). False when one was raised.
    bool guarded(const std::function<void()>& action);
    bool validate(const Row& row);
    const Row* rowOf(const QObject* editor) const;

    DialogForm& m_form;
    std::vector<Row> m_rows;
    QTabWidget* m_tabs = nullptr;
    std::vector<std::pair<QString, QWidget*>> m_pages; // caption and page of every tab
    QString m_current; // the field whose editor had the focus last
    bool m_validating = false;
};

} // namespace ui
