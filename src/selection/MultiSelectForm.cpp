/*
 * Builds the entry search dialog from declared form fields and keeps those fields in step with a
 * MultiSelectCriteria. Field changes write into the criteria through onChange handlers. Every
 * criteria change raises Changed, and show() then writes the whole criteria state back into the
 * fields, tabs, visibility and summary. The m_showing flag marks that write-back, so handlers
 * ignore the values it sets and the Changed handler does not re-enter show(). The account, date
 * and entry type tabs come from their own page classes; the other fields are added here and put on
 * their tab by caption, and Choose runs Prepare and then the modal form.
 */
#include "selection/MultiSelectForm.h"

#include "foundation/InputChecks.h"
#include "selection/AccountSearchPage.h"
#include "selection/DateRangePage.h"
#include "selection/EntryTypePage.h"
#include "ui/FormUi.h"
#include "value/Conversions.h"

namespace selection {

namespace {

using Frame = MultiSelectCriteria::Frame;
using ui::FieldKind;

QList<std::pair<value::Variant, QString>> choicesOf(const QStringList& captions)
{
    QList<std::pair<value::Variant, QString>> choices;
    for (int i = 0; i < captions.size(); ++i)
        choices.append({value::Variant(i), captions[i]});
    return choices;
}

QList<ui::ListItem> listItems(const QList<CheckListItem>& items)
{
    QList<ui::ListItem> list;
    for (const CheckListItem& item : items)
        list.append({item.key, item.text, item.checked});
    return list;
}

int indexOfKey(const QList<CheckListItem>& items, const QString& key)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].key == key)
            return i;
    return -1;
}

QString textOf(const value::Variant& v)
{
    // Null and other non-string values read as an empty text.
    return v.isString() ? v.stringValue() : QString();
}

// The tab of each field of the criteria that have no page class of their own.
const QList<std::pair<Frame, QStringList>>& frameFields()
{
    // Each listed field's page is set to its frame's caption, the same text TabCaptions()
    // produces, so the field and its tab match by caption.
    static const QList<std::pair<Frame, QStringList>> fields {
        {MultiSelectCriteria::FrameSortCount,
            {"cboSort", "optDirection", "cboCount", "btnSelectAll", "btnSelectLast100"}},
        {MultiSelectCriteria::FrameTextSearch, {"txtText", "optTextMethod", "btnTextClear"}},
        {MultiSelectCriteria::FrameAmountSelect,
            {"optAmountRange", "txtAmountFrom", "txtAmountTo", "cboPercent", "optAmountSide"}},
        {MultiSelectCriteria::FrameJournalSelect, {"lstJournals", "optBooked"}},
        {MultiSelectCriteria::FrameAccountTypeSelect, {"lstAccountTypes"}},
    };
    return fields;
}

} // namespace

MultiSelectForm::MultiSelectForm()
{
    m_form.setButtonCaptions(QStringLiteral("&Ok"), QStringLiteral("Abbruch"));
    // Read-only and given no page; show() fills it from Description().
    m_form.add(QStringLiteral("lblSelected"), QStringLiteral("Auswahl"), FieldKind::Text, QString()).readOnly = true;
    addFields();
    for (const auto& [frame, names] : frameFields())
        for (const QString& name : names)
            m_form.field(name).page = MultiSelectCriteria::FrameCaption(frame);
    // Any criteria change, whether from a field or from code, redraws all fields; the check skips
    // this while show() itself is running, so show() never recurses.
    m_criteria.onChanged([this] {
        if (!m_showing)
            show();
    });
    // At this point every frame is hidden, so the form has no tabs until a show member picks
    // frames.
    show();
}

MultiSelectForm::~MultiSelectForm() = default;

