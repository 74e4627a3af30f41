/*
 * Binds the account search fields of one DialogForm page to an AccountSelectLogic. Each widget
 * event goes to the logic, and then show copies the logic's state back into the fields: chosen
 * kind, prompt, text, hit rows and current row. The m_showing flag blocks every handler while show
 * writes the fields, so writing the text or kind back starts no new search or kind change.
 */
#include "selection/AccountSearchPage.h"

#include "foundation/InputChecks.h"
#include "selection/AccountSelectLogic.h"
#include "selection/TextSearchLogic.h"
#include "ui/DialogForm.h"
#include "value/Conversions.h"

namespace selection {

namespace {

const QString TypeField = QStringLiteral("optType");
const QString PromptField = QStringLiteral("lblAcc");
const QString SearchField = QStringLiteral("txtAcc");

} // namespace

AccountSearchPage::AccountSearchPage(ui::DialogForm& form, AccountSelectLogic& logic, const QString& page)
    : m_form(form)
    , m_logic(logic)
{
    // The kind options start null and carry the indexes of Kinds() as their values, the numbers
    // KindClicked takes.
    ui::FormField& kinds
        = m_form.add(TypeField, QStringLiteral("Kontentyp"), ui::FieldKind::Choice, value::Variant::null(), true);
    kinds.optionButtons = true;
    for (int i = 0; i < AccountSelectLogic::Kinds().size(); ++i)
        kinds.choices.append({value::Variant(i), AccountSelectLogic::Kinds()[i]});
    kinds.page = page;
    kinds.row = TypeField;
    kinds.onChange = [this] {
        const value::Variant v = m_form.value(TypeField);
        // A null value, as show writes for a negative kind, is not passed on.
        if (!v.isNull())
            act([](AccountSelectLogic& l, int kind, int) { l.KindClicked(kind); }, value::CLng(v));
    };
    const QString group = QStringLiteral("Konto suchen");
    ui::FormField& prompt = m_form.add(PromptField, QString(), ui::FieldKind::Text, QString());
    prompt.readOnly = true;
    prompt.page = page;
    prompt.group = group;
    ui::FormField& search = m_form.add(SearchField, QStringLiteral("Konto"), ui::FieldKind::Search, QString());
    search.page = page;
    search.group = group;
    // A text longer than any field holds is not searched for; leaving the box says so and restores
    // the last.
    search.onChange = [this] {
        const QString typed = value::CStr(m_form.value(SearchField));
        // Ignored while show writes the text back, and above MaxTextLength, so the logic keeps the
        // last text that fit; validate reports the long text when the field is left.
        if (m_showing || typed.size() > TextSearchLogic::MaxTextLength)
            return;
        m_logic.setText(typed);
        show();
    };
    search.onCurrent = [this](int row) { act([](AccountSelectLogic& l, int r, int) { l.setListCurrent(r); }, row); };
    search.onTake = [this] { act([](AccountSelectLogic& l, int, int) { l.ListDoubleClick(); }); };
    search.onKey = [this](int keyCode, int shift) {
        if (m_showing)
            return false;
        bool toList = false;
        // Esc clears the choice; Up and PageUp go to the list handler, whose answer is dropped
        // here; any other key goes to the text handler, whose true moves the focus to the list.
        if (keyCode == AccountSelectLogic::KeyEscape)
            m_logic.EscapeTyped();
        else if (keyCode == AccountSelectLogic::KeyUp || keyCode == AccountSelectLogic::KeyPageUp)
            m_logic.ListKeyDown(keyCode, shift);
        else
            toList = m_logic.TextKeyDown(keyCode, shift);
        show();
        return toList;
    };
    search.validate = [this](bool& cancel) {
        // A too-long text keeps the focus in the field, and show puts back the logic's last text;
        // otherwise a blank text clears the choice and the current row is taken.
        cancel = !foundation::TextLengthCheck(
            value::CStr(m_form.value(SearchField)), TextSearchLogic::MaxTextLength, QStringLiteral("Konto"));
        if (cancel) {
            show();
            return;
        }
        act([](AccountSelectLogic& l, int, int) {
            l.TextFocusLost();
            l.ControlFocusLost(false);
        });
    };
}

void AccountSearchPage::act(void (*action)(AccountSelectLogic&, int, int), int a, int b)
{
    // Events that show itself causes while writing the fields are dropped.
    if (m_showing)
        return;
    action(m_logic, a, b);
    show();
}

void AccountSearchPage::show()
{
    m_showing = true;
    const int kind = m_logic.chosenKind();
    m_form.setValue(TypeField, kind >= 0 ? value::Variant(kind) : value::Variant::null());
    m_form.setEnabled(TypeField, m_logic.ModeChangeEnabled());
    m_form.setValue(PromptField, m_logic.SearchMode());
    m_form.setValue(SearchField, m_logic.text());
    QList<ui::ListItem> rows;
    for (const QString& row : m_logic.rows())
        rows.append({QString(), row, false});
    m_form.setRows(SearchField, rows, m_logic.listCurrent(), m_logic.listVisible());
    m_showing = false;
}

} // namespace selection
