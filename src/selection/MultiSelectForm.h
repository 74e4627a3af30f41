#pragma once
// frmMultiSelect on the form mechanism: the entry search dialog's criteria (MultiSelectCriteria) as
// declared fields, one tab per criterion, the tabs those the show members chose in their order
// ("Konto", "Datum", "Text", ... after Show_Fin; "Konto", "Datum", "Eintragsart", ... after
// Show_Rep): the account search with its list of hits, the date range with its modes and frames,
// the entry types with the archive box, the text, the amount, the journals with the booked state,
// the collective accounts, the sort order and count; the running summary above the tabs.
//
// The members of the criteria (Show_Fin, DatabaseFin, SQLFin, ...) are reached through criteria().

#include "selection/MultiSelectCriteria.h"
#include "suite/reporting/AddInEntrySearch.h"
#include "ui/DialogForm.h"
#include "value/Variant.h"

#include <memory>

namespace selection {

class AccountSearchPage;
class DateRangePage;
class EntryTypePage;

class MultiSelectForm : public value::Object, public suite::AddInEntrySearch {
public:
    static constexpr const char* Kind = "frmMultiSelect";

    MultiSelectForm();
    ~MultiSelectForm() override;
    MultiSelectForm(const MultiSelectForm&) = delete; // the handlers hold this
    MultiSelectForm& operator=(const MultiSelectForm&) = delete;

    MultiSelectCriteria& criteria() { return m_criteria; }
    const MultiSelectCriteria& criteria() const { return m_criteria; }
    ui::DialogForm& form() { return m_form; }

    // The cancel flag set, the list criteria loaded and shown, then the modal show; "&Ok" clears
    // the flag.
    void Choose() override;
    // The part of Choose before the show: the cancel flag set, the lists loaded and shown.
    void Prepare();
    bool DialogCanceled() const override { return m_criteria.DialogCanceled(); }
    // The members the Reporting module calls (the criteria's, shown in the fields).
    void Show_Rep() override;
    void Show_Fin();
    void setDatabaseFin(std::shared_ptr<jet::Database> database) override;
    void setDatabaseRep(std::shared_ptr<jet::Database> database) override
    {
        m_criteria.setDatabaseRep(std::move(database));
    }
    QString SQLRep() const override { return m_criteria.SQLRep(); }
    QString Description() const override { return m_criteria.Description(); }
    // Shows the criteria's state in the fields (after the caller set them from code).
    void show();

private:
    void addFields();
    void listsShow();

    MultiSelectCriteria m_criteria;
    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Suchen")};
    std::unique_ptr<AccountSearchPage> m_account;
    std::unique_ptr<DateRangePage> m_dates;
    std::unique_ptr<EntryTypePage> m_entryTypes;
    bool m_showing = false;
};

} // namespace selection
