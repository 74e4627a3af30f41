/*
 * Holds the widget state of both sides of a date range and recomputes the resulting dates after
 * each change. The public setters return early when the value is unchanged; otherwise they call a
 * handler, and handlers cascade: a mode click refills the type list, which runs the type click,
 * which lays out the frames and may make the other side follow. The paths end in
 * DescriptionUpdate, which feeds both sides to RangeCompute, rebuilds the description, captions
 * and SQL in RangeDescribe and raises the change notification. m_limits bounds the pickers and the
 * default dates, and m_fromDateOnly switches to the single-date look, where the start is "Exakt"
 * and the end stays empty.
 */
#include "selection/DateRangeLogic.h"

#include "foundation/DateFunctions.h"
#include "foundation/InputChecks.h"
#include "foundation/SqlText.h"
#include "foundation/TextFunctions.h"
#include "platform/Clock.h"

#include <cstdlib>

namespace selection {

namespace {

using value::Date;
using value::Variant;

const QString kDatum = QStringLiteral("Datum");
const QString kTag = QStringLiteral("Tag");
const QString kJahr = QStringLiteral("Jahr");

// The list for a side chosen by date (mode 1). The counted list (modes 2 and 4) differs only at
// index 0, "Tag" instead of "Datum", so a type index means the same period in both lists from
// index 1 on.
QStringList pickedTypes()
{
    return {kDatum, QStringLiteral("Woche"), QStringLiteral("Monat"), QStringLiteral("Quartal"),
        QStringLiteral("Semester"), kJahr};
}

QStringList countedTypes()
{
    return {kTag, QStringLiteral("Woche"), QStringLiteral("Monat"), QStringLiteral("Quartal"),
        QStringLiteral("Semester"), kJahr};
}

// A type counts as a period of a year when PeriodCount gives it a positive number of periods; such
// types get the year box and the number list.
bool isPeriodOfYear(const QString& type)
{
    return PeriodCount(type) > 0;
}

OptionalDate optionalDate(const Variant& v)
{
    if (v.kind() == Variant::Kind::Date)
        return v.dateValue();
    return std::nullopt;
}

Variant variantOf(const OptionalDate& d)
{
    return d ? Variant(*d) : Variant::null();
}

// Text that is not a whole number after trimming, including empty text, reads as 0; for example "
// 12 " gives 12, while "12a" gives 0.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

DateRangeLogic::DateRangeLogic()
{
    // SetFromDateOnly(false, ...) sets m_allowEmpty to true whatever is passed, because allowEmpty
    // only counts in the single-date look.
    SetFromDateOnly(false, false);
    ControlReset();
}

Date DateRangeLogic::today() const
{
    return platform::clock().now().datePart();
}

void DateRangeLogic::ControlReset()
{
    Prefix = QStringLiteral("Datum: ");
    Postfix.clear();
    // The picker limits are recomputed before RangeReset, so its setPicked calls clamp against the
    // current limits.
    m_pickerMin = PickerMinDate(m_limits);
    m_pickerMax = PickerMaxDate(m_limits);
    RangeReset(std::nullopt, std::nullopt);
}

Variant DateRangeLogic::MinDate() const
{
    return variantOf(m_limits.min);
}

Variant DateRangeLogic::MaxDate() const
{
    return variantOf(m_limits.max);
}

void DateRangeLogic::setMinDate(const Variant& date)
{
    // A value that is not a date clears the lower limit. The start is then reset to the default
    // DateDefault derives from the new picker minimum, and the end to the plain default.
    m_limits.min = optionalDate(date);
    m_pickerMin = PickerMinDate(m_limits);
    RangeReset(m_pickerMin, std::nullopt);
}

void DateRangeLogic::setMaxDate(const Variant& date)
{
    m_limits.max = optionalDate(date);
    m_pickerMax = PickerMaxDate(m_limits);
    RangeReset(std::nullopt, m_pickerMax);
}

QString DateRangeLogic::Description() const
{
    return m_description.isEmpty() ? QString() : Prefix + m_description + Postfix;
}

QString DateRangeLogic::SQL(const QString& dateToken) const
{
    // An empty condition comes back as it is. An empty column keeps the "<DATE_TOKEN>" placeholder
    // in the text, and any other column replaces each occurrence of it.
    if (m_sqlCondition.isEmpty() || dateToken.isEmpty())
        return m_sqlCondition;
    return foundation::StrReplace(m_sqlCondition, QStringLiteral("<DATE_TOKEN>"), dateToken);
}

Variant DateRangeLogic::DateFrom() const
{
    return variantOf(m_range.from);
}

Variant DateRangeLogic::DateTo() const
{
    return variantOf(m_range.to);
}

QStringList DateRangeLogic::ModeCaptions(Side side)
{
    if (side == Side::From)
        return {QStringLiteral("(leer)"), kDatum, QStringLiteral("Anzahl"), QStringLiteral("Exakt")};
    // The caption's index is the mode number. The end's list holds an empty caption at 3 so that
    // "Bereich" keeps mode 4.
    return {QStringLiteral("(leer)"), kDatum, QStringLiteral("Anzahl"), QString(), QStringLiteral("Bereich")};
}

// ---- widget changes -------------------------------------------------------------------------

void DateRangeLogic::setMode(Side s, int mode)
{
    // The start accepts modes 0 to 3, the end 0, 1, 2 and 4. Invalid and unchanged values are
    // dropped, so the handlers run only on a real change, which also keeps handlers that call
    // setMode from looping.
    const bool valid = s == Side::From ? mode >= 0 && mode <= 3 : mode == 0 || mode == 1 || mode == 2 || mode == 4;
    if (!valid || sideOf(s).mode == mode)
        return;
    sideOf(s).mode = mode;
    if (s == Side::From)
        FromModeClick(mode);
    else
        ToModeClick(mode);
}

void DateRangeLogic::setTypeIndex(Side s, int index)
{
    DateRangeSide& side = sideOf(s);
    // An index outside the list, including -1, or the current index changes nothing and runs no
    // handler.
    if (index < 0 || index >= side.types.size() || index == side.typeIndex)
        return;
    side.typeIndex = index;
    if (s == Side::From)
        FromTypeClick();
    else
        ToTypeClick();
}

void DateRangeLogic::setTypeText(Side s, const QString& type)
{
    // A type not in the list gives -1, which setTypeIndex ignores, so the side keeps its type.
    setTypeIndex(s, int(sideOf(s).types.indexOf(type)));
}

void DateRangeLogic::setNumberIndex(Side s, int index)
{
    DateRangeSide& side = sideOf(s);
    // The index must lie within 0..numberCount-1; with numberCount 0, no index is accepted.
    if (index < 0 || index >= side.numberCount || index == side.numberIndex)
        return;
    side.numberIndex = index;
    DescriptionUpdate();
}

void DateRangeLogic::setEndChecked(Side s, bool checked)
{
    if (sideOf(s).endChecked == checked)
        return;
    sideOf(s).endChecked = checked;
    DescriptionUpdate();
}

void DateRangeLogic::setYearEndChecked(Side s, bool checked)
{
    if (sideOf(s).yearEndChecked == checked)
        return;
    sideOf(s).yearEndChecked = checked;
    DescriptionUpdate();
}

void DateRangeLogic::setPicked(Side s, Date date)
{
    // The time part is dropped, then the date is clamped. For example, with a picker minimum of
    // 01.01.2000, 15.06.1999 becomes 01.01.2000. The comparison comes after clamping, so a date
    // that clamps to the current value changes nothing.
    Date d = date.datePart();
    if (d < m_pickerMin)
        d = m_pickerMin;
    if (d > m_pickerMax)
        d = m_pickerMax;
    if (sideOf(s).picked == d)
        return;
    sideOf(s).picked = d;
    DescriptionUpdate();
}

bool DateRangeLogic::ValidateYear(Side s)
{
    bool cancel = false;
    // The text NumberCheck returns replaces the box's text. The current year, or 1 for the count,
    // is passed as its second argument.
    sideOf(s).yearText = foundation::NumberCheck(sideOf(s).yearText, today().year(), cancel);
    return cancel;
}

bool DateRangeLogic::ValidateCount(Side s)
{
    bool cancel = false;
    sideOf(s).countText = foundation::NumberCheck(sideOf(s).countText, 1, cancel);
    return cancel;
}

void DateRangeLogic::YearLeft(Side s)
{
    // For example, "1850" becomes "1900", and "3500" becomes "3000" on the start but "2999" on the
    // end. Text that is not a number reads as 0 and becomes "1900".
    const int year = wholeNumber(sideOf(s).yearText);
    const int highest = s == Side::From ? 3000 : 2999;
    if (year < 1900)
        sideOf(s).yearText = QStringLiteral("1900");
    else if (year > highest)
        sideOf(s).yearText = QString::number(highest);
    DescriptionUpdate();
}

void DateRangeLogic::CountLeft(Side s)
{
    // "-3" becomes "3". Zero is kept, and text that is not a number stays as typed, because
    // wholeNumber reads it as 0.
    const int count = wholeNumber(sideOf(s).countText);
    if (count < 0)
        sideOf(s).countText = QString::number(std::abs(count));
    DescriptionUpdate();
}

void DateRangeLogic::YearButtonClicked(Side s, YearButton button)
{
    DateRangeSide& side = sideOf(s);
    switch (button) {
    // Text that is not a number counts from 0, giving "-1" or "1". The range is enforced only when
    // the box is left (YearLeft).
    case YearButton::Previous: side.yearText = QString::number(wholeNumber(side.yearText) - 1); break;
    case YearButton::Next: side.yearText = QString::number(wholeNumber(side.yearText) + 1); break;
    case YearButton::Current: side.yearText = QString::number(today().year()); break;
    }
    DescriptionUpdate();
}

bool DateRangeLogic::countMode(Side s) const
{
    // The start counts only in mode 2 ("Anzahl"), the end in 2 and 4 ("Bereich"). In these modes
    // the count box takes the place of the number list.
    return s == Side::From ? m_from.mode == 2 : m_to.mode == 2 || m_to.mode == 4;
}

// In count mode, Previous stops at 1 (count "3" becomes "2", "1" stays), Next has no upper bound
// and Current resets the count to "1". Otherwise these buttons move numberIndex within the list,
// and Current moves it to the period that holds today when CurrentPeriodIndex finds one. First and
// Last always move the number list.
void DateRangeLogic::NumberButtonClicked(Side s, NumberButton button)
{
    DateRangeSide& side = sideOf(s);
    const bool counting = countMode(s);
    const int count = wholeNumber(side.countText);
    switch (button) {
    case NumberButton::First: setNumberIndex(s, 0); break;
    case NumberButton::Last: setNumberIndex(s, side.numberCount - 1); break;
    case NumberButton::Previous:
        if (counting) {
            if (count > 1)
                side.countText = QString::number(count - 1);
        } else if (side.numberIndex > 0) {
            setNumberIndex(s, side.numberIndex - 1);
        }
        break;
    case NumberButton::Next:
        if (counting)
            side.countText = QString::number(count + 1);
        else if (side.numberIndex < side.numberCount - 1)
            setNumberIndex(s, side.numberIndex + 1);
        break;
    case NumberButton::Current:
        if (counting) {
            side.countText = QStringLiteral("1");
        } else if (const auto index = CurrentPeriodIndex(side.type(), today())) {
            setNumberIndex(s, *index);
        }
        break;
    }
    DescriptionUpdate();
}

// ---- the handlers ---------------------------------------------------------------------------

void DateRangeLogic::FromModeClick(int i)
{
    // A chosen start ("Datum") offers every end mode. An empty or counted start offers only
    // "(leer)" and "Datum", so an end counting from it is dropped back to "(leer)".
    m_to.modeEnabled.fill(false);
    if (i == 1) {
        m_to.modeEnabled.fill(true);
    } else if (i == 0 || i == 2) {
        m_to.modeEnabled[0] = true;
        m_to.modeEnabled[1] = true;
        if (m_to.mode == 2 || m_to.mode == 4)
            setMode(Side::To, 0);
    } else if (i == 3) {
        // The end is set to "(leer)" while its options are still enabled, and only then is every
        // end option disabled.
        setMode(Side::To, 0);
        m_to.modeEnabled.fill(false);
    }
    m_from.types.clear();
    // Setting typeIndex to -1 makes the following setTypeIndex(0) count as a change, so
    // FromTypeClick runs even when index 0 was already chosen.
    m_from.typeIndex = -1;
    m_from.typesVisible = false;
    if (i == 1)
        m_from.types = pickedTypes();
    else if (i == 2)
        m_from.types = countedTypes();
    else if (i == 3)
        m_from.types = {kDatum};
    m_from.typesVisible = i == 1 || i == 2;
    // Without a type list ("(leer)"), FromTypeClick is called directly, so the frames are still
    // laid out, all of them hidden.
    if (!m_from.types.isEmpty())
        setTypeIndex(Side::From, 0);
    else
        FromTypeClick();
    DescriptionUpdate();
}

void DateRangeLogic::ToModeClick(int i)
{
    m_from.modeEnabled[0] = true;
    m_from.modeEnabled[1] = true;
    m_from.modeEnabled[3] = true;
    // The start's "Anzahl" is offered only while the end is chosen by date, since a counted start
    // counts back from that end.
    m_from.modeEnabled[2] = i == 1;
    m_to.types.clear();
    m_to.typeIndex = -1;
    m_to.typesVisible = false;
    if (i == 1) {
        m_to.types = pickedTypes();
        setTypeIndex(Side::To, 0);
    } else if (i == 2 || i == 4) {
        m_to.types = countedTypes();
        setTypeIndex(Side::To, 0);
        // A start chosen as a period, not as a plain date, gives the counted end the same type.
        // For example, a start of "Monat" gives an end of n months instead of n days.
        if (m_from.mode == 1 && m_from.type() != kDatum)
            setTypeText(Side::To, m_from.type());
    }
    if (!m_to.types.isEmpty())
        m_to.typesVisible = true;
    else
        ToTypeClick();
    DescriptionUpdate();
}

// The frames of a side by its type; the start's boxes start unchecked, the end's checked.
void DateRangeLogic::typeLayout(Side s)
{
    DateRangeSide& side = sideOf(s);
    side.dateFrameVisible = false;
    side.yearFrameVisible = false;
    side.countFrameVisible = false;
    // In count mode only the count box shows, labelled "Anzahl", without the end-of-period box;
    // the type decides nothing more here.
    if (countMode(s)) {
        side.countLabel = QStringLiteral("Anzahl");
        side.countFrameVisible = true;
        side.countTextVisible = true;
        side.endVisible = false;
        return;
    }
    side.countTextVisible = false;
    side.endVisible = true;
    setEndChecked(s, s == Side::To);
    setYearEndChecked(s, s == Side::To);
    side.yearEndVisible = false;
    const QString type = side.type();
    // "Datum" and "Tag" show the picker. A period of a year shows the year box and the number
    // list. "Jahr" shows the year box with its end-of-year box.
    if (type == kDatum || type == kTag) {
        side.dateFrameVisible = true;
    } else if (isPeriodOfYear(type)) {
        side.yearFrameVisible = true;
        CountListFill(s, type);
    } else if (type == kJahr) {
        side.yearFrameVisible = true;
        side.yearEndVisible = true;
    }
}

void DateRangeLogic::FromTypeClick()
{
    typeLayout(Side::From);
    // After the layout, an end that is counted takes the start's type, unless the start itself is
    // counting or has no type.
    if (!countMode(Side::From) && !m_from.type().isEmpty())
        ToTypeFollow();
    DescriptionUpdate();
}

void DateRangeLogic::ToTypeClick()
{
    typeLayout(Side::To);
    const QString type = m_to.type();
    // Only a period or a year on the end pulls a counted start along; an end of "Datum" leaves the
    // start's type alone.
    if (!countMode(Side::To) && (isPeriodOfYear(type) || type == kJahr))
        FromTypeFollow();
    DescriptionUpdate();
}

void DateRangeLogic::CountListFill(Side s, const QString& type)
{
    DateRangeSide& side = sideOf(s);
    side.countLabel = type;
    side.numberCount = PeriodCount(type);
    // Setting numberIndex to -1 first makes setNumberIndex(0) a change, so the first period is
    // chosen and the description updates.
    side.numberIndex = -1;
    setNumberIndex(s, 0);
    side.countTextVisible = false;
    side.countFrameVisible = true;
}

void DateRangeLogic::ToTypeFollow()
{
    // Only an end in mode 2 or 4 follows. Its count resets to "1", and it takes the start's index,
    // which names the same period from index 1 on; for example, start "Monat" at index 2 gives end
    // index 2, "Monat".
    if (m_to.mode != 2 && m_to.mode != 4)
        return;
    m_to.countText = QStringLiteral("1");
    setTypeIndex(Side::To, m_from.typeIndex);
}

void DateRangeLogic::FromTypeFollow()
{
    if (m_from.mode != 2)
        return;
    m_from.countText = QStringLiteral("1");
    setTypeIndex(Side::From, m_to.typeIndex);
}

// ---- setters --------------------------------------------------------------------------------

void DateRangeLogic::SidePick(Side s, const Variant& date, int dateMode)
{
    // Missing returns before anything changes. Null, or any other value that is not a date,
    // empties the side through mode 0. A date first sets dateMode, then becomes the picker's value
    // through DateDefault and the limits.
    if (date.isMissing())
        return;
    if (const OptionalDate d = optionalDate(date)) {
        setMode(s, dateMode);
        setPicked(s, DateDefault(d, m_limits, today()));
    } else {
        setMode(s, 0);
    }
}

void DateRangeLogic::SetFromTo(const Variant& dateFrom, const Variant& dateTo)
{
    // In the single-date look only the start is used, in "Exakt" (3), and dateTo is ignored. A
    // start that is given, as a date or as Null, also resets the end to "(leer)".
    if (m_fromDateOnly) {
        SidePick(Side::From, dateFrom, 3);
        if (!dateFrom.isMissing())
            setMode(Side::To, 0);
    } else {
        SidePick(Side::From, dateFrom, 1);
        SidePick(Side::To, dateTo, 1);
    }
    DescriptionUpdate();
}

void DateRangeLogic::SetDay(Date day, int count)
{
    SetFromTo(Variant(day.datePart()), Variant::missing());
    // Mode 1 also rebuilds the end's options through FromModeClick. The count is written after the
    // mode and type changes, whose handlers can reset a count to "1". For example, SetDay(d, 7)
    // leaves the end counting 7 "Tag".
    setMode(Side::From, 1);
    if (count != 0) {
        setMode(Side::To, 2);
        setTypeText(Side::To, kTag);
        m_to.countText = QString::number(count);
    } else {
        setMode(Side::To, 0);
    }
    DescriptionUpdate();
}

void DateRangeLogic::SetWeek(int year, int week, int count)
{
    PeriodSet(QStringLiteral("Woche"), year, week, count);
}

void DateRangeLogic::SetMonth(int year, int month, int count)
{
    PeriodSet(QStringLiteral("Monat"), year, month, count);
}

void DateRangeLogic::SetQuarter(int year, int quarter, int count)
{
    PeriodSet(QStringLiteral("Quartal"), year, quarter, count);
}

void DateRangeLogic::SetSemester(int year, int semester, int count)
{
    PeriodSet(QStringLiteral("Semester"), year, semester, count);
}

void DateRangeLogic::SetYear(int year, int count)
{
    PeriodSet(kJahr, year, 0, count);
}

void DateRangeLogic::PeriodSet(const QString& type, int year, int number, int count)
{
    // In the single-date look the start keeps its mode. CountListFill runs again so that the list
    // is filled even when setTypeText found the type already chosen and did nothing. A number of 3
    // picks index 2. Number 0, as SetYear passes, leaves the list alone.
    m_from.yearText = QString::number(year);
    if (!m_fromDateOnly)
        setMode(Side::From, 1);
    setTypeText(Side::From, type);
    if (number > 0) {
        CountListFill(Side::From, type);
        setNumberIndex(Side::From, number - 1);
    }
    if (count > 0) {
        setMode(Side::To, 2);
        m_to.countText = QString::number(count);
    } else {
        setMode(Side::To, 0);
    }
    DescriptionUpdate();
}

void DateRangeLogic::QuickApply(const QString& range, int before, int number)
{
    // today is passed so that choices relative to the current date resolve against it. Kind::None
    // changes nothing.
    const QuickSetter q = QuickRangeApply(range, before, number, today());
    switch (q.kind) {
    case QuickSetter::Kind::Day: SetDay(q.day, q.count); break;
    case QuickSetter::Kind::Week: SetWeek(q.year, q.number, q.count); break;
    case QuickSetter::Kind::Month: SetMonth(q.year, q.number, q.count); break;
    case QuickSetter::Kind::Quarter: SetQuarter(q.year, q.number, q.count); break;
    case QuickSetter::Kind::Semester: SetSemester(q.year, q.number, q.count); break;
    case QuickSetter::Kind::Year: SetYear(q.year, q.count); break;
    case QuickSetter::Kind::None: break;
    }
}

void DateRangeLogic::SetFromDateOnly(bool value, bool allowEmpty)
{
    m_fromDateOnly = value;
    // Outside the single-date look, "(leer)" is always allowed. ControlReset then rebuilds both
    // sides under the new look.
    m_allowEmpty = value ? allowEmpty : true;
    ControlReset();
}

void DateRangeLogic::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Both sides are given Null, which empties them; in the single-date look, the start and the
    // end.
    SetFromTo(Variant::null(), Variant::null());
}

void DateRangeLogic::RangeReset(const OptionalDate& start, const OptionalDate& end)
{
    // Both counts go back to "1", and each year box takes its picker's year. setMode(..., 0) runs
    // no handler when a side is already at 0.
    m_from.countText = QStringLiteral("1");
    m_to.countText = QStringLiteral("1");
    setPicked(Side::From, DateDefault(start, m_limits, today()));
    m_from.yearText = QString::number(m_from.picked.year());
    setMode(Side::From, 0);
    setPicked(Side::To, DateDefault(end, m_limits, today()));
    m_to.yearText = QString::number(m_to.picked.year());
    setMode(Side::To, 0);
    // In the single-date look, "Exakt" also runs FromModeClick(3), which empties the end and
    // disables its options. "(leer)" is offered only with allowEmpty, and "Datum" never.
    if (m_fromDateOnly) {
        setMode(Side::From, 3);
        m_from.modeEnabled[0] = m_allowEmpty;
        m_from.modeEnabled[1] = false;
    } else {
        m_from.modeEnabled[0] = true;
        m_from.modeEnabled[1] = true;
    }
    setEndChecked(Side::From, false);
    setEndChecked(Side::To, true);
    setYearEndChecked(Side::From, false);
    setYearEndChecked(Side::To, true);
    DescriptionUpdate();
}

// ---- computing and describing ---------------------------------------------------------------

DateSideInput DateRangeLogic::input(const DateRangeSide& side, int mode) const
{
    DateSideInput in;
    // The mode is passed separately, as the last valid one, because side.mode can still be -1.
    in.mode = mode;
    in.type = side.type();
    in.year = wholeNumber(side.yearText);
    in.number = side.numberIndex;
    in.count = wholeNumber(side.countText);
    in.endShown = side.endVisible;
    in.endChecked = side.endChecked;
    in.yearEndShown = side.yearEndVisible;
    in.yearEndChecked = side.yearEndChecked;
    in.picked = side.picked;
    return in;
}

void DateRangeLogic::DescriptionUpdate()
{
    // A side still at -1 keeps the previously used mode, 0 at first, so RangeCompute never
    // receives -1.
    if (m_from.mode >= 0)
        m_fromMode = m_from.mode;
    if (m_to.mode >= 0)
        m_toMode = m_to.mode;
    m_range = RangeCompute(input(m_from, m_fromMode), input(m_to, m_toMode), m_limits);
    RangeDescribe();
    raiseChanged();
}

void DateRangeLogic::RangeDescribe()
{
    QString startText;
    if (!m_range.from) {
        startText = m_fromDateOnly ? QStringLiteral("(Kein Datum)") : QStringLiteral("(von)");
    } else {
        startText = foundation::DateLong(Variant(*m_range.from));
        // A date equal to a limit is marked. The opposite mark, such as a start equal to the
        // maximum, is added only when both limits are set.
        if (m_limits.min && *m_range.from == *m_limits.min)
            startText += QStringLiteral("  [MIN]");
        else if (m_limits.min && m_limits.max && *m_range.from == *m_limits.max)
            startText += QStringLiteral("  [MAX]");
    }
    QString endText;
    if (!m_range.to) {
        endText = QStringLiteral("(bis)");
    } else {
        endText = foundation::DateLong(Variant(*m_range.to));
        if (m_limits.max && *m_range.to == *m_limits.max)
            endText += QStringLiteral("  [MAX]");
        else if (m_limits.max && m_limits.min && *m_range.to == *m_limits.min)
            endText += QStringLiteral("  [MIN]");
    }
    m_from.caption = m_fromDateOnly ? QStringLiteral("(Kein Datum)") : QStringLiteral("(von)");
    m_to.caption = QStringLiteral("(bis)");
    m_description.clear();
    // The condition keeps the placeholder, which SQL() later replaces with the caller's column,
    // and it is built before the noRange return below.
    m_sqlCondition = foundation::SqlDateRange(QStringLiteral("<DATE_TOKEN>"), variantOf(m_range.from), variantOf(m_range.to));
    // Without a range the description stays empty, and both captions keep their placeholders.
    if (m_range.noRange)
        return;
    if (m_range.exact) {
        m_description = QStringLiteral("Am ") + startText;
        m_from.caption = m_description;
    } else if (!m_range.from) {
        m_description = QStringLiteral("Bis am ") + endText;
        m_to.caption = m_description;
    } else if (!m_range.to) {
        m_description = QStringLiteral("Ab dem ") + startText;
        m_from.caption = m_description;
    } else {
        // An end before the start keeps both dates but marks the description and the end caption;
        // for example, from 10.03. to 01.03.
        const QString marker = *m_range.to >= *m_range.from ? QString() : QStringLiteral("  [BIS < VON]");
        m_description = QStringLiteral("Vom ") + startText + QStringLiteral(" bis am ") + endText + marker;
        m_from.caption = QStringLiteral("Vom ") + startText;
        m_to.caption = QStringLiteral("Bis am ") + endText + marker;
    }
}

}  // namespace selection
