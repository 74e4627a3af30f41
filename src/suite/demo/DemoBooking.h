#pragma once
// One generated booking with its movements, as the demo year writer stores it.

#include "suite/engine/BookingData.h"

#include <QString>
#include <vector>

namespace suite {

struct DemoBooking {
    value::Date date;
    int documentId = 0;
    int journalId = 0;
    QString reference;
    value::Date valuta; // serial 0: none
    int kind = 0;
    QString tag;
    QString tags;
    int definitive = 0; // 0: not posted
    QString createdBy;
    value::Date createdAt;
    QString changedBy;
    value::Date changedAt; // serial 0: never changed
    std::vector<MovementData> movements;
};

} // namespace suite
