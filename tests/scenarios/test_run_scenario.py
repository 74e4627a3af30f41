"""The scenario runner's own checks: a script without an expected dump fails, a changed dump fails
with the difference, and LibreOffice's recomputation finds a formula whose cached result is wrong."""

import json
import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_scenario  # noqa: E402

PARTS = {
    "[Content_Types].xml": """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>""",
    "_rels/.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>""",
    "xl/workbook.xml": """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
          xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Summen" sheetId="1" r:id="rId1"/></sheets>
</workbook>""",
    "xl/_rels/workbook.xml.rels": """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>""",
    # A2 caches its right result, A3 a wrong one.
    "xl/worksheets/sheet1.xml": """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1"><v>2</v></c></row>
<row r="2"><c r="A2"><f>A1*3</f><v>6</v></c></row>
<row r="3"><c r="A3"><f>A1+1</f><v>99</v></c></row>
</sheetData></worksheet>""",
}


class ScenarioRunnerTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="tlx5-runner-")
        os.environ.pop("TLX5_SCENARIO_UPDATE", None)

    def tearDown(self):
        self.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def test_a_script_without_an_expected_dump_fails(self):
        with self.assertRaisesRegex(run_scenario.Failure, "no expected dump .*scenarios-update"):
            run_scenario.compare("exit status: 0\n", self.path("neu.dump"), self.path("neu.json"))

    def test_a_changed_dump_fails_with_the_difference_and_update_rewrites_it(self):
        with open(self.path("a.dump"), "w", encoding="utf-8") as f:
            f.write("exit status: 0\n  4: C=1\n")
        run_scenario.compare("exit status: 0\n  4: C=1\n", self.path("a.dump"), "a.json")
        with self.assertRaisesRegex(run_scenario.Failure, r"(?s)-  4: C=1\n\+  4: C=2"):
            run_scenario.compare("exit status: 0\n  4: C=2\n", self.path("a.dump"), "a.json")
        os.environ["TLX5_SCENARIO_UPDATE"] = "1"
        run_scenario.compare("exit status: 0\n  4: C=2\n", self.path("a.dump"), "a.json")
        del os.environ["TLX5_SCENARIO_UPDATE"]
        run_scenario.compare("exit status: 0\n  4: C=2\n", self.path("a.dump"), "a.json")

    def test_libreoffice_recomputes_and_finds_the_wrong_cached_result(self):
        out = self.path("out")
        os.makedirs(out)
        with zipfile.ZipFile(os.path.join(out, "Summen.xlsx"), "w") as book:
            for name, text in PARTS.items():
                book.writestr(name, text)
        workbook = os.path.join(out, "Summen.xlsx")
        cells = run_scenario.formula_cells(workbook)
        self.assertEqual(cells, {("Summen", "A2"): 6, ("Summen", "A3"): 99})
        problems = run_scenario.recompute({workbook: cells}, self.work.name)
        if problems is None:
            self.skipTest("soffice not found (Debian package libreoffice-calc-nogui)")
        self.assertEqual(problems, ["Summen.xlsx Summen!A3: we cached 99, LibreOffice computes 3"])

    def test_pins_become_dump_options_and_a_wrong_pin_fails(self):
        script = self.path("s.json")
        cases = [
            ({"database": "x"}, []),
            ({"pin": ["Journal 1", {"sheet": "Kto 1020", "rows": "1:30"}]}, ["--pin=Journal 1", "--pin=Kto 1020@1:30"]),
        ]
        for content, options in cases:
            with open(script, "w", encoding="utf-8") as f:
                json.dump(content, f)
            self.assertEqual(run_scenario.pins(script), options)
        for wrong in ([1], [{"sheet": "A", "row": "1:2"}], [{"rows": "1:2"}]):
            with open(script, "w", encoding="utf-8") as f:
                json.dump({"pin": wrong}, f)
            with self.assertRaisesRegex(run_scenario.Failure, "pin"):
                run_scenario.pins(script)

    def test_results_compare_with_a_tolerance_for_numbers_only(self):
        self.assertTrue(run_scenario.same(0.1 + 0.2, 0.3))
        self.assertTrue(run_scenario.same(None, ""))
        self.assertFalse(run_scenario.same(1.0, 1.001))
        self.assertFalse(run_scenario.same("1", 1))
        self.assertFalse(run_scenario.same(True, 1))


if __name__ == "__main__":
    unittest.main()
