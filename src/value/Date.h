#pragma once
// Date: days since 1899-12-30 with the time of day as the fraction, as the platform counts them.
// Negative serials count back from 1899-12-30 with the time added forwards: -1.25 is 1899-12-29 06:00.
// Valid dates run from 0100-01-01 to 9999-12-31; constructors outside that raise Error 5.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>

namespace value {

class Date {
public:
    static constexpr double MinSerial = -657434.0;         // 0100-01-01
    static constexpr double MaxSerial = 2958465.999988426; // 9999-12-31 23:59:59

    constexpr Date() = default;
    constexpr explicit Date(double serial) : m_serial(serial) {}

    // An exact civil date (year 100 to 9999); Error 5 for a date that does not exist.
    static Date fromYmd(int year, int month, int day);
    static Date fromYmdHms(int year, int month, int day, int hour, int minute, int second);
    // DateSerial: months and days outside their range roll over; years 0 to 29 mean 2000 to 2029,
    // 30 to 99 mean 1930 to 1999. Error 5 when the result lies outside the valid range.
    static Date serial(int year, int month, int day);
    // TimeSerial: the time of day as a fraction; values roll over as in DateSerial.
    static Date timeSerial(int hour, int minute, int second);
    static Date fromQDate(const QDate& date);
    static Date fromQDateTime(const QDateTime& dateTime);
    static bool isValidSerial(double serial);

    constexpr double serial() const { return m_serial; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // 1 = Sunday ... 7 = Saturday, as Weekday with the default first day.
    int weekday() const;
    Date datePart() const;
    bool hasTime() const;
    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const;

    friend constexpr auto operator<=>(Date a, Date b) = default;

private:
    double m_serial = 0.0;
};

}  // namespace value
