"""The layer check itself, on temporary trees and the real table: wrong includes are found with
their place, allowed ones pass, and no file of foundation may include core."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

TABLE = os.path.join(HERE, "allowed-includes.txt")


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        work = tempfile.TemporaryDirectory(prefix="tlx5-layers-")
        self.addCleanup(work.cleanup)
        for path, text in files.items():
            full = os.path.join(work.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return work.name

    def test_wrong_includes_are_found_with_their_place(self):
        src = self.tree({
            "value/Variant.h": '#pragma once\n#include "value/Date.h"\n#include "xl/Range.h"\n',
            "xl/Range.h": '#include "value/Variant.h"\n#include <QString>\n',
            "jet/Recordset.cpp": '#include "platform/Clock.h"\n',
            "jet/DBEngine.cpp": '#include "platform/Clock.h"\n',
            "foundation/Amount.cpp": '#include "foundation/Amount.h"\n  #  include "core/Globals.h"\n',
            "foundation/ReportSheet.cpp": '#include "core/Globals.h"\n',
            "core/Reports.cpp": '#include "views/finance/TFViewJournal.h"\n',
            "core/JournalLaunchers.cpp": '#include "views/finance/TFViewJournal.h"\n',
            "views/finance/TFViewJournal.cpp": '#include "core/ReportView.h"\n#include "launcher/Catalog.h"\n',
            "host/main.cpp": '#include "launcher/Catalog.h"\n#include "Local.h"\n',
            "platform/Clock.h": "", "core/Globals.h": "", "launcher/Catalog.h": "",
        })
        self.assertEqual(check_layers.violations(src, TABLE), [
            "core/JournalLaunchers.cpp:1: includes views/finance/TFViewJournal.h (core -> views not allowed)",
            "core/Reports.cpp:1: includes views/finance/TFViewJournal.h (core -> views not allowed)",
            "foundation/Amount.cpp:2: includes core/Globals.h (foundation -> core not allowed)",
            "foundation/ReportSheet.cpp:1: includes core/Globals.h (foundation -> core not allowed)",
            "jet/Recordset.cpp:1: includes platform/Clock.h (jet -> platform not allowed)",
            "value/Variant.h:3: includes xl/Range.h (value -> xl not allowed)",
            "views/finance/TFViewJournal.cpp:2: includes launcher/Catalog.h (views -> launcher not allowed)",
        ])
        self.assertEqual(check_layers.main(["check", src, TABLE]), 1)

    def test_a_tree_within_the_table_passes(self):
        src = self.tree({"ui/MessageBox.cpp": '#include "platform/EventPump.h"\n', "platform/EventPump.h": ""})
        self.assertEqual(check_layers.main(["check", src, TABLE]), 0)

    def test_a_table_line_without_an_arrow_is_refused(self):
        table = os.path.join(self.tree({"t/table.txt": "value platform\n"}), "t", "table.txt")
        with self.assertRaisesRegex(ValueError, r"table.txt:1: no"):
            check_layers.read_table(table)


if __name__ == "__main__":
    unittest.main()
