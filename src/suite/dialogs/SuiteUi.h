#pragma once
// How the suite asks the user beyond forms (which go through ui::formUi()): file questions and the
// booking and table editors go through the current SuiteUi, a Qt one in the GUI host and a scripted
// one in tests and headless runs.

#include <QString>

namespace suite {

struct BookingDraft;
struct FileRequest;
struct TableDraft;

class SuiteUi {
public:
    virtual ~SuiteUi() = default;

    // The chosen file's full path; "" when cancelled.
    virtual QString askFile(const FileRequest& request) = 0;
    // Lets the user edit the booking; false when cancelled. A window keeps itself open until the
    // draft passes its check.
    virtual bool editBooking(BookingDraft& draft) = 0;
    // Lets the user edit the table's rows; false when cancelled.
    virtual bool editTable(TableDraft& draft) = 0;
};

// The SuiteUi in use; never null (a built-in scripted one that cancels everything until a host or
// test sets another).
SuiteUi& suiteUi();
void setSuiteUi(SuiteUi* ui); // null restores the built-in one

} // namespace suite
