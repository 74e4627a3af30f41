/*
 * Keeps the checked state of seven entry types and a three-state archive flag. Whenever one of
 * them changes it rebuilds the type or archive summary and raises the change notice, and it
 * derives a description and an SQL condition from the state. Index i throughout stands for
 * Letters()[i] and Captions()[i].
 */
#include "selection/EntryTypeSelectLogic.h"

#include "foundation/SqlText.h"

namespace selection {

EntryTypeSelectLogic::EntryTypeSelectLogic()
{
    ControlReset();
}

void EntryTypeSelectLogic::ControlReset()
{
    Prefix = QStringLiteral("Eintragsarten: ");
    Postfix.clear();
    m_archiveState = NotArchived;
    // On a new object all boxes are unticked, so the preset changes five boxes and rebuilds the
    // type text with each one.
    SetTypeStd();
    ArchiveDescriptionUpdate();
}

QStringList EntryTypeSelectLogic::Letters()
{
    return {QStringLiteral("G"), QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("D"),
        QStringLiteral("N"), QStringLiteral("M")};
}

QStringList EntryTypeSelectLogic::Captions()
{
    return {QStringLiteral("Gebühren"), QStringLiteral("Rechnung"), QStringLiteral("Arbeitszeit"),
        QStringLiteral("Termin"), QStringLiteral("Dokument"), QStringLiteral("Notariatstarif"),
        QStringLiteral("Mehrwertsteuer")};
}

void EntryTypeSelectLogic::setTypeChecked(int index, bool checked)
{
    // Out-of-range indexes and unchanged states do nothing, so no rebuild or change notice
    // follows.
    if (index < 0 || index >= TypeCount || m_checked[std::size_t(index)] == checked)
        return;
    m_checked[std::size_t(index)] = checked;
    TypeDescriptionUpdate();
}

void EntryTypeSelectLogic::ArchiveClicked()
{
    // Cycles 0, 1, 2, 0: not archived, archived, both.
    m_archiveState = (m_archiveState + 1) % 3;
    ArchiveDescriptionUpdate();
}

value::Variant EntryTypeSelectLogic::Archive() const
{
    switch (m_archiveState) {
    case NotArchived: return value::Variant(0);
    case Archived: return value::Variant(1);
    default: return value::Variant::null();
    }
}

QStringList EntryTypeSelectLogic::EntryType() const
{
    QStringList letters;
    for (int i = 0; i < TypeCount; ++i)
        if (m_checked[std::size_t(i)])
            letters << Letters()[i];
    return letters;
}

void EntryTypeSelectLogic::setEntryType(const QStringList& letters)
{
    setAll(false);
    for (const QString& letter : letters) {
        // Items that match none of the seven letters exactly, such as "g" or "GR", are skipped.
        const int index = int(Letters().indexOf(letter));
        if (index >= 0)
            setTypeChecked(index, true);
    }
}

bool EntryTypeSelectLogic::EntryTypeAll() const
{
    return EntryType().size() == TypeCount;
}

bool EntryTypeSelectLogic::EntryTypeNone() const
{
    return EntryType().isEmpty();
}

void EntryTypeSelectLogic::SetTypeStd()
{
    // Ticks G, R, A, N and M; T and D stay unticked.
    static const std::array<bool, TypeCount> preset {true, true, true, false, false, true, true};
    for (int i = 0; i < TypeCount; ++i)
        setTypeChecked(i, preset[std::size_t(i)]);
}

void EntryTypeSelectLogic::SetTypeWork()
{
    for (int i = 0; i < TypeCount; ++i)
        setTypeChecked(i, Letters()[i] == QLatin1String("A"));
}

void EntryTypeSelectLogic::setAll(bool checked)
{
    for (int i = 0; i < TypeCount; ++i)
        setTypeChecked(i, checked);
}

void EntryTypeSelectLogic::AllClicked()
{
    // setAll rebuilds only on changed boxes, so this extra rebuild also raises the change notice
    // when every box already had that state.
    SetTypeAll();
    TypeDescriptionUpdate();
}

void EntryTypeSelectLogic::NoneClicked()
{
    SetTypeNone();
    TypeDescriptionUpdate();
}

void EntryTypeSelectLogic::TypeDescriptionUpdate()
{
    // All ticked needs no text; e.g. the preset gives "Eintragsarten: GRANM" and no ticked boxes
    // give "Eintragsarten: Keine".
    if (EntryTypeAll())
        m_typeText.clear();
    else if (EntryTypeNone())
        m_typeText = Prefix + QStringLiteral("Keine");
    else
        m_typeText = Prefix + EntryType().join(QString());
    raiseChanged();
}

void EntryTypeSelectLogic::ArchiveDescriptionUpdate()
{
    switch (m_archiveState) {
    case NotArchived: m_archiveText = QStringLiteral("Archiviert: nein"); break;
    case Archived: m_archiveText = QStringLiteral("Archiviert: ja"); break;
    // For the both state no archive text is shown.
    default: m_archiveText.clear(); break;
    }
    raiseChanged();
}

QString EntryTypeSelectLogic::Description() const
{
    if (m_archiveText.isEmpty())
        return m_typeText;
    return m_typeText.isEmpty() ? m_archiveText : m_typeText + QStringLiteral(" / ") + m_archiveText;
}

QString EntryTypeSelectLogic::SQL() const
{
    // No type ticked matches no entry at all.
    if (EntryTypeNone())
        return QStringLiteral("FALSE");
    QString typeCondition;
    // All seven ticked need no type condition.
    if (!EntryTypeAll()) {
        QStringList quoted;
        for (const QString& letter : EntryType())
            quoted << foundation::StrQuote(letter);
        // The stored type text begins with its letter ("A Arbeitszeit"), as the entries reports read it.
        typeCondition = QStringLiteral("Left(Entry.RecTypeText,1) IN (") + quoted.join(u',') + u')';
    }
    QString archiveCondition;
    if (m_archiveState == NotArchived)
        archiveCondition = QStringLiteral("Entry.Archive = FALSE");
    else if (m_archiveState == Archived)
        archiveCondition = QStringLiteral("Entry.Archive = TRUE");
    // E.g. types G and A, not archived, give "((Left(Entry.RecTypeText,1) IN (...)) AND
    // (Entry.Archive = FALSE))"; all types with archive both give an empty string.
    QString joined;
    if (!typeCondition.isEmpty() && !archiveCondition.isEmpty())
        joined = u'(' + typeCondition + QStringLiteral(") AND (") + archiveCondition + u')';
    else
        joined = typeCondition + archiveCondition;
    return joined.isEmpty() ? QString() : u'(' + joined + u')';
}

}  // namespace selection
