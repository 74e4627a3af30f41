#pragma once
// A small form as the add-in's own forms declare theirs, shared by the tests of its scripted face,
// its Qt face and the headless host: a search text, option buttons, a check box that locks the
// options below it, a position field checked when it is left, a check list with an "all" button,
// a date, and a button that confirms at once.

#include "ui/DialogForm.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"

namespace testsupport {

class SampleSearchForm {
public:
    static constexpr const char* Kind = "frmSampleSearch";

    SampleSearchForm()
    {
        using ui::FieldKind;
        m_form.add(QStringLiteral("txtSearch"), QStringLiteral("Text"), FieldKind::Text, QString());
        ui::FormField& type = m_form.add(QStringLiteral("optType"), QStringLiteral("Vergleich"), FieldKind::Choice, 0);
        type.optionButtons = true;
        type.choices
            = {{0, QStringLiteral("Enthält")}, {1, QStringLiteral("Beginnt mit")}, {2, QStringLiteral("Endet mit")}};
        m_form.add(QStringLiteral("chkCondAND"), QStringLiteral("[UND]"), FieldKind::Boolean, false).onChange = [this] {
            ++condChanges;
            m_form.setEnabled(QStringLiteral("optMark"), !m_form.value(QStringLiteral("chkCondAND")).boolValue());
        };
        ui::FormField& mark = m_form.add(QStringLiteral("optMark"), QStringLiteral("Markierung"), FieldKind::Choice, 0);
        mark.choices = {{0, QStringLiteral("Setzen")}, {1, QStringLiteral("Löschen")}, {2, QStringLiteral("Umkehren")}};
        m_form.add(QStringLiteral("txtStart"), QStringLiteral("von"), FieldKind::Text, QStringLiteral("1")).validate
            = [this](bool& cancel) {
                  const QString text = value::CStr(m_form.value(QStringLiteral("txtStart"))).trimmed();
                  bool ok = false;
                  text.toInt(&ok);
                  if (ok)
                      return;
                  ui::MsgBox(QStringLiteral("Kann die Zahl nicht erkennen!\r\nBitte nochmals eingeben!"),
                      ui::style::Exclamation, QStringLiteral("Zahl"));
                  m_form.setValue(QStringLiteral("txtStart"), QStringLiteral("1"));
                  cancel = true;
              };
        ui::FormField& journals = m_form.addList(QStringLiteral("lstJournals"), QStringLiteral("Journal"),
            {{QStringLiteral("Key0"), QStringLiteral("Finanzbuchhaltung"), true},
                {QStringLiteral("Key3"), QStringLiteral("Kasse"), true},
                {QStringLiteral("Key7"), QStringLiteral("Bank"), false}});
        journals.onItemCheck = [this](const ui::ListItem& item) { itemEvents << item.key; };
        m_form.addButton(QStringLiteral("btnAll"), QStringLiteral("Alle"), [this] {
            for (const ui::ListItem& item : m_form.field(QStringLiteral("lstJournals")).items)
                m_form.setTicked(QStringLiteral("lstJournals"), item.key, true);
        });
        m_form.add(QStringLiteral("dtFrom"), QStringLiteral("Ab"), FieldKind::Date, value::Date::fromYmd(2026, 1, 1));
        m_form.addButton(
            QStringLiteral("btnLastYear"), QStringLiteral("Letzt. Jahr"),
            [this] { m_form.setValue(QStringLiteral("dtFrom"), value::Date::fromYmd(2025, 1, 1)); }, true);
    }

    SampleSearchForm(const SampleSearchForm&) = delete; // the handlers hold this
    SampleSearchForm& operator=(const SampleSearchForm&) = delete;

    ui::DialogForm& form() { return m_form; }
    QString searchText() const { return value::CStr(m_form.value(QStringLiteral("txtSearch"))); }
    int markAction() const { return value::CLng(m_form.value(QStringLiteral("optMark"))); }
    QStringList journals() const { return m_form.tickedKeys(QStringLiteral("lstJournals")); }

    int condChanges = 0; // onChange of chkCondAND
    QStringList itemEvents; // keys of the user's ticks in lstJournals

private:
    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Suchen im Text nach ...")};
};

} // namespace testsupport
