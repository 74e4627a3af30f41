#pragma once
// frmMultiSelect on the form mechanism: the entry search dialog's criteria (MultiSelectCriteria) as
// declared fields, one group per criterion, each group shown while its frame is: the date range,
// the sort order and count, the text, the amount, the account (by its code), the journals with the
// booked state and the collective accounts; the running summary on top. The entry types of
// time-and-fee entries have no fields here: they keep their preset.
//
// The members of the criteria (Show_Fin, DatabaseFin, SQLFin, ...) are reached through criteria().

#include "selection/MultiSelectCriteria.h"
#include "ui/DialogForm.h"
#include "value/Variant.h"

#include <memory>

namespace selection {

class DateRangeFields;

class MultiSelectForm : public value::Object {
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
    void Choose();
    // The part of Choose before the show: the cancel flag set, the lists loaded and shown.
    void Prepare();
    bool DialogCanceled() const { return m_criteria.DialogCanceled(); }
    // Shows the criteria's state in the fields (after the caller set them from code).
    void show();

private:
    void addFields();
    void listsShow();
    void accountEntered(bool& cancel);

    MultiSelectCriteria m_criteria;
    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Suchen")};
    std::unique_ptr<DateRangeFields> m_dates;
    bool m_showing = false;
};

} // namespace selection
