/*
 * Asks for the settings of four property reports in one form whose fields depend on the Report.
 * show builds the form, runs askForm and copies each non-empty answer back into the members. The
 * members outlive a call, so the next form starts from the last answers, and the mode is one value
 * shared by all reports. Canceled stays true unless the form is confirmed.
 */
#include "suite/property/PropertySettingsDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "value/Conversions.h"

namespace suite {

using value::Variant;

namespace {

const QString FieldDueDate = QStringLiteral("DueDate");
const QString FieldCashDate = QStringLiteral("CashDate");
const QString FieldMode = QStringLiteral("Mode");
const QString FieldTolerance = QStringLiteral("Tolerance");
const QString FieldDescription = QStringLiteral("Description");

} // namespace

// The due and cash dates start at the year's last day.
PropertySettingsDialog::PropertySettingsDialog(value::Date yearBegin, value::Date yearEnd)
    : m_yearBegin(yearBegin)
    , m_yearEnd(yearEnd)
    , m_dueDate(yearEnd)
    , m_cashDate(yearEnd)
{
}

void PropertySettingsDialog::ShowForBalance(const QString& kindWord, long option)
{
    (void)option;
    show(Report::Balance, kindWord);
}

void PropertySettingsDialog::ShowForTenant(const QString& kindWord)
{
    show(Report::Tenant, kindWord);
}

void PropertySettingsDialog::ShowForDetails()
{
    show(Report::Details, QString());
}

void PropertySettingsDialog::ShowForResult()
{
    show(Report::Result, QString());
}

void PropertySettingsDialog::show(Report report, const QString& kindWord)
{
    // Indexed by the Report's integer value, so the order of the captions has to follow the
    // enum's.
    static const char* const Captions[] = {"Ausstandsliste", "Mieterspiegel", "Mieter-Datenblatt", "Bilanz"};
    QString caption = QString::fromUtf8(Captions[int(report)]);
    if (!kindWord.isEmpty())
        caption += QStringLiteral(" ") + kindWord;
    DialogForm form(QStringLiteral("PropertySettings"), caption);
    // The due date appears on every report but Result; the cash date appears on Balance and
    // Result, with a label that depends on which one.
    if (report != Report::Result)
        form.add(FieldDueDate, QStringLiteral("Fällig per"), FieldKind::Date, m_dueDate);
    if (report == Report::Balance || report == Report::Result)
        form.add(FieldCashDate, report == Report::Result ? QStringLiteral("Stichtag") : QStringLiteral("Zahlungen bis"),
            FieldKind::Date, m_cashDate);
    if (report == Report::Balance) {
        FormField& mode = form.add(FieldMode, QStringLiteral("Auswahl"), FieldKind::Choice, m_mode);
        mode.choices = {{0, QStringLiteral("Alle Mieter")}, {1, QStringLiteral("Im Rückstand")},
            {2, QStringLiteral("Mit Guthaben")}, {3, QStringLiteral("Innerhalb der Toleranz")},
            {4, QStringLiteral("Ausserhalb der Toleranz")}};
        form.add(FieldTolerance, QStringLiteral("Toleranz (% eines Bruttozinses)"), FieldKind::Number, m_tolerance);
    } else if (report == Report::Tenant) {
        // Only modes 0 and 1 exist here, so a mode 3 kept from the Balance form shows as 0.
        FormField& mode = form.add(FieldMode, QStringLiteral("Darstellung"), FieldKind::Choice, m_mode == 1 ? 1 : 0);
        mode.choices = {{0, QStringLiteral("Mieterspiegel")}, {1, QStringLiteral("Liegenschaftsobjekte")}};
    } else if (report == Report::Result) {
        // Modes 3 and 4 kept from the Balance form show as 0.
        FormField& mode = form.add(FieldMode, QStringLiteral("Beträge"), FieldKind::Choice, m_mode <= 2 ? m_mode : 0);
        mode.choices = {{0, QStringLiteral("Saldo")}, {1, QStringLiteral("Eröffnungssaldo")},
            {2, QStringLiteral("Saldo per Stichtag")}};
    }
    form.add(FieldDescription, QStringLiteral("Beschreibung"), FieldKind::Text, m_description);

    // Set before asking, so a refused form leaves Canceled true and every member unchanged.
    m_canceled = true;
    if (!askForm(form, [](const DialogForm&) { return QString(); }))
        return;
    // Returns null for a field that this report's form lacks or that was left empty, so those
    // members keep their values.
    const auto read = [&form](const QString& name) -> const Variant* {
        const FormField* field = form.find(name);
        return field && !field->value.isNull() ? &field->value : nullptr;
    };
    if (const Variant* v = read(FieldDueDate))
        m_dueDate = value::CDate(*v);
    if (const Variant* v = read(FieldCashDate))
        m_cashDate = value::CDate(*v);
    // The chosen entry's number becomes the shared mode.
    if (const Variant* v = read(FieldMode))
        m_mode = v->integralValue();
    if (const Variant* v = read(FieldTolerance)) {
        // The sheets take the tolerance as an Integer: a larger one is refused naming the field.
        form.converted(FieldTolerance, [](const Variant& x) { return value::CInt(x); });
        m_tolerance = value::CDbl(*v);
    }
    if (const Variant* v = read(FieldDescription))
        m_description = value::CStr(*v);
    m_canceled = false;
}

} // namespace suite
