#pragma once
// A folder chooser that answers from a queue (a path, or "" for cancel) and records every request;
// with an empty queue it cancels.

#include "ui/FolderChooser.h"

#include <QList>
#include <QStringList>

namespace ui {

class ScriptedFolderChooser : public FolderChooser {
public:
    void enqueue(const QString& path) { m_answers.append(path); }
    void enqueueCancel() { m_answers.append(QString()); }
    QString browse(const FolderRequest& request) override;
    const QList<FolderRequest>& requests() const { return m_requests; }
    // Answers not yet used; clearing them keeps the requests.
    int pending() const { return int(m_answers.size()); }
    void clearAnswers() { m_answers.clear(); }

private:
    QStringList m_answers;
    QList<FolderRequest> m_requests;
};

// Installs a scripted chooser as the current one for its lifetime.
class ScopedScriptedFolderChooser : public ScriptedFolderChooser {
public:
    ScopedScriptedFolderChooser() { setFolderChooser(this); }
    ~ScopedScriptedFolderChooser() override { setFolderChooser(nullptr); }
    ScopedScriptedFolderChooser(const ScopedScriptedFolderChooser&) = delete;
    ScopedScriptedFolderChooser& operator=(const ScopedScriptedFolderChooser&) = delete;
};

} // namespace ui
