#pragma once
// One row of the Accounts table as the engine keeps it in memory while a year is open.

#include "value/Currency.h"

#include <QString>

namespace suite {

struct AccountRecord {
    int id = 0;
    QString code;
    QString name;
    int parentId = 0; // 0: none
    int masterId = 0; // 0: none
    int accountClass = 1;
    bool isSum = false;
    bool isMaster = false;
    bool isGeneralLedger = true;
    bool debitSide = true;
    bool deleteOnCloture = false;
    int typeCode = 0;
    int defaultTaxId = 0;
    int foreignCurrencyId = 0;
    int position = 0; // order among the accounts of one parent, before the code
    value::Currency opening;
    value::Currency openingFC;
};

} // namespace suite
