#pragma once
// How the suite asks the user: every dialog, chooser and editor of the suite goes through the
// current SuiteUi, a Qt one in the GUI host and a scripted one in tests and headless runs.

#include <QString>

namespace suite {

class DialogForm;
struct BookingDraft;
struct FileRequest;
struct TableDraft;

class SuiteUi {
public:
    virtual ~SuiteUi() = default;

    // Shows the form until the user confirms or cancels; false when cancelled. On true the form's
    // fields hold the answers.
    virtual bool runForm(DialogForm& form) = 0;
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
