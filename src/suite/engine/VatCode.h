#pragma once
// The record of one line of the VAT form: Load positions it, the members read that line's settings
// and the figures of the last computation. Before a Load, or for an ID the form lacks, error 5.

#include "suite/engine/VatLine.h"
#include "value/Variant.h"

#include <memory>

namespace suite {

class VatEngine;

class VatCode : public value::Object {
public:
    explicit VatCode(std::shared_ptr<VatEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // The line with that ID, given as decimal text.
    void Load(const QString& LineID);

    value::Currency Turnover() const { return line().turnover; }
    double Rate() const { return line().rate; }
    value::Currency Booked() const { return line().booked; }
    bool IsNegative() const { return line().isNegative; }
    bool HasRate() const { return line().hasRate; }
    bool HasAccounts() const { return !line().accountsCaption.isEmpty(); }
    bool IsComputed() const { return line().isComputed; }
    bool IsBalanceBase() const { return line().isBalanceBase; }
    bool InBalance() const { return line().inBalance; }
    // The indent of the line's settings rows.
    int Level() const { return line().level; }
    QString RateCaption() const { return QStringLiteral("Steuersatz"); }
    bool HasSetting() const { return !line().settingCaption.isEmpty(); }
    QString SettingCaption() const { return line().settingCaption; }
    QString SettingValue() const { return line().settingValue; }
    QString SettingText() const { return line().settingText; }
    QString AccountsCaption() const { return line().accountsCaption; }
    QList<int> Accounts() const { return line().accounts; }

private:
    const VatLine& line() const;

    std::shared_ptr<VatEngine> m_engine;
    int m_id = 0;
};

} // namespace suite
