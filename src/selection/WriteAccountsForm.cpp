/*
 * Builds the batch-statement dialog on a DialogForm and exposes its values by field name. The
 * constructor adds two read-only labels, the two position boxes with a numeric key filter and a
 * check when left, the print choice, four check boxes, the date-range page built over the same
 * form on DateRange, and then a closing hint label. Choose resets DialogCanceled, refreshes the
 * date page and runs the form modally. The launcher then reads the fields through text, checked
 * and Direct.
 */
#include "selection/WriteAccountsForm.h"

#include "foundation/InputChecks.h"
#include "selection/DateRangePage.h"
#include "ui/FormUi.h"
#include "value/Conversions.h"

namespace selection {

WriteAccountsForm::WriteAccountsForm()
{
    m_form.setButtonCaptions(QStringLiteral("Ok"), QStringLiteral("Abbrechen"));
    using ui::FieldKind;
    // A label is a read-only text field with no caption, whose value is the text it shows.
    const auto label = [this](const char* name, const QString& caption) {
        m_form.add(QString::fromLatin1(name), QString(), FieldKind::Text, caption).readOnly = true;
    };
    // lblText and lblTotal start with their own names as their text; the launcher sets them
    // through setValue.
    label("lblText", QStringLiteral("lblText"));
    label("lblTotal", QStringLiteral("lblTotal"));
    ui::FormField& start
        = m_form.add(QStringLiteral("txtStart"), QStringLiteral("Kontoauszüge Reihenfolge von"), FieldKind::Text, QString());
    start.keyFilter = foundation::NumericKeyFilter;
    // Leaving txtStart with a bad entry puts 1 in the box and cancels the leave.
    start.validate = [this](bool& cancel) { positionLeft(QStringLiteral("txtStart"), 1, cancel); };
    ui::FormField& end = m_form.add(QStringLiteral("txtEnd"), QStringLiteral("bis"), FieldKind::Text, QString());
    end.keyFilter = foundation::NumericKeyFilter;
    // AccountTotal is read when the box is left, not when the handler is made, so a value the
    // launcher sets after construction is used.
    end.validate = [this](bool& cancel) { positionLeft(QStringLiteral("txtEnd"), AccountTotal, cancel); };
    ui::FormField& print = m_form.add(QStringLiteral("optPrint"), QStringLiteral("Drucken"), FieldKind::Choice, 0);
    print.optionButtons = true;
    // The choice values 0 and 1 are what Direct compares against.
    print.choices = {{0, QStringLiteral("Kontoauszüge in die Abeitsmappe schreiben")},
        {1, QStringLiteral("Kontoauszüge direkt ausdrucken")}};
    m_form.add(QStringLiteral("chkPrintEmpty"), QStringLiteral("Auch Kontoauszüge ohne Buchungen drucken"),
        FieldKind::Boolean, false);
    m_form.add(
        QStringLiteral("chkNewWorkBook"), QStringLiteral("Neue Arbeitsmappe erstellen"), FieldKind::Boolean, false);
    const QString paperSaving = QStringLiteral("Nicht für jedes Konto eine neue Seite. Papierersparnis.");
    m_form.add(QStringLiteral("chkClientsFull"), QStringLiteral("Klientenauszüge über mehrere Jahre"),
              FieldKind::Boolean, false)
        .toolTip
        = paperSaving;
    m_form.add(QStringLiteral("chkContinuous"), QStringLiteral("Fortlaufend alles in einer Tabelle"),
              FieldKind::Boolean, false)
        .toolTip
        = paperSaving;
    // The page is built on this same form after the option fields and before Label1.
    m_dates = std::make_unique<DateRangePage>(m_form, DateRange, QString());
    label("Label1", QStringLiteral("ESC dauernd drücken um abzubrechen!"));
    m_dates->show();
}

// Defined here, where DateRangePage is a complete type, as unique_ptr's deleter requires.
WriteAccountsForm::~WriteAccountsForm() = default;

void WriteAccountsForm::Choose()
{
    // Stays true when runForm returns false, so a cancelled dialog reads as cancelled.
    DialogCanceled = true;
    // Shown again so the page reflects the DateRange the launcher set after construction.
    m_dates->show();
    if (ui::formUi().runForm(m_form))
        DialogCanceled = false;
}

QString WriteAccountsForm::text(const QString& name) const
{
    const value::Variant& v = m_form.value(name);
    // A field without a value gives an empty text instead of a converted variant.
    return v.hasValue() ? value::CStr(v) : QString();
}

bool WriteAccountsForm::checked(const QString& name) const
{
    return m_form.value(name).boolValue();
}

bool WriteAccountsForm::Direct() const
{
    // Converts the choice value with CLng; 1 is the direct-printing option.
    return value::CLng(m_form.value(QStringLiteral("optPrint"))) == 1;
}

void WriteAccountsForm::positionLeft(const QString& name, std::int32_t fallBack, bool& cancel)
{
    bool error = false;
    // NumberCheck takes the box's text and the fallback; its result is written back into the box,
    // and its error flag becomes the cancel of the leave.
    m_form.setValue(name, foundation::NumberCheck(text(name), fallBack, error));
    cancel = error;
}

} // namespace selection
