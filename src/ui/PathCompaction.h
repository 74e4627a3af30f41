#pragma once
// Shortening a path to a width with "...": as much of the beginning as fits, then "..." and the last
// part ("/home/anna/Doc.../Berichte"); when not even "..." and the last part fit, the last part is
// cut ("Berich..."). Widths come from measure (pixels of a font, or characters in tests).

#include <QString>
#include <functional>

namespace ui {

QString CompactPath(const QString& path, int width, const std::function<int(const QString&)>& measure);

} // namespace ui
