#pragma once
// The SuiteUi of the GUI host: modal Qt windows for files, bookings and tables (forms go through
// ui::QtFormUi).

#include "suite/dialogs/SuiteUi.h"

class QWidget;

namespace suite {

class QtSuiteUi : public SuiteUi {
public:
    explicit QtSuiteUi(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }

    QString askFile(const FileRequest& request) override;
    bool editBooking(BookingDraft& draft) override;
    bool editTable(TableDraft& draft) override;

private:
    QWidget* m_parent;
};

} // namespace suite
