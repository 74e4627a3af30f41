/*
 * Builds the frmMarkSearch dialog on the generic form mechanism and connects its fields to a
 * MarkSearchChoice. The constructor adds the fields, the option lists and the "?" buttons with
 * their help handlers. Choose resets the choice and the fields and runs the form through the
 * current FormUi. Only when runForm returns true does it copy the entries into the choice with
 * load and let Done decide on cancelling. The field handlers capture this, so the object must not
 * move while the form can still call them.
 */
#include "selection/MarkSearchForm.h"

#include "ui/FormUi.h"
#include "value/Conversions.h"

namespace selection {

namespace {

// Pairs each caption with its index as the stored value. Option i of Methods() therefore stores i,
// which is the Method enum value, and options 0 to 2 of Actions() store the action numbers.
QList<std::pair<value::Variant, QString>> indexedChoices(const QStringList& captions)
{
    QList<std::pair<value::Variant, QString>> choices;
    for (int i = 0; i < captions.size(); ++i)
        choices.append({value::Variant(i), captions[i]});
    return choices;
}

} // namespace

MarkSearchForm::MarkSearchForm()
{
    m_form.setButtonCaptions(QStringLiteral("&Ok"), QStringLiteral("&Abbrechen"));
    using ui::FieldKind;
    m_form.add(QStringLiteral("txtSearch"), QStringLiteral("Text"), FieldKind::Text, QString());
    ui::FormField& type = m_form.add(QStringLiteral("optType"), QStringLiteral("Vergleich"), FieldKind::Choice, 0);
    type.optionButtons = true;
    type.choices = indexedChoices(MarkSearchChoice::Methods());
    m_form.addButton(QStringLiteral("btnHelpRegExp"), QStringLiteral("?"), [] { ShowPatternHelp(); });
    m_form.add(QStringLiteral("chkCaseSensitive"), QStringLiteral("Mit gross/klein Unterscheidung"), FieldKind::Boolean,
        false);
    m_form.add(QStringLiteral("chkCondNOT"), QStringLiteral("[NICHT]"), FieldKind::Boolean, false);
    m_form.addButton(QStringLiteral("btnCondNOT"), QStringLiteral("?"), [] { MarkSearchChoice::ShowCondNotHelp(); });
    ui::FormField& mark = m_form.add(QStringLiteral("optMark"), QStringLiteral("Marklierung"), FieldKind::Choice, 0);
    mark.optionButtons = true;
    mark.choices = indexedChoices(MarkSearchChoice::Actions());
    // When an option that is disabled under [UND] is chosen, the field is set back to the action
    // kept in the choice and the change is cancelled. Example: with [UND] ticked, choosing 1
    // ("Löschen") restores 0 ("Setzen").
    mark.validate = [this](bool& cancel) {
        const int chosen = value::CLng(m_form.value(QStringLiteral("optMark")));
        if (m_choice.actionEnabled(chosen))
            return;
        m_form.setValue(QStringLiteral("optMark"), m_choice.action);
        cancel = true;
    };
    // Only enabled options reach m_choice.action, so the action always stays the last one that was
    // allowed.
    mark.onChange = [this] {
        const int chosen = value::CLng(m_form.value(QStringLiteral("optMark")));
        if (m_choice.actionEnabled(chosen))
            m_choice.action = chosen;
    };
    // [UND] goes into the choice at once through onChange rather than in load, because
    // actionEnabled needs it while the dialog is still open.
    m_form.add(QStringLiteral("chkCondAND"), QStringLiteral("[UND]"), FieldKind::Boolean, false).onChange
        = [this] { m_choice.setCondAND(m_form.value(QStringLiteral("chkCondAND")).boolValue()); };
    m_form.addButton(QStringLiteral("btnCondADD"), QStringLiteral("?"), [] { MarkSearchChoice::ShowCondAndHelp(); });
}

void MarkSearchForm::Choose()
{
    m_choice.Choose();
    // chkCaseSensitive is not reset, in line with the choice keeping its case setting across
    // searches.
    m_form.setValue(QStringLiteral("txtSearch"), QString());
    m_form.setValue(QStringLiteral("optType"), m_choice.method);
    m_form.setValue(QStringLiteral("optMark"), m_choice.action);
    m_form.setValue(QStringLiteral("chkCondNOT"), false);
    m_form.setValue(QStringLiteral("chkCondAND"), false);
    // When runForm returns false, DialogCanceled stays true as m_choice.Choose set it, and no
    // entries are read.
    if (!ui::formUi().runForm(m_form))
        return;
    load();
    // Done runs after load, so the empty-text test sees the text just typed.
    m_choice.Done();
}

void MarkSearchForm::load()
{
    // optMark and chkCondAND are not read here, because their onChange handlers have already
    // stored them in the choice.
    m_choice.text = value::CStr(m_form.value(QStringLiteral("txtSearch")));
    m_choice.method = value::CLng(m_form.value(QStringLiteral("optType")));
    m_choice.caseSensitive = m_form.value(QStringLiteral("chkCaseSensitive")).boolValue();
    m_choice.condNOT = m_form.value(QStringLiteral("chkCondNOT")).boolValue();
}

void MarkSearchForm::ShowPatternHelp()
{
    ui::DialogForm help(QStringLiteral("frmMarkSearchHelp"), QStringLiteral("Mustervergleich"));
    const auto columns = MarkSearchChoice::PatternHelpColumns();
    // Each of the four columns becomes a read-only text field, lblPattern0 to lblPattern3.
    for (int i = 0; i < int(columns.size()); ++i)
        help.add(QStringLiteral("lblPattern%1").arg(i), QString(), ui::FieldKind::Text, columns[std::size_t(i)])
            .readOnly
            = true;
    ui::formUi().runForm(help);
}

} // namespace selection
