#pragma once
// A message box whose lists go into the suite's trace as well, so that they can be read again once
// the box is closed: one trace line per line of each list, the box's title as the source and the
// list's heading before the line. Without a suite interface (a module not joined to one) nothing is
// traced; a trace file that cannot be written is told at the end of the box's text.

#include "ui/BoxList.h"
#include "ui/MessageBox.h"

#include <QList>
#include <memory>

namespace suite {

class SuiteInterface;

// ui::MsgBox(text, style, title) after tracing the lists (which text shows).
ui::Answer TracedMsgBox(const std::shared_ptr<SuiteInterface>& suiteInterface, QString text, int style,
    const QString& title, const QList<ui::BoxListing>& lists);

} // namespace suite
