/*
 * Binds a DateRangeLogic to two date fields and a quick-choice button on a DialogForm. An edit in
 * either field hands both dates to the logic through entered(). The quick button runs the quick
 * dialog, applies its answer to the logic and writes the resulting dates back with show().
 * m_showing is set while show() writes the fields, so a change handler triggered by those writes
 * returns without passing the dates back into the logic.
 */
#include "selection/DateRangeFields.h"

#include "platform/Clock.h"
#include "selection/DateRangeLogic.h"
#include "selection/DateRangeQuickForm.h"
#include "ui/DialogForm.h"

namespace selection {

namespace {

const QString FromField = QStringLiteral("DateFrom");
const QString ToField = QStringLiteral("DateTo");
const QString QuickField = QStringLiteral("btnDateQuick");

// Any value that is not a date, such as an emptied field, becomes Null, and SetFromTo empties that
// side; Missing would leave it as it was.
value::Variant dateOrNull(const value::Variant& v)
{
    return v.kind() == value::Variant::Kind::Date ? v : value::Variant::null();
}

} // namespace

DateRangeFields::DateRangeFields(ui::DialogForm& form, DateRangeLogic& logic)
    : m_form(form)
    , m_logic(logic)
    , m_quick(std::make_unique<DateRangeQuickForm>())
{
    m_form.add(FromField, QStringLiteral("Datum von"), ui::FieldKind::Date, value::Variant::null(), true).onChange
        = [this] { entered(); };
    m_form.add(ToField, QStringLiteral("Datum bis"), ui::FieldKind::Date, value::Variant::null(), true).onChange
        = [this] { entered(); };
    m_form.addButton(QuickField, QStringLiteral("Schnellwahl..."), [this] { quick(); });
}

DateRangeFields::~DateRangeFields() = default;

void DateRangeFields::entered()
{
    if (m_showing)
        return;
    m_logic.SetFromTo(dateOrNull(m_form.value(FromField)), dateOrNull(m_form.value(ToField)));
}

void DateRangeFields::quick()
{
    m_quick->Edit(platform::clock().now(), m_logic.FromDateOnly());
    const DateRangeQuickChoice& choice = m_quick->choice();
    if (choice.DialogCanceled)
        return;
    m_logic.QuickApply(choice.Range, choice.Before, choice.Number);
    show();
}

void DateRangeFields::show()
{
    m_showing = true;
    m_form.setValue(FromField, dateOrNull(m_logic.DateFrom()));
    m_form.setValue(ToField, dateOrNull(m_logic.DateTo()));
    m_showing = false;
}

void DateRangeFields::setVisible(bool visible)
{
    for (const QString& name : {FromField, ToField, QuickField})
        m_form.setVisible(name, visible);
}

} // namespace selection
