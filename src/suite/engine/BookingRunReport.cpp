/*
 * Collects the outcome of a payment booking run and renders it for a message box. The recording
 * calls fill the counters and the line lists, and text, lists and style then read the same state.
 * text gives the summary line, then the nothing-to-book reason, the failed list, the not-tried
 * count, the open list and the notes, in that order.
 */
#include "suite/engine/BookingRunReport.h"

#include "ui/CountText.h"
#include "ui/MessageBox.h"
#include "value/Format.h"

namespace suite {

namespace {

const QString FailedHeading = QStringLiteral("Nicht verbucht wegen eines Fehlers");
const QString OpenHeading = QStringLiteral("Offen gelassen");
const QString NotesHeading = QStringLiteral("Hinweise");

// "\n<heading> (<n>):\n" and the lines.
QString listText(const QString& heading, const QStringList& lines)
{
    // A heading with two lines A and B gives "\nOffen gelassen (2):\nA\nB", with no newline after
    // the last line.
    return QStringLiteral("\n%1 (%2):\n").arg(heading).arg(lines.size()) + lines.join(QLatin1Char('\n'));
}

} // namespace

void BookingRunReport::booked(value::Currency amount)
{
    ++m_booked;
    m_total += amount;
}

QString BookingRunReport::text() const
{
    QString text = QStringLiteral("%1 verbucht, Total %2.")
                       .arg(ui::CountText(m_booked, QStringLiteral("Zahlung"), QStringLiteral("Zahlungen")),
                           value::Format(m_total, QStringLiteral("#,##0.00")));
    if (!m_nothing.isEmpty())
        text += QLatin1Char('\n') + m_nothing;
    if (!m_failed.isEmpty())
        text += listText(FailedHeading, m_failed);
    if (m_notTried > 0)
        text += QLatin1Char('\n')
            + ui::CountText(
                m_notTried, QStringLiteral("weitere Zahlung wurde"), QStringLiteral("weitere Zahlungen wurden"))
            + QStringLiteral(" nicht versucht.");
    if (!m_open.isEmpty())
        text += listText(OpenHeading, m_open);
    if (!m_notes.isEmpty())
        text += listText(NotesHeading, m_notes);
    return text;
}

QList<ui::BoxListing> BookingRunReport::lists() const
{
    QList<ui::BoxListing> lists;
    // Keeps the same order as text(), but leaves out the nothing-to-book reason and the not-tried
    // count, which are not lists.
    for (const ui::BoxListing& list : {ui::BoxListing {FailedHeading, m_failed}, ui::BoxListing {OpenHeading, m_open},
             ui::BoxListing {NotesHeading, m_notes}})
        if (!list.lines.isEmpty())
            lists.append(list);
    return lists;
}

int BookingRunReport::style() const
{
    // Failures outrank everything else. A nothing-to-book reason on its own still gives
    // Exclamation, even with no lines listed.
    if (!m_failed.isEmpty())
        return ui::style::Critical;
    return m_open.isEmpty() && m_notes.isEmpty() && m_nothing.isEmpty() ? ui::style::Information
                                                                        : ui::style::Exclamation;
}

} // namespace suite
