#pragma once
// The logic of the quick date-range dialog frmDateRange: how many periods back the range ends
// ("Vor" 0 to 5), the kind of period ("Zeit") and how many periods it covers ("Anzahl" 0 to 5,
// 0 for an open end). The dialog is kept between uses, so a new Edit starts from the last choice.
//
// Face: Edit shows the dialog modally with Caption(); the option columns bind to chosenBefore/
// chosenRange/chosenNumber (the "Anzahl" column hidden while FromDateOnly), "Ok" to Ok, "Abbrechen"
// to Cancel, "Letzt. Monat" and "Akt. Monat" to LastMonth and ActualMonth; "Heute" shows TodayText.

#include "value/Date.h"

#include <QString>
#include <QStringList>

namespace selection {

class DateRangeQuickChoice {
public:
    static QStringList Ranges();

    bool DialogCanceled = true;
    bool FromDateOnly = false;
    int Before = 0;
    QString Range;
    int Number = 0;

    // Before showing: DialogCanceled True; at the first use "Heute" is set and "Vor" 1, "Monat",
    // "Anzahl" 1 are chosen.
    void Edit(value::Date today);
    QString Caption() const;
    bool NumberVisible() const { return !FromDateOnly; }
    const QString& TodayText() const { return m_todayText; }

    int chosenBefore() const { return m_before; }
    int chosenRange() const { return m_range; }
    int chosenNumber() const { return m_number; }
    void chooseBefore(int index) { m_before = index; }
    void chooseRange(int index) { m_range = index; }
    void chooseNumber(int index) { m_number = index; }

    void Ok();
    void Cancel() {}
    void LastMonth();
    void ActualMonth();

private:
    void ChoiceRead();

    bool m_loaded = false;
    QString m_todayText;
    int m_before = -1;
    int m_range = -1;
    int m_number = -1;
};

}  // namespace selection
