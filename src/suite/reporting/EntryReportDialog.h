#pragma once
// EntryEditor.ReportDialog: the period and filters of a time-and-fee report. With a Title it asks
// about the item the caller chose (ItemName shown); without one it asks for a project, the report
// kind, whether structured, and further projects to tick.
//
// Answers: ItemCode and ItemName (the project's account code and name), WorkType, Structured,
// CheckedItems (tag-list texts "Chk=1;Code=...;Name=..." of the ticked projects), EntryTypes (the
// entry-type letters), DateFrom and DateTo (dates or Null), Archive and Proforma (Null all, False
// not archived / normal, True archived / proforma only).

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

#include <QStringList>

namespace suite {

class EntryReportDialog : public value::Object {
public:
    explicit EntryReportDialog(DatabasePath path)
        : m_path(std::move(path))
    {
    }

    // Set before Show.
    QString Title;
    QString ItemName;
    bool WorkType = false;
    bool Extended = false; // offers the structured report; its answer's default

    virtual void Show();

    bool Canceled() const { return m_canceled; }
    const QString& ItemCode() const { return m_itemCode; }
    bool Structured() const { return m_structured; }
    const QStringList& CheckedItems() const { return m_checkedItems; }
    const QStringList& EntryTypes() const { return m_entryTypes; }
    const value::Variant& DateFrom() const { return m_dateFrom; }
    const value::Variant& DateTo() const { return m_dateTo; }
    const value::Variant& Archive() const { return m_archive; }
    const value::Variant& Proforma() const { return m_proforma; }

    // The entry-type letters of the time-and-fee entries: G fee, A expense, R invoice line.
    static const QString AllEntryTypes;
    // The letters of a text such as "G, a,R" (the first character of each item, upper case).
    static QStringList entryTypesOf(const value::Variant& text);

private:
    DatabasePath m_path;
    bool m_canceled = true;
    QString m_itemCode;
    bool m_structured = false;
    QStringList m_checkedItems;
    QStringList m_entryTypes;
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    value::Variant m_archive = value::Variant::null();
    value::Variant m_proforma = value::Variant::null();
};

} // namespace suite
