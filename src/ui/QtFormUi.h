#pragma once
// The FormUi of the GUI host: each form in a modal QtFormDialog.

#include "ui/FormUi.h"

class QWidget;

namespace ui {

class QtFormUi : public FormUi {
public:
    explicit QtFormUi(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }

    bool runForm(DialogForm& form) override;

private:
    QWidget* m_parent;
};

} // namespace ui
