#pragma once
// A launcher window for tests: records every call the add-in makes (into a shared call log when one is
// given) and does on the add-in's side what the launcher windows do: opening and closing the Finance
// database through the core, handing over to the spreadsheet, and Kill when it is unloaded.

#include "core/LauncherWindow.h"

#include <QStringList>

namespace addintest {

class FakeLauncherWindow : public core::LauncherWindow {
public:
    explicit FakeLauncherWindow(bool old, QStringList* log = nullptr)
        : m_old(old)
        , m_log(log)
    {
    }

    bool isOld() const override { return m_old; }
    void Init() override { record(QStringLiteral("Init")); }
    void Tini() override { record(QStringLiteral("Tini")); }
    // Hands over to the spreadsheet when a Finance database is open and gbExcelManual is False.
    void FilesRefresh() override;
    void ShowIt(bool excelGo) override;
    void Show() override;
    void Hide() override;
    // Kill, as the windows' unload handling does (errors ignored).
    void Unload() override;
    void ControlsRefresh(bool opening) override;
    // The configured neighbour path; opened (without recent files) when openIt and not empty.
    QString DatabaseOpenPrevious(bool openIt) override
    {
        return neighbour(QStringLiteral("Previous"), previous, openIt);
    }
    QString DatabaseOpenNext(bool openIt) override { return neighbour(QStringLiteral("Next"), next, openIt); }
    QString DatabaseOpenFirst(bool openIt) override { return neighbour(QStringLiteral("First"), first, openIt); }
    QString DatabaseOpenLast(bool openIt) override { return neighbour(QStringLiteral("Last"), last, openIt); }
    void DatabaseOpenYear() override { record(QStringLiteral("DatabaseOpenYear")); }
    // FinanceDatabaseOpen (left out when the name is empty), Wait, FilesRefresh.
    void DataBaseOpen(QString& databaseName, bool noRecentFiles) override;
    // FinanceDatabaseClose.
    void DataBaseClose() override;

    const QStringList& calls() const { return m_calls; }
    bool shown() const { return m_shown; }

    QString previous, next, first, last;

private:
    void record(const QString& call);
    QString neighbour(const QString& which, const QString& path, bool openIt);

    bool m_old;
    QStringList* m_log;
    QStringList m_calls;
    bool m_shown = false;
};

} // namespace addintest
