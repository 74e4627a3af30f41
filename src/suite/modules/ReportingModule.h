#pragma once
// The time and fees module object, joined to the suite interface.

#include "suite/modules/DatabaseModule.h"

namespace suite {

class BillingModule;
class PropertyModule;
class ReportingEntryEditor;

class ReportingModule : public DatabaseModule {
public:
    ReportingModule();

    using DatabaseModule::DatabaseVerify;
    // Verifies the database with the billing and property modules that work on it; the objects are
    // handed back (the same ones: the stand-in keeps them joined). The first argument is unused.
    virtual void DatabaseVerify(const value::Variant& options, std::shared_ptr<BillingModule>& billing,
        std::shared_ptr<PropertyModule>& property);
    // Converts the database to the current format; the stand-in's files are always current, which it
    // tells. Nothing while no database is open.
    virtual void DatabaseConvert(const value::Variant& options = value::Variant::missing());
    // The fee calculator ("Tarifrechner Notariatsgebühren") through the current SuiteUi.
    virtual void CalculatorShow(const value::Variant& options = value::Variant::missing());
    virtual std::shared_ptr<ReportingEntryEditor> EntryEditor();

private:
    std::shared_ptr<ReportingEntryEditor> m_entryEditor;
};

} // namespace suite
