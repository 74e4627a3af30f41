/*
 * Checks path shortening and the folder chooser's status line. CompactPath is given a width
 * counter that measures text in characters. The dialog is shown at two widths: the status line
 * holds the full highlighted folder when it fits and a shortened one when it does not.
 */
#include "ui/FolderChooserDialog.h"
#include "ui/PathCompaction.h"

#include "support/ValueTesting.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ui;

TEST(CompactPath, KeepsTheStartAndTheLastPartThatFit)
{
    // Measuring in characters turns each width into a character count, so every shortened
    // expectation is exactly as long as its width. For example, the width-28 case yields a
    // 28-character text.
    const auto chars = [](const QString& s) { return int(s.size()); };
    // The rows step down in width. A path of equal or lesser length stays whole. Next, the middle
    // of the path is cut. Then only the root and the last part are kept, then only the last part.
    // Below that, the last part is truncated, until only the ellipsis is left.
    const struct {
        const char* path;
        int width;
        const char* expected;
    } cases[] = {
        {"/home/anna/Dokumente/Berichte", 40, "/home/anna/Dokumente/Berichte"},
        {"/home/anna/Dokumente/Berichte", 29, "/home/anna/Dokumente/Berichte"},
        {"/home/anna/Dokumente/Berichte", 28, "/home/anna/Dokum.../Berichte"},
        {"/home/anna/Dokumente/Berichte", 13, "/.../Berichte"},
        {"/home/anna/Dokumente/Berichte", 12, ".../Berichte"},
        {"C:\\Daten\\Mandanten\\Jahr", 12, "C:\\D...\\Jahr"},
        {"/home/anna/Dokumente/Berichte", 10, "Bericht..."},
        {"Berichte", 5, "Be..."},
        {"Berichte", 2, "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompactPath(c.path, c.width, chars), c.expected) << c.path << " " << c.width;
}

TEST(FolderChooserDialog, StatusLineShowsTheHighlightedFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Berichte"));
    FolderRequest request;
    request.title = "Lokales Verzeichnis wählen";
    request.startFolder = dir.path();
    request.statusLine = true;
    FolderChooserDialog dialog(request);
    dialog.resize(900, 400);
    dialog.show();
    // A freshly shown dialog highlights its start folder.
    EXPECT_EQ(dialog.highlightedPath(), dir.path());
    dialog.highlight(dir.filePath("Berichte"));
    EXPECT_EQ(dialog.statusText(), "Auswahl: " + dir.filePath("Berichte"));

    // At 150 pixels the exact text depends on font metrics, so only the prefix and the ellipsis
    // are checked.
    dialog.resize(150, 400);
    dialog.highlight(dir.path());
    EXPECT_TRUE(dialog.statusText().startsWith("Auswahl: "));
    EXPECT_TRUE(dialog.statusText().contains("...")) << qPrintable(dialog.statusText());
}
