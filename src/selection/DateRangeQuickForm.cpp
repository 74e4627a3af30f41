/*
 * Runs the quick date-range dialog on a DialogForm. show copies the choice's indexes into the
 * option fields, and the form is then run modally. On confirmation the chosen indexes go back into
 * DateRangeQuickChoice before Ok or a month action fixes the results.
 */
#include "selection/DateRangeQuickForm.h"

#include "ui/FormUi.h"
#include "value/Conversions.h"

namespace selection {

namespace {

// Pairs each caption with its index as the stored value, e.g. Ranges() gives (0, "Tag") to (5,
// "Jahr"), so a field's value is the index the choice expects.
QList<std::pair<value::Variant, QString>> choicesOf(const QStringList& captions)
{
    QList<std::pair<value::Variant, QString>> choices;
    for (int i = 0; i < captions.size(); ++i)
        choices.append({value::Variant(i), captions[i]});
    return choices;
}

const QStringList ZeroToFive {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
    QStringLiteral("4"), QStringLiteral("5")};

} // namespace

DateRangeQuickForm::DateRangeQuickForm()
{
    m_form.setButtonCaptions(QStringLiteral("Ok"), QStringLiteral("Abbrechen"));
    using ui::FieldKind;
    m_form.add(QStringLiteral("txtToday"), QStringLiteral("Heute"), FieldKind::Text, QString()).readOnly = true;
    for (const auto& [name, label, captions] :
        {std::tuple {"optBefore", "Vor", ZeroToFive}, std::tuple {"optRange", "Zeit", DateRangeQuickChoice::Ranges()},
            std::tuple {"optNumber", "Anzahl", ZeroToFive}}) {
        ui::FormField& field
            = m_form.add(QString::fromLatin1(name), QString::fromLatin1(label), FieldKind::Choice, value::Variant(0));
        field.optionButtons = true;
        field.choices = choicesOf(captions);
    }
    // The month buttons only record which one was pressed; Edit applies it after the form returns.
    m_form.addButton(
        QStringLiteral("btnLastMonth"), QStringLiteral("Letzt. Monat"), [this] { m_pressed = 1; }, true);
    m_form.addButton(
        QStringLiteral("btnActMonth"), QStringLiteral("Akt. Monat"), [this] { m_pressed = 2; }, true);
}

void DateRangeQuickForm::Edit(value::Date today, bool fromDateOnly)
{
    // Set before Edit so Caption chooses the single-date text.
    m_choice.FromDateOnly = fromDateOnly;
    m_choice.Edit(today);
    m_form.setCaption(m_choice.Caption());
    show();
    m_pressed = 0;
    // A run that is not confirmed leaves the choice as Edit left it, with DialogCanceled raised.
    if (!ui::formUi().runForm(m_form))
        return;
    m_choice.chooseBefore(value::CLng(m_form.value(QStringLiteral("optBefore"))));
    m_choice.chooseRange(value::CLng(m_form.value(QStringLiteral("optRange"))));
    m_choice.chooseNumber(value::CLng(m_form.value(QStringLiteral("optNumber"))));
    // The month actions overwrite the three indexes just read.
    if (m_pressed == 1)
        m_choice.LastMonth();
    else if (m_pressed == 2)
        m_choice.ActualMonth();
    else
        m_choice.Ok();
    show();
}

void DateRangeQuickForm::show()
{
    m_form.setValue(QStringLiteral("txtToday"), m_choice.TodayText());
    // Clamped at 0 so an unset choice of -1 still selects the first option.
    m_form.setValue(QStringLiteral("optBefore"), std::max(0, m_choice.chosenBefore()));
    m_form.setValue(QStringLiteral("optRange"), std::max(0, m_choice.chosenRange()));
    m_form.setValue(QStringLiteral("optNumber"), std::max(0, m_choice.chosenNumber()));
    m_form.setVisible(QStringLiteral("optNumber"), m_choice.NumberVisible());
}

} // namespace selection
