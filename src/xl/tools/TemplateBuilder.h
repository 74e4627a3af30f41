#pragma once
// Builds a template sheet from its readable description (templates/<key>.json): sheet name, font,
// columns (width, hidden, number format, alignment), rows, caption rows, print titles, orientation,
// header and footer texts. An unknown key or a value of the wrong kind is an error, so that a typing
// mistake in a description fails the build instead of giving a wrong template.
//
// Description keys:
//   "sheet": name; "font": {"name", "size"}; "orientation": "portrait" | "landscape";
//   "printTitleRows", "printTitleColumns": "$1:$3", "$C:$C";
//   "header", "footer": {"left", "center", "right"} with the spreadsheet's codes (&P, &N, ...);
//   "columns": [{"columns": "A:B", "width", "hidden", style...}];
//   "rows": [{"rows": "1:2", "height", style...}];
//   "captions": [{"row": 3, "cells": {"C": "Buchung", ...}, style...}];
//   style: "bold", "italic", "size", "numberFormat", "align" (left, center, right),
//   "valign" (top, center, bottom), "wrap", "borderBottom" (thin, medium, double), "fill" ("#RRGGBB").

#include <QJsonObject>
#include <QString>
#include <memory>

namespace xl {

class Worksheet;

class TemplateBuilder {
public:
    // Applies the description to a blank sheet; throws std::runtime_error naming the faulty key.
    static void build(const QJsonObject& description, const std::shared_ptr<Worksheet>& sheet);
};

} // namespace xl
