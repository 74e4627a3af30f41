#pragma once
// One line of the VAT form (table VatLines, see finance.sql) with the figures the engine computed for
// it.

#include "value/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace suite {

struct VatLine {
    int id = 0;
    QString code;
    QString caption;
    int level = 1;
    bool isGroupStart = false;
    bool isSum = false;
    bool isNegative = false;
    int source = 0;
    QStringList taxCodes;
    bool hasRate = false;
    bool isComputed = false;
    bool isBalanceBase = false;
    bool inBalance = false;
    QString accountsCaption;
    QString settingCaption;
    QString settingValue;
    QString settingText;
    double rate = 0; // a fraction (0.081)
    QList<int> accounts; // the accounts whose default tax code is one of the line's
    value::Currency turnover;
    value::Currency booked;
};

} // namespace suite
