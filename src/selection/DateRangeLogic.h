#pragma once
// The logic of ctlDateRange: a start ("von") and an end ("bis"), each given as nothing, a date, a
// period of a year or a number of periods counted from the other side; the resulting dates, a
// description ("Datum: Vom 01.03.2024 bis am 31.03.2024") and a condition on "<DATE_TOKEN>".
//
// The state mirrors the control's child widgets side by side (DateRangeSide); the change handlers
// follow each other as the widgets' events do, and a handler runs only when a value changes.
// Face: per side the mode options (ModeCaptions, modeEnabled), the type list (types, typeIndex,
// typesVisible), the date frame with the picker (picked, PickerMin/PickerMax), the year frame
// (yearText, the buttons, the end-of-year box), the number frame (numberCount/numberIndex or
// countText, countLabel, the buttons, the end-of-period box) and the frame caption; the start side
// has the quick button (QuickApply with the answer of DateRangeQuickChoice).

#include "selection/ChangeNotifier.h"
#include "selection/PeriodArithmetic.h"
#include "value/Variant.h"

#include <QString>
#include <QStringList>
#include <array>

namespace selection {

struct DateRangeSide {
    int mode = -1;  // the chosen option; -1 before the first choice
    std::array<bool, 5> modeEnabled {true, true, true, true, true};
    QStringList types;
    int typeIndex = -1;
    bool typesVisible = false;
    bool dateFrameVisible = false;
    bool yearFrameVisible = false;
    bool countFrameVisible = false;
    value::Date picked;
    QString yearText;
    bool yearEndVisible = false;
    bool yearEndChecked = false;
    QString countLabel;
    int numberCount = 0;  // entries "1" to numberCount of the number list
    int numberIndex = -1;
    bool countTextVisible = false;  // the count box instead of the number list, "A", "E" and "Ende"
    QString countText = QStringLiteral("1");
    bool endVisible = false;
    bool endChecked = false;
    QString caption;
    QString type() const { return typeIndex >= 0 && typeIndex < types.size() ? types[typeIndex] : QString(); }
};

class DateRangeLogic : public ChangeNotifier {
public:
    enum class Side { From, To };
    enum class YearButton { Previous, Current, Next };
    enum class NumberButton { First, Previous, Current, Next, Last };

    DateRangeLogic();

    QString Prefix;
    QString Postfix;

    // "Datum: ", then both sides reset to "(leer)" ("Exakt" on today in the single-date look).
    void ControlReset();
    value::Variant MinDate() const;
    value::Variant MaxDate() const;
    // A date or Null; the pickers' limits follow and the range is reset.
    void setMinDate(const value::Variant& date);
    void setMaxDate(const value::Variant& date);

    // Prefix, the range in words, Postfix; "" without a range.
    QString Description() const;
    // The condition with every "<DATE_TOKEN>" replaced by the column (kept without one); "" without
    // a range, "FALSE" when the end lies before the start.
    QString SQL(const QString& dateToken) const;
    value::Variant DateFrom() const;
    value::Variant DateTo() const;

    // Missing leaves a side as it is, Null empties it, a date picks it.
    void SetFromTo(const value::Variant& dateFrom = value::Variant::missing(),
        const value::Variant& dateTo = value::Variant::missing());
    void SetDay(value::Date day, int count = 0);
    void SetWeek(int year, int week, int count = 0);
    void SetMonth(int year, int month, int count = 0);
    void SetQuarter(int year, int quarter, int count = 0);
    void SetSemester(int year, int semester, int count = 0);
    void SetYear(int year, int count = 0);
    void SetFromDateOnly(bool value, bool allowEmpty);
    bool FromDateOnly() const { return m_fromDateOnly; }
    static int MinWidth1() { return 3375; }
    static int MinWidth2() { return 6860; }
    // Every child enabled or not, then the range emptied.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    // The quick dialog's answer turned into a setter.
    void QuickApply(const QString& range, int before, int number);

    // The widgets.
    static QStringList ModeCaptions(Side side);
    const DateRangeSide& side(Side s) const { return s == Side::From ? m_from : m_to; }
    void setMode(Side s, int mode);
    void setTypeIndex(Side s, int index);
    void setNumberIndex(Side s, int index);
    void setEndChecked(Side s, bool checked);
    void setYearEndChecked(Side s, bool checked);
    // The picker's value, held within the pickers' limits.
    void setPicked(Side s, value::Date date);
    value::Date PickerMin() const { return m_pickerMin; }
    value::Date PickerMax() const { return m_pickerMax; }
    void setYearText(Side s, const QString& text) { sideOf(s).yearText = text; }
    void setCountText(Side s, const QString& text) { sideOf(s).countText = text; }
    // Validate of the year and count boxes (NumberCheck, its warning); true keeps the focus.
    bool ValidateYear(Side s);
    bool ValidateCount(Side s);
    // LostFocus of the year box (years held within 1900..3000, the end within 1900..2999) and of
    // the count box (a negative count made positive).
    void YearLeft(Side s);
    void CountLeft(Side s);
    void YearButtonClicked(Side s, YearButton button);
    void NumberButtonClicked(Side s, NumberButton button);
    bool toFrameVisible() const { return !m_fromDateOnly; }

private:
    DateRangeSide& sideOf(Side s) { return s == Side::From ? m_from : m_to; }
    void FromModeClick(int i);
    void ToModeClick(int i);
    void FromTypeClick();
    void ToTypeClick();
    void typeLayout(Side s);
    void CountListFill(Side s, const QString& type);
    void ToTypeFollow();
    void FromTypeFollow();
    void setTypeText(Side s, const QString& type);
    // A side given a date (chosen in dateMode and picked), Null (emptied) or Missing (left alone).
    void SidePick(Side s, const value::Variant& date, int dateMode);
    void PeriodSet(const QString& type, int year, int number, int count);
    void RangeReset(const OptionalDate& start, const OptionalDate& end);
    void DescriptionUpdate();
    void RangeDescribe();
    bool countMode(Side s) const;
    DateSideInput input(const DateRangeSide& side, int mode) const;
    value::Date today() const;

    DateRangeSide m_from;
    DateRangeSide m_to;
    int m_fromMode = 0;
    int m_toMode = 0;
    DateRangeResult m_range;
    QString m_description;
    QString m_sqlCondition;
    DateLimits m_limits;
    value::Date m_pickerMin;
    value::Date m_pickerMax;
    bool m_fromDateOnly = false;
    bool m_allowEmpty = true;
    bool m_enabled = true;
};

}  // namespace selection
