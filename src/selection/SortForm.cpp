/*
 * Builds the sort dialog on a DialogForm and keeps it in step with SortChoice. The constructor
 * adds a read-only summary field and, for each option row of the choice, a rank label, two check
 * boxes and two buttons, each named by a prefix plus the row number. Every handler passes its edit
 * to m_choice and then calls show(), which copies the whole state of m_choice back into the
 * fields. m_showing is set while show() writes, and the check-box handlers return while it is set.
 * Choose loads the options, refreshes the fields and runs the form modally, and calls Done only
 * when runForm returns true.
 */
#include "selection/SortForm.h"

#include "ui/FormUi.h"

namespace selection {

namespace {

// Field names carry the row number, so rowField("btnUp", 2) gives "btnUp2". The constructor, the
// handlers and show() must use the same prefixes.
QString rowField(const char* prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row);
}

} // namespace

SortForm::SortForm()
{
    m_form.setButtonCaptions(QStringLiteral("&Ok"), QStringLiteral("&Abbrechen"));
    using ui::FieldKind;
    m_form.add(QStringLiteral("lblSort"), QStringLiteral("Sortieren"), FieldKind::Text, QString()).readOnly = true;
    // show() walks the same OptionsCount and addresses the fields made here by name.
    for (int i = 0; i < m_choice.OptionsCount(); ++i) {
        m_form.add(rowField("lblOrder", i), QStringLiteral("Reihenfolge"), FieldKind::Text, QString()).readOnly = true;
        // This caption is only the starting label; show() rewrites it from the row each time.
        m_form.add(rowField("chkSortItem", i), m_choice.rows()[i].caption, FieldKind::Boolean, false).onChange
            = [this, i] {
                  // Skips the writes that show() makes itself, so refreshing the boxes does not
                  // feed their values back into the choice.
                  if (m_showing)
                      return;
                  m_choice.setItemChecked(i, m_form.value(rowField("chkSortItem", i)).boolValue());
                  show();
              };
        m_form.add(rowField("chkSortOrder", i), QStringLiteral("Absteigend"), FieldKind::Boolean, false).onChange
            = [this, i] {
                  if (m_showing)
                      return;
                  m_choice.setDescending(i, m_form.value(rowField("chkSortOrder", i)).boolValue());
                  show();
              };
        // The buttons need no m_showing check because show() writes no button value.
        m_form.addButton(rowField("btnUp", i), QStringLiteral("Hinauf"), [this, i] {
            m_choice.Up(i);
            show();
        });
        m_form.addButton(rowField("btnDown", i), QStringLiteral("Hinunter"), [this, i] {
            m_choice.Down(i);
            show();
        });
    }
}

void SortForm::Choose(const QString& sortOptions)
{
    m_choice.Choose(sortOptions);
    show();
    // Done runs only when the form is accepted.
    if (ui::formUi().runForm(m_form))
        m_choice.Done();
}

void SortForm::show()
{
    m_showing = true;
    m_form.setValue(QStringLiteral("lblSort"), m_choice.SortText());
    for (int i = 0; i < m_choice.OptionsCount(); ++i) {
        const SortChoiceRow& row = m_choice.rows()[i];
        ui::FormField& item = m_form.field(rowField("chkSortItem", i));
        item.label = row.caption;
        m_form.setValue(item.name, row.checked);
        // A positive rank is shown as its number; any other rank leaves the label empty.
        m_form.setValue(rowField("lblOrder", i), row.rank > 0 ? QString::number(row.rank) : QString());
        m_form.setValue(rowField("chkSortOrder", i), row.descending);
        m_form.setEnabled(rowField("chkSortOrder", i), row.descendingEnabled);
        for (const char* prefix : {"lblOrder", "chkSortItem", "chkSortOrder"})
            m_form.setVisible(rowField(prefix, i), row.visible);
        // An arrow shows only on a visible row and only when its flag is set, so a hidden row
        // hides all five of its fields.
        m_form.setVisible(rowField("btnUp", i), row.visible && row.upVisible);
        m_form.setVisible(rowField("btnDown", i), row.visible && row.downVisible);
    }
    m_showing = false;
}

} // namespace selection
