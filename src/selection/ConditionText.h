#pragma once
// Small pieces the selection controls and their hosts build conditions from.

#include <QString>

namespace selection {

// The column a condition names: the caller's column when given and not empty, else the placeholder.
QString ColumnOrPlaceholder(const QString& column, const QString& placeholder);

// Appends `part` to `text` with `separator` in front when `text` already holds something;
// an empty part is left out.
void AppendNonEmpty(QString& text, const QString& part, const QString& separator);

}  // namespace selection
