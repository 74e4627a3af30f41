/*
 * Keeps a booking's movements as objects: callers count from 1, the list counts from 0. data and
 * setData convert between these objects and the plain MovementData the store uses.
 */
#include "suite/engine/BookMovements.h"

#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

namespace {

int optionalId(const value::Variant& v)
{
    // An argument without a value maps to 0, the stored marker for no counter account or no tax
    // code.
    return v.hasValue() ? value::CLng(v) : 0;
}

} // namespace

std::shared_ptr<BookMovement> BookMovements::Item(int index) const
{
    if (index < 1 || index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_items[index - 1];
}

void BookMovements::RemoveAt(int index)
{
    if (index < 1 || index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    m_items.removeAt(index - 1);
}

std::shared_ptr<BookMovement> BookMovements::Add(int accountId, const value::Variant& balancingAccountId,
    const QString& text, value::Currency amount, value::Currency fcAmount, const value::Variant& taxId,
    const value::Variant&, const value::Variant&, int)
{
    // Nothing is checked here; the accounts and amounts are checked when the booking is saved, by
    // BookingStore::validate.
    auto movement = std::make_shared<BookMovement>(
        MovementData {accountId, optionalId(balancingAccountId), amount, fcAmount, text, optionalId(taxId)});
    m_items.append(movement);
    return movement;
}

std::vector<MovementData> BookMovements::data() const
{
    std::vector<MovementData> movements;
    for (const auto& item : m_items)
        movements.push_back(item->data());
    return movements;
}

void BookMovements::setData(const std::vector<MovementData>& movements)
{
    // Replaces every item with new objects, so movement objects handed out earlier no longer
    // belong to this list.
    m_items.clear();
    for (const MovementData& m : movements)
        m_items.append(std::make_shared<BookMovement>(m));
}

} // namespace suite
