#pragma once
// The logic of the entry search dialog frmMultiSelect: the eight criteria, one per frame and tab,
// the tabs in the order they were shown, the running summary, and the whole query over Finance
// bookings (SQLFin) or time-and-fee entries (SQLRep) joined from the criteria's conditions.
//
// Face: a tab strip with TabCaptions() whose tab n brings frame TabOrder()[n] to the front, each
// frame holding the face of its criterion; lblSelected shows SelectedLabel() (re-read on Changed);
// "&Ok" calls Accept, "Abbruch" and closing leave DialogCanceled set. Choose() runs before the
// modal show.

#include "selection/AccountSelectLogic.h"
#include "selection/AccountTypeSelectLogic.h"
#include "selection/AmountSelectLogic.h"
#include "selection/ChangeNotifier.h"
#include "selection/DateRangeLogic.h"
#include "selection/EntryTypeSelectLogic.h"
#include "selection/JournalSelectLogic.h"
#include "selection/SortCountLogic.h"
#include "selection/TextSearchLogic.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

namespace jet {
class Database;
}

namespace selection {

class MultiSelectCriteria : public ChangeNotifier {
public:
    // The frames 1 to 8, in this order.
    enum Frame { FrameDateRange = 1, FrameSortCount, FrameTextSearch, FrameAmountSelect, FrameAccountSelect,
        FrameJournalSelect, FrameAccountTypeSelect, FrameEntryTypeSelect };
    static constexpr int FrameCount = 8;

    MultiSelectCriteria();

    DateRangeLogic DateRange;
    SortCountLogic SortCount;
    TextSearchLogic TextSearch;
    AmountSelectLogic AmountSelect;
    AccountSelectLogic AccountSelect;
    JournalSelectLogic JournalSelect;
    AccountTypeSelectLogic AccountTypeSelect;
    EntryTypeSelectLogic EntryTypeSelect;

    // True unless the dialog was left with "&Ok" since the last Choose.
    bool DialogCanceled() const { return m_canceled; }
    // The part of Choose before the modal show: the cancel flag set, the two list criteria loaded.
    void Choose();
    void Accept() { m_canceled = false; }
    // ControlReset of the eight criteria.
    void ControlReset();

    // The frames' tags ("DateRange", "SortCount", ...) and captions ("Datum", "Sortieren/Anzahl", ...).
    static QString FrameTag(int frame);
    static QString FrameCaption(int frame);
    // The enabled state of the frame with that tag (case-sensitive); False for an unknown tag.
    bool FrameEnabled(const QString& tag) const;
    void setFrameEnabled(const QString& tag, bool show) { FrameShow(tag, show); }
    void setShowAll(bool show) { FrameShow(QString(), show); }
    // Konto, Datum, Text, Betrag, Journal, Kontenart, Sortieren/Anzahl.
    void Show_Fin();
    // Konto (clients only, kind fixed), Datum, Eintragsart, Text, Sortieren/Anzahl.
    void Show_Rep();
    // The frames of the tabs in tab order, and the tabs' captions.
    QList<int> TabOrder() const;
    QStringList TabCaptions() const;

    // The count, the shown criteria in tab order, the sort order, then the warning when a list
    // criterion can match nothing; joined by the separator.
    QString Description(const QString& separator = QStringLiteral(" / ")) const;
    const QString& SelectedLabel() const { return m_selectedLabel; }

    QString SQLTop() const;
    QString SQLOrderBy(const QString& codeColumn = QString(), const QString& dateColumn = QString(),
        const QString& idColumn = QString()) const;
    QString SQLWhereFin(const QString& dateColumn = QString(), const QString& textColumn = QString(),
        const QString& amountColumn = QString(), const QString& accountColumn = QString()) const;
    // The Finance query: the columns of the hit list (booking and movement IDs, date, document, account
    // and counter-account codes, text, amount); without a sort order it ends without ORDER BY.
    QString SQLFin() const;
    QString SQLWhereRep(const QString& dateColumn = QString(), const QString& textColumn = QString(),
        const QString& accountColumn = QString()) const;
    QString SQLRep() const;
    // 0 when cancelled or without a database; else the recordset's count (0 or at least 1).
    std::int32_t SQLFinRecordCount() const;
    std::int32_t SQLRepRecordCount() const;

    std::shared_ptr<jet::Database> DatabaseFin() const { return m_databaseFin; }
    // Also hands the database to the account, journal and collective-account criteria.
    void setDatabaseFin(std::shared_ptr<jet::Database> database);
    std::shared_ptr<jet::Database> DatabaseRep() const { return m_databaseRep; }
    void setDatabaseRep(std::shared_ptr<jet::Database> database) { m_databaseRep = std::move(database); }

private:
    void FrameShow(const QString& tag, bool show);
    void TabOrderUpdate(int frame, bool show);
    void SelectedLabelRefresh();
    // The queries without their ORDER BY and closing ";".
    QString sqlFinUnordered() const;
    QString sqlRepUnordered() const;
    static std::int32_t recordCount(jet::Database& database, const QString& sql);

    std::array<bool, FrameCount + 1> m_enabled {};
    QList<int> m_tabOrder;
    bool m_canceled = true;
    QString m_selectedLabel;
    std::shared_ptr<jet::Database> m_databaseFin;
    std::shared_ptr<jet::Database> m_databaseRep;
};

}  // namespace selection
