/*
 * Builds the entry-type tab on a DialogForm and keeps it in step with EntryTypeSelectLogic. Each
 * box, button or archive event changes the logic and then calls show, which writes every box, the
 * archive box and both summaries back from the logic. While show writes, m_showing is set so the
 * fields' change handlers ignore the values it writes.
 */
#include "selection/EntryTypePage.h"

#include "selection/EntryTypeSelectLogic.h"
#include "ui/DialogForm.h"
#include "value/Conversions.h"

namespace selection {

namespace {

using ui::FieldKind;

const QString ArchiveField = QStringLiteral("cbArchive");

// The box name is "cb" plus the type's letter, e.g. type 6 gives "cbM".
QString boxOf(int type)
{
    return QStringLiteral("cb") + EntryTypeSelectLogic::Letters()[type];
}

// The boxes by line: G M T, A R D, N and the archive box.
const int typeLines[3][3] = {{0, 6, 3}, {2, 1, 4}, {5, -1, -1}};

// The grey state is shown as Null; otherwise true only for Archived.
value::Variant archiveValue(int state)
{
    return state == EntryTypeSelectLogic::ArchiveAny ? value::Variant::null()
                                                     : value::Variant(state == EntryTypeSelectLogic::Archived);
}

// Inverse of archiveValue: Null is ArchiveAny, any other value Archived or NotArchived by its
// truth.
int archiveState(const value::Variant& v)
{
    if (!v.hasValue())
        return EntryTypeSelectLogic::ArchiveAny;
    return value::CBool(v) ? EntryTypeSelectLogic::Archived : EntryTypeSelectLogic::NotArchived;
}

} // namespace

EntryTypePage::EntryTypePage(ui::DialogForm& form, EntryTypeSelectLogic& logic, const QString& page)
    : m_form(form)
    , m_logic(logic)
{
    const QString group = QStringLiteral("Eintragsarten");
    auto place = [&](ui::FormField& field, const QString& row) -> ui::FormField& {
        field.page = page;
        field.group = group;
        field.row = row;
        return field;
    };
    for (int line = 0; line < 3; ++line) {
        const QString row = QStringLiteral("lineTypes%1").arg(line);
        // Slots holding -1 only pad the last line, which has just the N box.
        for (const int type : typeLines[line]) {
            if (type < 0)
                continue;
            const QString name = boxOf(type);
            place(m_form.add(name, EntryTypeSelectLogic::Captions()[type], FieldKind::Boolean, false), row).onChange
                = [this, name, type] {
                      // Values written by show must not be taken back as user input.
                      if (m_showing)
                          return;
                      m_logic.setTypeChecked(type, value::CBool(m_form.value(name)));
                      // Refreshes the summaries, which the logic rebuilds on each change.
                      show();
                  };
        }
        if (line == 2) {
            // Three states: an answer names the state; a click moves on from the remembered one.
            ui::FormField& archive
                = place(m_form.add(ArchiveField, QStringLiteral("Archiviert"), FieldKind::Boolean, false, true), row);
            archive.onChange = [this] {
                if (m_showing)
                    return;
                // The logic only moves by clicks, so it is clicked until its state matches; three
                // clicks cover the cycle, e.g. from NotArchived to ArchiveAny takes two.
                const int wanted = archiveState(m_form.value(ArchiveField));
                for (int i = 0; i < 3 && m_logic.archiveState() != wanted; ++i)
                    m_logic.ArchiveClicked();
                show();
            };
            // A real click just advances the remembered state, whatever the box shows.
            archive.onClick = [this] {
                m_logic.ArchiveClicked();
                show();
            };
        }
    }
    const QString buttons = QStringLiteral("lineTypeButtons");
    // Each preset button can change several boxes at once, so show redraws all of them.
    place(m_form.addButton(QStringLiteral("btnSelStd"), QStringLiteral("Auszug"),
              [this] {
                  m_logic.SetTypeStd();
                  show();
              }),
        buttons);
    place(m_form.addButton(QStringLiteral("btnSelWork"), QStringLiteral("Arbeitsrapport"),
              [this] {
                  m_logic.SetTypeWork();
                  show();
              }),
        buttons);
    place(m_form.addButton(QStringLiteral("btnSelAll"), QStringLiteral("Alle"),
              [this] {
                  m_logic.AllClicked();
                  show();
              }),
        buttons);
    place(m_form.addButton(QStringLiteral("btnSelNone"), QStringLiteral("Keine"),
              [this] {
                  m_logic.NoneClicked();
                  show();
              }),
        buttons);
    // The two summaries sit on the tab outside the group's rows.
    for (const char* label : {"lblType", "lblArchive"}) {
        ui::FormField& text = m_form.add(QString::fromLatin1(label), QString(), FieldKind::Text, QString());
        text.readOnly = true;
        text.page = page;
    }
}

void EntryTypePage::show()
{
    m_showing = true;
    for (int type = 0; type < EntryTypeSelectLogic::TypeCount; ++type)
        m_form.setValue(boxOf(type), m_logic.typeChecked(type));
    m_form.setValue(ArchiveField, archiveValue(m_logic.archiveState()));
    m_form.setValue(QStringLiteral("lblType"), m_logic.TypeText());
    m_form.setValue(QStringLiteral("lblArchive"), m_logic.ArchiveText());
    m_showing = false;
}

} // namespace selection
