#pragma once
// The fields of the time-and-fee export: per field its name and a text of the form origin, ": ",
// description (the project editor hands them out as ExportFieldName and ExportFieldInfo).

#include <QString>

namespace suite {

class ExportFieldList {
public:
    static int Count();
    // Field i, from 1; Error 9 outside 1 to Count.
    static QString Name(int index);
    static QString Info(int index);
};

} // namespace suite
