#pragma once
// TFViewJournal: the journal sheet of bookings of the open Finance business year, one row per
// movement, from the stored query viewBookEntries filtered and sorted as the launcher asks. It serves
// the entry journal, the last-n journal, the personal journal, chosen journals and periods, the entry
// search (also over several business years: Databases), journals of marked and tagged bookings and
// the definitive journal. Double-click and the popup's "Bearbeiten..." open the booking in the
// suite's booking editor.
//
// Sheet (template TFJournal): E1 the client, E2 the title, captions in row 3, data from row 4:
// C booking ID, D movement ID, E date and F document number (on a booking's first row only), G
// account, H counter account, I text, J debit (amount >= 0), K credit (the negated amount below 0);
// every second booking shaded. Several-databases mode: for each database a header row (E, bold:
// "base name (label)") after an empty row, an empty row, its rows; the hidden columns L and M hold
// the database's label and file.
//
// Populate, PopulateDefinitive and Refresh have no trap: a failing query or database ends the command
// with its error; rows written so far stay. A journal with more rows than a sheet holds is refused
// (Error 6) before anything is written; Esc stops the writing, the rows written so far stay.

#include "core/ReportView.h"
#include "value/Variant.h"

#include <QString>

namespace views {

class TFViewJournal : public core::ReportView {
public:
    // Set by the launcher before Populate; every one may stay unset (Empty).
    bool EntryJournalOnly = false; // only chooses the sheet name "Erfassungsjournal"
    bool OwnersEntriesOnly = false; // bookings created or last changed by the current user
    // Journal IDs joined by ","; left out. Error 13 when an item is no whole number.
    value::Variant JournalsToExclude;
    value::Variant DateBeg;
    value::Variant DateEnd;
    value::Variant Where; // a ready Access condition on the fields of viewBookEntries
    value::Variant WhereTxt; // its text, the sheet title
    int LastEntriesCount = 0; // above 0: only that many rows of the newest bookings
    int SortMode = 0; // 1 to 5 (see JournalOrderBy); else by booking ID
    int BookMode = 0; // 0 all, 1 not posted, 2 posted
    value::Variant SheetName;
    // Several-databases mode: "file,label" joined by ";" (only the file's base name counts: it is
    // opened beside the open Finance database). Error 9 for an entry without a comma, 91 for a file
    // that does not open.
    value::Variant Databases;

    // Title, sheet name and query from the members, then the sheet (populateWith).
    void Populate() override;
    // The definitive journal of that number (a whole number; Error 13 else), as Populate.
    void PopulateDefinitive(const value::Variant& DefinitiveJournal);
    // Rewrites the rows with the query of the first Populate while CanRefresh.
    void Refresh() override;
    // Deletes rows 4 to the last written row + 1.
    void DeleteRows() override;

    std::optional<core::DoubleClickPolicy> DoubleClick() const override
    {
        return core::DoubleClickPolicy {.noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einer Buchung!"), QStringLiteral("Buchung öffnen")}};
    }
    // Its key column is the booking ID (column C): ItemOfRow 0 for rows without one.
    core::ReportFrame Frame() const override;

    // The ORDER BY clause of a sort mode.
    static QString JournalOrderBy(int mode);
    // The journal query built by the first Populate or PopulateDefinitive.
    const QString& sql() const { return msSQL; }

protected:
    // Opens the booking; a failure is explained (BookingDatabaseError).
    void OpenItem(long item) override;
    // "Bearbeiten..." (key "Edit"), enabled on a row with a booking.
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // The sheet's name and title from the members.
    void nameSheetAndTitle();
    // The query from the members; LastEntriesCount above 0 sets SortMode to 5.
    void BuildJournalQuery();
    void BuildDefinitiveJournalQuery(int number);
    // The sheet; checkSize False when the caller has checked that the journal fits on a sheet.
    void WriteJournalRows(bool checkSize = true);
    // Error 6 when the journal has more rows than a sheet holds.
    void CheckJournalFits();
    // Opens the booking of the active row, in several-databases mode in the row's database.
    void EditItem();
    bool severalDatabases() const;

    QString msSQL;
    QString msWhere; // the query's condition, also for counting its rows
    QString msSheetName;
    QString msTitle;
};

} // namespace views
