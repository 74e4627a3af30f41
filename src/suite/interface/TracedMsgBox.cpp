#include "suite/interface/TracedMsgBox.h"

#include "suite/interface/SuiteInterface.h"
#include "value/Error.h"

namespace suite {

ui::Answer TracedMsgBox(const std::shared_ptr<SuiteInterface>& suiteInterface, QString text, int style,
    const QString& title, const QList<ui::BoxListing>& lists)
{
    if (suiteInterface) {
        try {
            for (const ui::BoxListing& list : lists)
                suiteInterface->TraceList(title, list.heading, list.lines);
        } catch (const value::Error& e) {
            // What the box tells is done; the box says that its lists are not in the trace.
            text += QLatin1Char('\n') + e.description();
        }
    }
    return ui::MsgBox(text, style, title);
}

} // namespace suite
