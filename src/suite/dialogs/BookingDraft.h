#pragma once
// What the booking editor's window edits: the booking's head as a form and its lines. A line books
// its amount to the debit account, the credit account, or both (then it is one debit and one credit
// movement against each other); lines with one side only are split bookings.

#include "suite/dialogs/DialogForm.h"

#include <functional>
#include <optional>

namespace suite {

struct BookingLine {
    QString debit; // account code, "" for none
    QString credit; // account code, "" for none
    value::Currency amount;
    value::Currency fcAmount;
    QString text;
    QString taxCode; // "" for none
};

struct BookingDraft {
    explicit BookingDraft(DialogForm head)
        : head(std::move(head))
    {
    }

    DialogForm head;
    QList<BookingLine> lines;
    // Where the window goes, in pixels, when a caller placed it.
    std::optional<std::pair<int, int>> position;
    // The booking's checks: "" when it can be stored, else the German reason. The window keeps
    // itself open until it is "".
    std::function<QString(const BookingDraft&)> check;
};

} // namespace suite
