#pragma once
// The cursor over the lines of the VAT form, in form order. Past the last line LineID is 0 and the
// other members give empty values.

#include "suite/engine/VatLine.h"
#include "value/Variant.h"

#include <memory>

namespace suite {

class VatEngine;

class VatPeriod : public value::Object {
public:
    explicit VatPeriod(std::shared_ptr<VatEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // The first line; the text changes nothing.
    void MoveFirst(const QString& = QString()) { m_index = 0; }
    void MoveNext() { ++m_index; }

    long LineID() const { return current() ? current()->id : 0; }
    long OutlineLevel() const { return current() ? current()->level : 0; }
    value::Variant Code() const { return current() ? value::Variant(current()->code) : value::Variant(QString()); }
    QString Caption() const { return current() ? current()->caption : QString(); }
    long Level() const { return current() ? current()->level : 0; }
    bool IsGroupStart() const { return current() && current()->isGroupStart; }
    bool IsSum() const { return current() && current()->isSum; }

private:
    const VatLine* current() const;

    std::shared_ptr<VatEngine> m_engine;
    std::size_t m_index = 0;
};

} // namespace suite
