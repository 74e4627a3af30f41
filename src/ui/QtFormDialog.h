#pragma once
// The window of a form: the widgets built from its fields (or the form's hand-made widget) above OK
// and Cancel. OK enters what is typed, runs the validate handler of the field that had the focus, and
// closes only when both pass; a field that keeps the focus keeps the window open. The two buttons
// take no focus, so that pressing them leaves the focus where the user typed. Cancel (also Esc and
// the close box) closes without checks. The window opens as wide as its fields need with all of them
// shown, and keeps that width while the form shows and hides fields.

#include <QDialog>

class QPushButton;

namespace ui {

class DialogForm;
class QtFormWidget;

class QtFormDialog : public QDialog {
    Q_OBJECT
public:
    // The form must outlive the window.
    explicit QtFormDialog(DialogForm& form, QWidget* parent = nullptr);

    void accept() override;
    // Null when the form brings its own widget.
    QtFormWidget* fields() const { return m_fields; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens the window as wide as it is with every hidden field shown.
    void holdWidestWidth();

    DialogForm& m_form;
    QtFormWidget* m_fields = nullptr;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_widthHeld = false;
};

} // namespace ui
