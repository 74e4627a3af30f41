#pragma once
// Text comparison as the engine compares text: without regard to case, accents significant
// ("Müller" = "MÜLLER", "Muller" < "Müller" < "Mullerx"). Letters sort by their base letter first,
// so "Ä" sorts with "A", before "B".

#include <QString>

namespace jet::detail {

// <0, 0, >0.
int compareText(const QString& a, const QString& b);
// The same on UTF-8 bytes (the collation's form); ASCII texts take a fast path.
int compareTextUtf8(const char* a, int aLength, const char* b, int bLength);
// A character folded for comparison (case removed).
char16_t foldChar(char16_t c);

} // namespace jet::detail
