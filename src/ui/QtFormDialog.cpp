#include "ui/QtFormDialog.h"

#include "ui/DialogForm.h"
#include "ui/MessageBox.h"
#include "ui/QtFormWidget.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace ui {

QtFormDialog::QtFormDialog(DialogForm& form, QWidget* parent)
    : QDialog(parent)
    , m_form(form)
{
    setWindowTitle(form.caption());
    QWidget* body = nullptr;
    if (form.widgetFactory()) {
        body = form.widgetFactory()(form, this);
    } else {
        m_fields = new QtFormWidget(form, this);
        connect(m_fields, &QtFormWidget::acceptRequested, this, &QtFormDialog::accept);
        body = m_fields;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    if (!form.okCaption().isEmpty())
        m_ok->setText(form.okCaption());
    if (!form.cancelCaption().isEmpty())
        m_cancel->setText(form.cancelCaption());
    m_ok->setFocusPolicy(Qt::NoFocus);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    connect(buttons, &QDialogButtonBox::accepted, this, &QtFormDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body);
    layout->addWidget(buttons);
}

void QtFormDialog::showEvent(QShowEvent* event)
{
    if (!m_widthHeld) {
        m_widthHeld = true;
        holdWidestWidth();
    }
    QDialog::showEvent(event);
}

void QtFormDialog::holdWidestWidth()
{
    // Hidden widgets that keep their room count in the layouts as if shown.
    const auto retain = [this](const QList<QWidget*>& widgets, bool on) {
        for (QWidget* widget : widgets) {
            QSizePolicy policy = widget->sizePolicy();
            policy.setRetainSizeWhenHidden(on);
            widget->setSizePolicy(policy);
        }
        // A hidden widget tells no layout of its change: each widget and layout forgets what it
        // measured (a widget's place in its parent's layout keeps its size hints until then).
        for (QWidget* widget : findChildren<QWidget*>())
            widget->updateGeometry();
        for (QLayout* layout : findChildren<QLayout*>())
            layout->invalidate();
    };
    QList<QWidget*> hidden;
    for (QWidget* widget : findChildren<QWidget*>())
        if (!widget->isWindow() && widget->isHidden() && !widget->sizePolicy().retainSizeWhenHidden())
            hidden << widget;
    retain(hidden, true);
    const int widest = sizeHint().width();
    retain(hidden, false);
    // Not a least width: should a field ever need more, the layout still widens the window.
    resize(std::max(width(), widest), height());
}

void QtFormDialog::accept()
{
    if (m_fields) {
        const QString problem = m_fields->apply();
        if (!problem.isEmpty()) {
            MsgBox(problem, style::Exclamation, m_form.caption());
            return;
        }
        if (!m_fields->validateCurrent())
            return;
    }
    QDialog::accept();
}

} // namespace ui
