/*
 * Fills a check list with a general-ledger item and the collective accounts, and turns its ticks
 * into a description and a WHERE part. With every item ticked there is no restriction, and with
 * none ticked everything is excluded.
 */
#include "selection/AccountTypeSelectLogic.h"

#include "selection/ConditionText.h"
#include "selection/RecordFields.h"
#include "jet/Recordset.h"

#include <QStringList>

namespace selection {

AccountTypeSelectLogic::AccountTypeSelectLogic()
{
    ControlReset();
}

void AccountTypeSelectLogic::ControlReset()
{
    Prefix = QStringLiteral("Kontenart: ");
    Postfix.clear();
    m_list.Clear();
}

void AccountTypeSelectLogic::LoadItems()
{
    // Only accounts with IsMaster set are read, in code order, and each is added ticked with "code
    // name" as its text.
    LoadList(QStringLiteral("Finanzbuchhaltung"), QStringLiteral("SELECT * FROM Accounts WHERE (IsMaster = TRUE) ORDER BY Code;"),
        [this](jet::Recordset& rs) {
            m_list.Add(FieldID(rs, QStringLiteral("ID")),
                FieldText(rs, QStringLiteral("Code")) + QStringLiteral("  ") + FieldText(rs, QStringLiteral("Name")), true);
        });
}

QString AccountTypeSelectLogic::Description() const
{
    if (m_list.All())
        return QString();
    if (m_list.None())
        return Prefix + QStringLiteral("Keine") + Postfix;
    QStringList checkedTexts;
    for (const CheckListItem& item : m_list.items())
        if (item.checked)
            checkedTexts << item.text;
    return Prefix + checkedTexts.join(QStringLiteral(", ")) + Postfix;
}

QString AccountTypeSelectLogic::SQL() const
{
    if (m_list.All())
        return QString();
    if (m_list.None())
        return QStringLiteral("FALSE");
    QString ledger;
    QString masterIDs;
    for (const CheckListItem& item : m_list.items()) {
        if (!item.checked)
            continue;
        // ID 0 stands for the whole general ledger, and every other ticked ID goes into the
        // MasterID list, so ticking only 12 gives "(Accounts.MasterID IN (12))".
        const std::int32_t id = CheckList::ItemIDFromKey(item.key);
        if (id == 0)
            ledger = QStringLiteral("Accounts.IsGeneralLedger");
        else
            AppendNonEmpty(masterIDs, QString::number(id), QStringLiteral(", "));
    }
    QString condition = ledger;
    if (!masterIDs.isEmpty())
        AppendNonEmpty(condition, QStringLiteral("Accounts.MasterID IN (") + masterIDs + u')', QStringLiteral(" OR "));
    return u'(' + condition + u')';
}

}  // namespace selection
