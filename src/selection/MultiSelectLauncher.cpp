/*
 * Runs the entry search under a ReportLaunch and hands Finish the view only when Execute succeeds.
 */
#include "selection/MultiSelectLauncher.h"

#include "core/ReportLaunch.h"
#include "selection/MultiSelect.h"

namespace selection {

void WriteMultiSelect()
{
    core::ReportLaunch launch(QStringLiteral("WriteMultiSelect"));
    auto view = std::make_shared<MultiSelect>();
    launch.Finish(view->Execute() ? view : nullptr);
}

} // namespace selection
