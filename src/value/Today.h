#pragma once
// The calendar date the value layer reads (a date text without a year takes the year of today).
// The system's calendar unless a program or test installs a source: platform::setClock installs the
// clock in use, a test pins a date with Today::Scope.

#include <QDate>
#include <functional>

namespace value {

class Today {
public:
    using Source = std::function<QDate()>;

    static QDate date();
    // An empty source restores the system's calendar.
    static void setSource(Source source);
    static Source source();

    // Today stands at `date` for the scope's lifetime; the previous source comes back after it.
    class Scope {
    public:
        explicit Scope(QDate date);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Source m_previous;
    };
};

}  // namespace value
