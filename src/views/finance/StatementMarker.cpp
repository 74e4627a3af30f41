/*
 * Keeps one process-wide factory for statement markers; create uses it when set and otherwise
 * builds the base, which does nothing.
 */
#include "views/finance/StatementMarker.h"

namespace views {

namespace {

std::function<std::unique_ptr<StatementMarker>()>& factory()
{
    // As a function-local static it is built on first use, before any call can read it.
    static std::function<std::unique_ptr<StatementMarker>()> f;
    return f;
}

} // namespace

std::unique_ptr<StatementMarker> StatementMarker::create()
{
    return factory() ? factory()() : std::make_unique<StatementMarker>();
}

void StatementMarker::setFactory(std::function<std::unique_ptr<StatementMarker>()> f)
{
    factory() = std::move(f);
}

} // namespace views
