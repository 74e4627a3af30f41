#pragma once
// frmWriteAccounts on the form mechanism: the options of the batch account statements ("Kontoauszüge
// drucken"): the positions from and to in the ordered account list, the period (the date-range
// criterion with both frames, its fields named as on the entry search's "Datum" tab), writing into the workbook or printing directly, statements without bookings, a new
// workbook, multi-year statements of client accounts. The positions are checked when left
// (NumberCheck): a bad entry falls back to 1 or to AccountTotal and keeps the focus.
//
// The launcher sets the fields (setValue by their names), calls Choose, and reads them back.

#include "selection/DateRangeLogic.h"
#include "ui/DialogForm.h"

#include <memory>

namespace selection {

class DateRangePage;

class WriteAccountsForm {
public:
    static constexpr const char* Kind = "frmWriteAccounts";

    WriteAccountsForm();
    ~WriteAccountsForm();
    WriteAccountsForm(const WriteAccountsForm&) = delete; // the handlers hold this
    WriteAccountsForm& operator=(const WriteAccountsForm&) = delete;

    bool DialogCanceled = true;
    // What a bad entry in txtEnd falls back to.
    std::int32_t AccountTotal = 0;
    DateRangeLogic DateRange;

    // Sets DialogCanceled and shows the dialog modally; "Ok" clears it.
    void Choose();
    ui::DialogForm& form() { return m_form; }
    const ui::DialogForm& form() const { return m_form; }

    // Field values by name.
    QString text(const QString& name) const;
    bool checked(const QString& name) const;
    // "OptDirect" chosen.
    bool Direct() const;

private:
    void positionLeft(const QString& name, std::int32_t fallBack, bool& cancel);

    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Kontoauszüge drucken")};
    std::unique_ptr<DateRangePage> m_dates;
};

} // namespace selection
