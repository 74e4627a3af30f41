#pragma once
// What the records of the property tree share: loaded by setting Account (a Finance account ID, code
// or EngineAccount) to an account of the record's type code; an account of another type, or none,
// leaves the record empty (Name ""). Key is the account code, which tells records apart.

#include "suite/engine/EngineAccount.h"
#include "suite/property/PropertyBooks.h"

namespace suite {

class PropertyRecord : public value::Object {
public:
    PropertyRecord(std::shared_ptr<const PropertyBooks> books, int typeCode);

    void setAccount(const value::Variant& account);
    // The loaded account; null while empty.
    const std::shared_ptr<EngineAccount>& Account() const { return m_account; }
    bool Loaded() const { return m_account != nullptr; }
    long AccountID() const;
    long TypeCode() const { return m_typeCode; }
    QString Name() const;
    QString Key() const;
    // The tenant accounts below this one, IDs joined by ";" ("" for none).
    QString TenantIDs() const;

protected:
    const PropertyBooks& books() const { return *m_books; }
    const std::shared_ptr<const PropertyBooks>& sharedBooks() const { return m_books; }
    // The loaded account's children of that type, as records of class R.
    template <class R> QList<std::shared_ptr<R>> childRecords(int typeCode) const
    {
        QList<std::shared_ptr<R>> records;
        if (!m_account)
            return records;
        for (const auto& account : m_books->Children(m_account->ID(), typeCode)) {
            auto record = std::make_shared<R>(m_books);
            record->setAccount(value::Variant(std::static_pointer_cast<value::Object>(account)));
            records << record;
        }
        return records;
    }
    // The record of class R of the loaded account's parent.
    template <class R> std::shared_ptr<R> parentRecord() const
    {
        auto record = std::make_shared<R>(m_books);
        if (m_account && m_account->ParentID())
            record->setAccount(value::Variant(std::int32_t(m_account->ParentID())));
        return record;
    }

private:
    std::shared_ptr<const PropertyBooks> m_books;
    int m_typeCode;
    std::shared_ptr<EngineAccount> m_account;
};

} // namespace suite
