#pragma once
// The logic of ctlAmountSelect: a signed amount column restricted by a range ("von - bis"), an exact
// amount ("exakt") or an amount with a percentage margin ("+ / -"), on both sides ("Alle": the
// absolute value), debit ("Soll") or credit ("Haben"). Numbers enter the condition in the invariant
// form with "." whatever the regional settings; the summary shows them with "#,##0.00".
//
// Face: options "Bereich" (RangeTypes()) bound to rangeType/setRangeType, "Saldo" (Sides()) to
// side/setSide; the boxes' texts to fromText/toText (setFromText/setToText while typing),
// ValidateFrom/ValidateTo on Validate (true keeps the focus), BoxLeft on LostFocus; the percentage
// list (RangeEntries()) to percentIndex/setPercentIndex; captions and visibility from FromCaption,
// ToVisible, RangeVisible; the label shows Description (re-read on Changed).

#include "selection/ChangeNotifier.h"
#include "value/Currency.h"

#include <QString>
#include <QStringList>

namespace selection {

class AmountSelectLogic : public ChangeNotifier {
public:
    enum RangeType { FromTo = 0, ExactAmount = 1, PlusMinus = 2 };
    enum Side { BothSides = 0, Debit = 1, Credit = 2 };

    AmountSelectLogic();

    QString Prefix;
    QString Postfix;

    // "Betrag: ", range type "von - bis" put in force, side "Alle", no percentage chosen, then the
    // description rebuilt. The amount boxes keep their texts.
    void ControlReset();

    static QStringList RangeTypes();
    static QStringList Sides();
    // The 101 entries "   0 %" to " 100 %"; the index is the percentage.
    static QStringList RangeEntries();

    int rangeType() const { return m_rangeType; }
    // An option click: when the type changes, captions and visibility follow ("exakt" and "+ / -"
    // empty the to box), then the description is rebuilt.
    void setRangeType(int type);
    int side() const { return m_side; }
    void setSide(int side);
    // -1 while no percentage is chosen (the margin then counts as 0 %).
    int percentIndex() const { return m_percentIndex; }
    void setPercentIndex(int index);

    const QString& fromText() const { return m_fromText; }
    const QString& toText() const { return m_toText; }
    void setFromText(const QString& text) { m_fromText = text; }
    void setToText(const QString& text) { m_toText = text; }
    // The box's Validate: AmountCheck (its warning on no number, the box emptied, true returned to
    // keep the focus), a negative amount made positive, then the bounds put in order.
    bool ValidateFrom() { return validate(m_fromText); }
    bool ValidateTo() { return validate(m_toText); }
    // The LostFocus of either box: the description is rebuilt.
    void BoxLeft() { DescriptionUpdate(); }

    QString FromCaption() const;
    bool ToVisible() const { return m_rangeType == FromTo; }
    bool RangeVisible() const { return m_rangeType == PlusMinus; }

    // The amounts of the boxes (0 when blank); Error 13 for a text that is no number.
    value::Currency AmountFrom() const;
    value::Currency AmountTo() const;
    // The summary as of the last rebuild: Prefix, summary, Postfix; "" when nothing restricts.
    const QString& Description() const { return m_description; }
    // The condition in one pair of parentheses, or ""; the column is "<Amount>" unless given.
    QString SQL(const QString& column = QString()) const;

private:
    struct Built {
        QString condition;
        QString summary;
    };
    Built ConditionBuild(const QString& column) const;
    void applyRangeType(int type);
    bool validate(QString& boxText);
    void AmountsOrder();
    void DescriptionUpdate();

    int m_rangeType = FromTo;
    int m_side = BothSides;
    int m_percentIndex = -1;
    QString m_fromText;
    QString m_toText;
    QString m_description;
};

}  // namespace selection
