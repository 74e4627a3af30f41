/*
 * Records each request and answers the oldest queued path, empty when none.
 */
#include "ui/ScriptedFolderChooser.h"

namespace ui {

QString ScriptedFolderChooser::browse(const FolderRequest& request)
{
    m_requests.append(request);
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

} // namespace ui
