/*
 * Lays out both sides of a DateRangeLogic as grouped fields on one page of a DialogForm and keeps
 * them in step with it. Each widget's handler turns the field's value into a logic call and runs
 * it through act(), which then redraws every field from the logic's state with show(). m_showing
 * blocks the handlers while show() writes values. Field names are built from a prefix, "From" or
 * "To" and a suffix, and addSide and showSide build the same names, so the two must agree. The
 * end's fields are collected in m_toFields, which fromAfter returns when the start's mode is
 * "Anzahl".
 */
#include "selection/DateRangePage.h"

#include "foundation/InputChecks.h"
#include "platform/Clock.h"
#include "selection/DateRangeLogic.h"
#include "selection/DateRangeQuickForm.h"
#include "ui/DialogForm.h"
#include "value/Conversions.h"

namespace selection {

namespace {

using Side = DateRangeLogic::Side;
using ui::FieldKind;

// The mode option "Anzahl": a side counted from the other.
constexpr int CountMode = 2;

QString sideName(bool from)
{
    return from ? QStringLiteral("From") : QStringLiteral("To");
}

// "optFromMode", "btnToCountFirst", ...: the prefix, the side, the rest.
QString nameOf(const char* prefix, bool from, const char* rest)
{
    return QString::fromLatin1(prefix) + sideName(from) + QString::fromLatin1(rest);
}

QList<std::pair<value::Variant, QString>> indexedChoices(const QStringList& captions)
{
    // The values are the captions' indexes, not their positions among the kept entries. On the
    // end, the empty caption at 3 is skipped and "Bereich" keeps value 4, the mode setMode
    // expects.
    QList<std::pair<value::Variant, QString>> choices;
    for (int i = 0; i < captions.size(); ++i)
        if (!captions[i].isEmpty())
            choices.append({value::Variant(i), captions[i]});
    return choices;
}

QList<std::pair<value::Variant, QString>> numberChoices(int count)
{
    // Captions "1" to count, with values 0 to count-1, matching numberIndex; a count of 0 gives an
    // empty list.
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    return indexedChoices(numbers);
}

value::Variant indexOrNull(int index)
{
    return index >= 0 ? value::Variant(index) : value::Variant::null();
}

int indexOf(const value::Variant& v)
{
    // Null or empty reads as -1, which every logic setter it feeds rejects.
    return v.isNull() || v.isEmpty() ? -1 : value::CLng(v);
}

struct Button {
    const char* rest;
    const char* caption;
    const char* tip;
};

// The order must match YearButton and NumberButton, because each button's enum value is cast from
// its index here.
const Button yearButtons[]
    = {{"YearPrevious", "<", "zurück"}, {"YearCurrent", "X", "aktuell"}, {"YearNext", ">", "vorwärts"}};
const Button countButtons[] = {{"CountFirst", "A", "Anfang"}, {"CountPrevious", "<", "zurück"},
    {"CountCurrent", "X", "aktuell"}, {"CountNext", ">", "vorwärts"}, {"CountLast", "E", "Ende"}};

} // namespace

DateRangePage::DateRangePage(ui::DialogForm& form, DateRangeLogic& logic, const QString& page)
    : m_form(form)
    , m_logic(logic)
    , m_page(page)
    , m_quick(std::make_unique<DateRangeQuickForm>())
{
    addSide(true);
    addSide(false);
}

DateRangePage::~DateRangePage() = default;

void DateRangePage::act(const std::function<void()>& action)
{
    // A call made while show() writes values is dropped. After the action the whole page is
    // redrawn, since one logic call can change fields on both sides.
    if (m_showing)
        return;
    action();
    show();
}

void DateRangePage::addSide(bool from)
{
    const Side s = from ? Side::From : Side::To;
    const QString group = from ? QStringLiteral("(von)") : QStringLiteral("(bis)");
    // Places a field in its side's group and optional row. Start fields get the fromAfter hook,
    // and end fields are collected by name.
    auto place = [&](ui::FormField& field, const QString& row = QString()) -> ui::FormField& {
        field.page = m_page;
        field.group = group;
        field.row = row;
        field.band = QStringLiteral("DateRange");
        if (from)
            field.enteredAfter = [this](const QVariantMap& answer) { return fromAfter(answer); };
        else
            m_toFields << field.name;
        return field;
    };
    const QString frame = nameOf("fra", from, "");
    // The frame is a read-only text field that shows the side's caption.
    place(m_form.add(frame, QString(), FieldKind::Text, QString())).readOnly = true;

    const QString mode = nameOf("opt", from, "Mode");
    ui::FormField& modes
        = place(m_form.add(mode, QStringLiteral("Modus"), FieldKind::Choice, value::Variant::null(), true));
    modes.optionButtons = true;
    modes.choices = indexedChoices(DateRangeLogic::ModeCaptions(s));
    modes.choiceTips = from ? QStringList {QStringLiteral("Kein Anfangsdatum"), QStringLiteral("Anfangsdatum wählen"),
                           QStringLiteral("Anzahl Perioden bis Enddatum"), QStringLiteral("Exakt an einem Tag")}
                            : QStringList {QStringLiteral("Kein Enddatum"), QStringLiteral("Enddatum wählen"),
                                QStringLiteral("Anzahl Perioden ab Anfangsdatum"),
                                QStringLiteral("Anzahl Perioden vor/nach Anfangsdatum (+/-)")};
    modes.onChange = [this, s, mode] {
        const int i = indexOf(m_form.value(mode));
        act([&] { m_logic.setMode(s, i); });
    };

    const QString type = nameOf("cbx", from, "Type");
    ui::FormField& types
        = place(m_form.add(type, QStringLiteral("Periodenart"), FieldKind::Choice, value::Variant::null(), true));
    types.toolTip = QStringLiteral("Periodenart");
    types.onChange = [this, s, type] {
        const int i = indexOf(m_form.value(type));
        act([&] { m_logic.setTypeIndex(s, i); });
    };

    const QString picker = nameOf("dtp", from, "");
    ui::FormField& date = place(m_form.add(picker, QStringLiteral("Datum"), FieldKind::Date, value::Variant::null()));
    date.toolTip = from ? QStringLiteral("Anfangsdatum wählen") : QStringLiteral("Enddatum wählen");
    date.onChange = [this, s, picker] {
        const value::Variant v = m_form.value(picker);
        // A cleared picker is ignored, so the side keeps its date.
        if (v.kind() == value::Variant::Kind::Date)
            act([&] { m_logic.setPicked(s, v.dateValue()); });
    };

    // A whole-number box (the year or the count): its text handed on as typed, checked and
    // corrected when it is left.
    auto numberBox = [&](const QString& name, const char* label, const char* tip, const QString& row, bool isYear) {
        ui::FormField& box = place(m_form.add(name, QString::fromUtf8(label), FieldKind::Text, QString()), row);
        box.toolTip = QString::fromUtf8(tip);
        box.keyFilter = foundation::NumericKeyFilter;
        // Typing only hands the text on, without act, so nothing is corrected or redrawn
        // mid-entry. The check against m_showing is needed here because act is bypassed.
        box.onChange = [this, s, name, isYear] {
            if (m_showing)
                return;
            const QString text = value::CStr(m_form.value(name));
            isYear ? m_logic.setYearText(s, text) : m_logic.setCountText(s, text);
        };
        box.validate = [this, s, isYear](bool& cancel) {
            // When the check passes, YearLeft or CountLeft corrects the text; for example, "1850"
            // becomes "1900". act redraws the page afterwards.
            act([&] {
                cancel = isYear ? m_logic.ValidateYear(s) : m_logic.ValidateCount(s);
                if (!cancel)
                    isYear ? m_logic.YearLeft(s) : m_logic.CountLeft(s);
            });
        };
    };
    // "Ende" of the year or of the period.
    auto endBox = [&](const QString& name, const char* tip, const QString& row, bool isYear) {
        ui::FormField& box = place(m_form.add(name, QStringLiteral("Ende"), FieldKind::Boolean, false), row);
        box.toolTip = QString::fromUtf8(tip);
        box.onChange = [this, s, name, isYear] {
            const bool on = value::CBool(m_form.value(name));
            act([&] { isYear ? m_logic.setYearEndChecked(s, on) : m_logic.setEndChecked(s, on); });
        };
    };

    const QString year = nameOf("txt", from, "Year");
    numberBox(year, "Jahr", "Jahrzahl", year, true);
    // The three year buttons and the end-of-year box share the year box's row.
    for (int i = 0; i < 3; ++i) {
        const Button& b = yearButtons[i];
        const auto which = DateRangeLogic::YearButton(i);
        place(m_form.addButton(nameOf("btn", from, b.rest), QString::fromUtf8(b.caption),
                  [this, s, which] { act([&] { m_logic.YearButtonClicked(s, which); }); }),
            year)
            .toolTip
            = QString::fromUtf8(b.tip);
    }
    endBox(nameOf("chk", from, "YearEnd"), "Ende des Jahres", year, true);

    const QString number = nameOf("cbx", from, "Count");
    ui::FormField& numbers
        = place(m_form.add(number, QStringLiteral("Nummer"), FieldKind::Choice, value::Variant::null(), true), number);
    numbers.toolTip = QStringLiteral("Nummer der Periode");
    numbers.onChange = [this, s, number] {
        const int i = indexOf(m_form.value(number));
        act([&] { m_logic.setNumberIndex(s, i); });
    };
    numberBox(nameOf("txt", from, "Count"), "Anzahl", "Anzahl Perioden", number, false);
    endBox(nameOf("chk", from, "End"), "Ende der Periode", number, false);
    const QString countRow = nameOf("row", from, "CountButtons");
    // The five count buttons get a row of their own under the number list.
    for (int i = 0; i < 5; ++i) {
        const Button& b = countButtons[i];
        const auto which = DateRangeLogic::NumberButton(i);
        place(m_form.addButton(nameOf("btn", from, b.rest), QString::fromUtf8(b.caption),
                  [this, s, which] { act([&] { m_logic.NumberButtonClicked(s, which); }); }),
            countRow)
            .toolTip
            = QString::fromUtf8(b.tip);
    }
    // Only the start has the quick button, placed in the mode row.
    if (from)
        place(m_form.addButton(QStringLiteral("btnQuick"), QStringLiteral("..."), [this] { quick(); }), mode).toolTip
            = QStringLiteral("Schnellzugriff");
}

QStringList DateRangePage::fromAfter(const QVariantMap& answer) const
{
    const QString mode = nameOf("opt", true, "Mode");
    // The mode is compared as the value 2, the index indexedChoices gives "Anzahl". Otherwise no
    // fields are named.
    return m_form.answers(answer, mode, value::Variant(CountMode)) ? m_toFields : QStringList();
}

void DateRangePage::quick()
{
    m_quick->Edit(platform::clock().now(), m_logic.FromDateOnly());
    const DateRangeQuickChoice& choice = m_quick->choice();
    // A cancelled dialog leaves both the logic and the page unchanged.
    if (!choice.DialogCanceled)
        act([&] { m_logic.QuickApply(choice.Range, choice.Before, choice.Number); });
}

void DateRangePage::show()
{
    m_showing = true;
    showSide(true);
    showSide(false);
    m_showing = false;
}

void DateRangePage::showSide(bool from)
{
    const Side s = from ? Side::From : Side::To;
    const DateRangeSide& side = m_logic.side(s);
    // The end's fields are hidden in the single-date look, and every field follows the logic's
    // enabled flag.
    const bool frameShown = from || m_logic.toFrameVisible();
    const bool on = m_logic.enabled();
    auto state = [&](const QString& name, bool visible) {
        m_form.setVisible(name, frameShown && visible);
        m_form.setEnabled(name, on);
    };

    const QString frame = nameOf("fra", from, "");
    m_form.setValue(frame, side.caption);
    state(frame, true);

    const QString mode = nameOf("opt", from, "Mode");
    m_form.setValue(mode, indexOrNull(side.mode));
    // The option index is the mode value, so the end's option at 3, which indexedChoices leaves
    // out, is set too.
    for (int i = 0; i < int(side.modeEnabled.size()); ++i)
        m_form.setChoiceEnabled(mode, i, side.modeEnabled[std::size_t(i)]);
    state(mode, true);
    if (from) {
        const bool single = m_logic.FromDateOnly();
        // In the single-date look, the start's "(leer)" tip and the picker's tip speak of a single
        // date.
        m_form.field(mode).choiceTips[0] = single ? QStringLiteral("Kein Datum") : QStringLiteral("Kein Anfangsdatum");
        m_form.field(nameOf("dtp", from, "")).toolTip
            = single ? QStringLiteral("Datum wählen") : QStringLiteral("Anfangsdatum wählen");
        state(QStringLiteral("btnQuick"), true);
    }

    const QString type = nameOf("cbx", from, "Type");
    // The choices are set before the value, so the index refers to the current list.
    m_form.setChoices(type, indexedChoices(side.types));
    m_form.setValue(type, indexOrNull(side.typeIndex));
    state(type, side.typesVisible);

    const QString picker = nameOf("dtp", from, "");
    m_form.setValue(picker, value::Variant(side.picked));
    state(picker, side.dateFrameVisible);

    const QString year = nameOf("txt", from, "Year");
    m_form.setValue(year, side.yearText);
    state(year, side.yearFrameVisible);
    for (const Button& b : yearButtons)
        state(nameOf("btn", from, b.rest), side.yearFrameVisible);
    const QString yearEnd = nameOf("chk", from, "YearEnd");
    m_form.setValue(yearEnd, side.yearEndChecked);
    state(yearEnd, side.yearFrameVisible && side.yearEndVisible);

    const QString number = nameOf("cbx", from, "Count");
    m_form.setChoices(number, numberChoices(side.numberCount));
    m_form.setValue(number, indexOrNull(side.numberIndex));
    m_form.setLabel(number, side.countLabel);
    // The number list and the count box exclude each other through countTextVisible, and the
    // end-of-period box shows only beside the list.
    state(number, side.countFrameVisible && !side.countTextVisible);
    const QString count = nameOf("txt", from, "Count");
    m_form.setValue(count, side.countText);
    m_form.setLabel(count, side.countLabel);
    state(count, side.countFrameVisible && side.countTextVisible);
    const QString end = nameOf("chk", from, "End");
    m_form.setValue(end, side.endChecked);
    state(end, side.countFrameVisible && !side.countTextVisible && side.endVisible);
    for (const Button& b : countButtons) {
        // "A" and "E" are told apart by the first letter of their captions and hidden in count
        // mode, which uses only "<", "X" and ">".
        const bool firstOrLast = b.caption[0] == 'A' || b.caption[0] == 'E';
        state(nameOf("btn", from, b.rest), side.countFrameVisible && !(firstOrLast && side.countTextVisible));
    }
}

} // namespace selection
