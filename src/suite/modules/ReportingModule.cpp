#include "suite/modules/ReportingModule.h"

#include "suite/dialogs/AskForm.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "ui/MessageBox.h"

namespace suite {

ReportingModule::ReportingModule()
    : DatabaseModule(QStringLiteral("Reporting"), QStringLiteral("Reporting (*.tdb5r)"))
{
}

void ReportingModule::DatabaseVerify(
    const value::Variant&, std::shared_ptr<BillingModule>&, std::shared_ptr<PropertyModule>&)
{
    DatabaseModule::DatabaseVerify();
}

void ReportingModule::DatabaseConvert(const value::Variant&)
{
    if (DatabaseName().isEmpty())
        return;
    ui::MsgBox(QStringLiteral("Die Datenbank hat bereits das aktuelle Format."), ui::style::Information, moduleName());
}

void ReportingModule::CalculatorShow(const value::Variant&)
{
    DialogForm form(QStringLiteral("Calculator"), QStringLiteral("Tarifrechner Notariatsgebühren"));
    form.add(QStringLiteral("Amount"), QStringLiteral("Geschäftswert"), FieldKind::Amount, value::Currency());
    askForm(form);
}

std::shared_ptr<ReportingEntryEditor> ReportingModule::EntryEditor()
{
    if (!m_entryEditor)
        m_entryEditor = std::make_shared<ReportingEntryEditor>();
    return m_entryEditor;
}

void ReportingEntryEditor::EditChoose(int kind, int entry)
{
    DialogForm form(QStringLiteral("ReportingEntries"), QStringLiteral("Gebühren erfassen"));
    FormField& kindField = form.add(QStringLiteral("Kind"), QStringLiteral("Art"), FieldKind::Integer, kind);
    kindField.readOnly = true;
    FormField& entryField = form.add(QStringLiteral("Entry"), QStringLiteral("Eintrag"), FieldKind::Integer, entry);
    entryField.readOnly = true;
    askForm(form);
}

} // namespace suite
