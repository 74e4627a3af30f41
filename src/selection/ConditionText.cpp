/*
 * Text helpers for conditions: a placeholder in place of an empty column name, and appending a
 * part with a separator placed only between non-empty parts.
 */
#include "selection/ConditionText.h"

namespace selection {

QString ColumnOrPlaceholder(const QString& column, const QString& placeholder)
{
    return column.isEmpty() ? placeholder : column;
}

void AppendNonEmpty(QString& text, const QString& part, const QString& separator)
{
    if (part.isEmpty())
        return;
    if (!text.isEmpty())
        text += separator;
    text += part;
}

}  // namespace selection
