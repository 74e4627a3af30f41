#include "suite/engine/BookingRunReport.h"

#include "ui/BoxList.h"
#include "ui/CountText.h"
#include "ui/MessageBox.h"
#include "value/Format.h"

namespace suite {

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
        text += QStringLiteral("\nNicht verbucht wegen eines Fehlers (%1):\n").arg(m_failed.size())
            + ui::BoxList(m_failed, m_whereListed);
    if (m_notTried > 0)
        text += QLatin1Char('\n')
            + ui::CountText(
                m_notTried, QStringLiteral("weitere Zahlung wurde"), QStringLiteral("weitere Zahlungen wurden"))
            + QStringLiteral(" nicht versucht.");
    if (!m_open.isEmpty())
        text += QStringLiteral("\nOffen gelassen (%1):\n").arg(m_open.size()) + ui::BoxList(m_open, m_whereListed);
    if (!m_notes.isEmpty())
        text += QStringLiteral("\nHinweise (%1):\n").arg(m_notes.size()) + ui::BoxList(m_notes, QString());
    return text;
}

int BookingRunReport::style() const
{
    if (!m_failed.isEmpty())
        return ui::style::Critical;
    return m_open.isEmpty() && m_notes.isEmpty() && m_nothing.isEmpty() ? ui::style::Information
                                                                        : ui::style::Exclamation;
}

} // namespace suite
