/*
 * Holds one process-wide date source in a function-local static; date() calls it when set, else
 * reads the system date, and Scope swaps it and restores the saved one.
 */
#include "value/Today.h"

namespace value {

namespace {
Today::Source& current()
{
    static Today::Source source;
    return source;
}
}  // namespace

QDate Today::date()
{
    return current() ? current()() : QDate::currentDate();
}

void Today::setSource(Source source)
{
    current() = std::move(source);
}

Today::Source Today::source()
{
    return current();
}

Today::Scope::Scope(QDate date)
    : m_previous(current())
{
    current() = [date] { return date; };
}

Today::Scope::~Scope()
{
    current() = std::move(m_previous);
}

}  // namespace value
