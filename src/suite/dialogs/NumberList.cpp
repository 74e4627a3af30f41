/*
 * Splits user-typed lists on runs of commas, semicolons and whitespace, then parses them into
 * whole numbers or joins numbers back with plain commas.
 */
#include "suite/dialogs/NumberList.h"

#include <QRegularExpression>
#include <QStringList>

namespace suite {

QStringList splitCodeList(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

std::optional<QList<int>> parseNumberList(const QString& text)
{
    QList<int> numbers;
    for (const QString& part : splitCodeList(text)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // One bad or negative part rejects the whole list, so "3, x" gives nullopt, while an empty
        // text gives an empty list.
        if (!ok || n < 0)
            return std::nullopt;
        numbers.append(n);
    }
    return numbers;
}

QString joinNumberList(const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts.append(QString::number(n));
    return texts.join(QLatin1Char(','));
}

} // namespace suite