void MultiSelectForm::addFields()
{
    const auto caption = [](Frame frame) { return MultiSelectCriteria::FrameCaption(frame); };
    // The three pages get the form and their own criterion; show() later calls each page's show.
    m_account = std::make_unique<AccountSearchPage>(
        m_form, m_criteria.AccountSelect, caption(MultiSelectCriteria::FrameAccountSelect));
    m_dates
        = std::make_unique<DateRangePage>(m_form, m_criteria.DateRange, caption(MultiSelectCriteria::FrameDateRange));
    m_entryTypes = std::make_unique<EntryTypePage>(
        m_form, m_criteria.EntryTypeSelect, caption(MultiSelectCriteria::FrameEntryTypeSelect));

    // Adds a choice field with a null start value; its handler converts the picked index with CLng
    // and passes it to set, but not while show() writes the field or when the field is null.
    auto choice = [this](const char* name, const char* label, const QStringList& captions, bool options,
                      std::function<void(int)> set) {
        ui::FormField& field = m_form.add(
            QString::fromLatin1(name), QString::fromUtf8(label), FieldKind::Choice, value::Variant::null(), true);
        field.optionButtons = options;
        field.choices = choicesOf(captions);
        const QString key = field.name;
        field.onChange = [this, key, set] {
            const value::Variant v = m_form.value(key);
            if (!m_showing && !v.isNull())
                set(value::CLng(v));
        };
    };
    SortCountLogic& sort = m_criteria.SortCount;
    // These setters receive the 0-based positions in the lists that SortCountLogic supplies.
    choice("cboSort", "Sortieren nach", SortCountLogic::SortItems(), true, [&sort](int i) { sort.setSortItem(i); });
    choice("optDirection", "Sortier-Richtung", SortCountLogic::Directions(), true,
        [&sort](int i) { sort.setDirection(i); });
    choice("cboCount", "Anzahl Einträge", SortCountLogic::CountEntries(), false,
        [&sort](int i) { sort.setCountIndex(i); });
    m_form.addButton(
        QStringLiteral("btnSelectAll"), QStringLiteral("Alle"), [this] { m_criteria.SortCount.SelectAllClicked(); });
    m_form.addButton(QStringLiteral("btnSelectLast100"), QStringLiteral("Letzte 100"),
        [this] { m_criteria.SortCount.SelectLast100Clicked(); });

    TextSearchLogic& text = m_criteria.TextSearch;
    ui::FormField& search = m_form.add(QStringLiteral("txtText"), QStringLiteral("Suchen nach"), FieldKind::Text, QString());
    // A text longer than any field holds is not taken; leaving the box says so and restores the last.
    search.onChange = [this, &text] {
        const QString typed = textOf(m_form.value(QStringLiteral("txtText")));
        // Over-long text is not passed on, so the criterion keeps its last text until validate
        // puts it back in the box.
        if (!m_showing && typed.size() <= TextSearchLogic::MaxTextLength)
            text.setText(typed);
    };
    // When the length check fails, leaving the box is cancelled and the box gets the criterion's
    // text again; m_showing makes onChange ignore that write.
    search.validate = [this, &text](bool& cancel) {
        cancel = !foundation::TextLengthCheck(
            textOf(m_form.value(QStringLiteral("txtText"))), TextSearchLogic::MaxTextLength, QStringLiteral("Suchen nach"));
        if (cancel) {
            m_showing = true;
            m_form.setValue(QStringLiteral("txtText"), text.text());
            m_showing = false;
        }
    };
    choice("optTextMethod", "Methode", TextSearchLogic::Methods(), true, [&text](int i) { text.setMethod(i); });
    // Clearing goes straight to the criterion, not through the text box.
    m_form.addButton(QStringLiteral("btnTextClear"), QStringLiteral("Löschen"), [&text] { text.setText(QString()); })
        .toolTip
        = QStringLiteral("Text löschen");

    AmountSelectLogic& amount = m_criteria.AmountSelect;
    choice("optAmountRange", "Bereich", AmountSelectLogic::RangeTypes(), true,
        [&amount](int i) { amount.setRangeType(i); });
    // One loop builds both boxes; from selects setFromText, ValidateFrom and fromText, or their To
    // counterparts.
    for (const char* name : {"txtAmountFrom", "txtAmountTo"}) {
        const QString key = QString::fromLatin1(name);
        const bool from = key == QLatin1String("txtAmountFrom");
        ui::FormField& box = m_form.add(
            key, from ? QStringLiteral("Betrag von") : QStringLiteral("Betrag bis"), FieldKind::Text, QString());
        box.onChange = [this, key, from, &amount] {
            if (m_showing)
                return;
            (from ? amount.setFromText(textOf(m_form.value(key))) : amount.setToText(textOf(m_form.value(key))));
        };
        box.validate = [this, key, from, &amount](bool& cancel) {
            // cancel takes the validator's result as it is; BoxLeft runs in either case, and the
            // box is rewritten with the criterion's text under the m_showing guard.
            cancel = from ? amount.ValidateFrom() : amount.ValidateTo();
            amount.BoxLeft();
            m_showing = true;
            m_form.setValue(key, from ? amount.fromText() : amount.toText());
            m_showing = false;
        };
    }
    choice("cboPercent", "+ / -", AmountSelectLogic::RangeEntries(), false,
        [&amount](int i) { amount.setPercentIndex(i); });
    choice("optAmountSide", "Saldo", AmountSelectLogic::Sides(), true, [&amount](int i) { amount.setSide(i); });

    ui::FormField& journals = m_form.addList(QStringLiteral("lstJournals"), QStringLiteral("Journal"), {});
    // The ticked item is found by key, so the order in the form list does not have to match the
    // criterion's item order.
    journals.onItemCheck = [this](const ui::ListItem& item) {
        const int index = indexOfKey(m_criteria.JournalSelect.items(), item.key);
        m_criteria.JournalSelect.setItemChecked(index, item.ticked);
    };
    choice("optBooked", "Verbucht", JournalSelectLogic::BookedStates(), true,
        [this](int i) { m_criteria.JournalSelect.setBookedState(i); });
    ui::FormField& types = m_form.addList(QStringLiteral("lstAccountTypes"), QStringLiteral("Kontenart"), {});
    types.onItemCheck = [this](const ui::ListItem& item) {
        const int index = indexOfKey(m_criteria.AccountTypeSelect.items(), item.key);
        m_criteria.AccountTypeSelect.setItemChecked(index, item.ticked);
    };
}

