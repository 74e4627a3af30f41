#pragma once
// The widgets of a form's fields: one row per field (label and editor by the field's kind), read
// back into the form on request. An optional date has a check box that leaves it empty.

#include <QWidget>
#include <vector>

class QCheckBox;
class QFormLayout;

namespace suite {

class DialogForm;

class QtFormWidget : public QWidget {
    Q_OBJECT
public:
    QtFormWidget(const DialogForm& form, QWidget* parent = nullptr);

    // Puts the editors' values into the form; "" when they fit, else the German reason.
    QString applyTo(DialogForm& form) const;
    // The editor of a field, for tests.
    QWidget* editor(const QString& name) const;

private:
    struct Row {
        QString name;
        QWidget* editor = nullptr;
        QCheckBox* present = nullptr; // optional dates and amounts
    };
    std::vector<Row> m_rows;
};

} // namespace suite
