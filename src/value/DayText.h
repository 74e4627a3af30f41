#pragma once
// The day as messages and forms show it: "dd.MM.yyyy" (31.12.2026), the time left out.

#include "value/Date.h"

#include <QString>

namespace value {

QString dayText(Date date);
QString dayText(const QDate& date);

} // namespace value