// Prepare sets the cancel flag, and Accept clears it only when runForm returns true, so cancelling
// or closing leaves DialogCanceled() true.
void MultiSelectForm::Choose()
{
    Prepare();
    if (ui::formUi().runForm(m_form))
        m_criteria.Accept();
}

void MultiSelectForm::Show_Rep()
{
    m_criteria.Show_Rep();
    show();
}

void MultiSelectForm::Show_Fin()
{
    m_criteria.Show_Fin();
    show();
}

void MultiSelectForm::setDatabaseFin(std::shared_ptr<jet::Database> database)
{
    m_criteria.setDatabaseFin(std::move(database));
    show();
}

void MultiSelectForm::Prepare()
{
    // The order matters: the criteria load their lists first, listsShow copies those items into
    // the two list fields, and then show() fills the rest.
    m_criteria.Choose();
    listsShow();
    show();
}

void MultiSelectForm::listsShow()
{
    m_form.setItems(QStringLiteral("lstJournals"), listItems(m_criteria.JournalSelect.items()));
    m_form.setItems(QStringLiteral("lstAccountTypes"), listItems(m_criteria.AccountTypeSelect.items()));
}

void MultiSelectForm::show()
{
    // Set for the whole redraw, so field handlers skip their writes and the Changed handler does
    // not start a nested show().
    m_showing = true;
    const auto set
        = [this](const char* name, const value::Variant& v) { m_form.setValue(QString::fromLatin1(name), v); };
    // A negative index from a criterion becomes null, which leaves the choice without a selection.
    const auto index = [](int i) { return i >= 0 ? value::Variant(i) : value::Variant::null(); };
    set("lblSelected", m_criteria.Description());
    m_dates->show();
    const SortCountLogic& sort = m_criteria.SortCount;
    set("cboSort", index(sort.sortItem()));
    set("optDirection", index(sort.direction()));
    set("cboCount", index(sort.countIndex()));
    set("txtText", m_criteria.TextSearch.text());
    set("optTextMethod", index(m_criteria.TextSearch.method()));
    const AmountSelectLogic& amount = m_criteria.AmountSelect;
    set("optAmountRange", index(amount.rangeType()));
    set("txtAmountFrom", amount.fromText());
    set("txtAmountTo", amount.toText());
    set("cboPercent", index(amount.percentIndex()));
    set("optAmountSide", index(amount.side()));
    // The label of the from box is taken from the amount criterion on every redraw.
    m_form.field(QStringLiteral("txtAmountFrom")).label = amount.FromCaption();
    set("optBooked", index(m_criteria.JournalSelect.bookedState()));
    m_account->show();
    m_entryTypes->show();
    // Tabs are rebuilt from the current tab order each time, so a frame shown later appears as a
    // new tab at the end.
    m_form.setTabs(m_criteria.TabCaptions());
    // The to box and the percent choice are hidden or shown as the amount criterion reports.
    m_form.setVisible(QStringLiteral("txtAmountTo"), amount.ToVisible());
    m_form.setVisible(QStringLiteral("cboPercent"), amount.RangeVisible());
    m_showing = false;
}

} // namespace selection
