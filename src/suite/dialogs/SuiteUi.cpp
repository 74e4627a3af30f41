/*
 * Keeps the current SuiteUi in a global pointer and falls back to one static scripted instance
 * while none is set.
 */
#include "suite/dialogs/SuiteUi.h"

#include "suite/dialogs/ScriptedSuiteUi.h"

namespace suite {

namespace {

SuiteUi* g_current = nullptr;

} // namespace

SuiteUi& suiteUi()
{
    static ScriptedSuiteUi builtIn;
    return g_current ? *g_current : builtIn;
}

void setSuiteUi(SuiteUi* ui)
{
    g_current = ui;
}

} // namespace suite
