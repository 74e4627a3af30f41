#pragma once
// The logic of ctlEntryTypeSelect: the record types of time-and-fee entries (the letters G R A T D N
// M of Entry.RecTypeText) and the archive flag (not archived, archived, both).
//
// Face: seven check boxes (Letters(), Captions()) bound to typeChecked/setTypeChecked, the archive
// box (three states) to archiveState and ArchiveClicked, the buttons "Auszug", "Arbeitsrapport",
// "Alle", "Keine" to SetTypeStd, SetTypeWork, AllClicked, NoneClicked; the labels to TypeText and
// ArchiveText (re-read on Changed).

#include "selection/ChangeNotifier.h"
#include "value/Variant.h"

#include <QString>
#include <QStringList>
#include <array>

namespace selection {

class EntryTypeSelectLogic : public ChangeNotifier {
public:
    static constexpr int TypeCount = 7;
    enum ArchiveState { NotArchived = 0, Archived = 1, ArchiveAny = 2 };

    EntryTypeSelectLogic();

    QString Prefix;
    QString Postfix;

    // "Eintragsarten: ", archive state 0, the preset "Auszug", the archive label rebuilt.
    void ControlReset();

    // "G", "R", "A", "T", "D", "N", "M" and their captions, in the fixed order.
    static QStringList Letters();
    static QStringList Captions();

    bool typeChecked(int index) const { return m_checked[std::size_t(index)]; }
    // A box's click or a change from code: the type summary is rebuilt when the state changes.
    void setTypeChecked(int index, bool checked);
    int archiveState() const { return m_archiveState; }
    // The archive box's click: the next state from the remembered one (0, 1, 2, 0, ...).
    void ArchiveClicked();

    // 0, 1 or Null by the archive state.
    value::Variant Archive() const;
    // The letters of the ticked boxes, in the fixed order.
    QStringList EntryType() const;
    // Unticks all, then ticks the boxes of the items that are one of the seven letters exactly.
    void setEntryType(const QStringList& letters);
    void EntryTypeAllSet() { setAll(true); }
    bool EntryTypeAll() const;
    void EntryTypeNoneSet() { setAll(false); }
    bool EntryTypeNone() const;
    // "Auszug": G R A N M; "Arbeitsrapport": A only.
    void SetTypeStd();
    void SetTypeWork();
    void SetTypeAll() { setAll(true); }
    void SetTypeNone() { setAll(false); }
    // The buttons "Alle" and "Keine": the preset, then one more rebuild.
    void AllClicked();
    void NoneClicked();

    const QString& TypeText() const { return m_typeText; }
    const QString& ArchiveText() const { return m_archiveText; }
    // The type summary, then " / " and the archive summary when there is one.
    QString Description() const;
    QString SQL() const;
    bool NoSelection() const { return EntryTypeNone(); }

private:
    void setAll(bool checked);
    void TypeDescriptionUpdate();
    void ArchiveDescriptionUpdate();

    std::array<bool, TypeCount> m_checked {};
    int m_archiveState = NotArchived;
    QString m_typeText;
    QString m_archiveText;
};

}  // namespace selection
