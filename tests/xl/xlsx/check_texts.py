"""Reads texts of a workbook with openpyxl, a reader none of us wrote, in both of its modes.

Usage: check_texts.py FILE.xlsx EXPECTED.json, the JSON mapping "Sheet!A1" to the cell's text (an
empty text reads as an empty cell). Prints every mismatch and exits with 1 when there is one.
"""

import json
import sys

import openpyxl


def main(path, expected_path):
    with open(expected_path, encoding="utf-8") as source:
        expected = json.load(source)
    failures = []
    for read_only in (False, True):
        book = openpyxl.load_workbook(path, read_only=read_only)
        cells = {}
        for sheet in book.worksheets:
            for row in sheet.iter_rows():
                for cell in row:
                    if getattr(cell, "coordinate", None) and cell.value is not None:
                        cells[f"{sheet.title}!{cell.coordinate}"] = cell.value
        for where, text in expected.items():
            actual = cells.get(where, "")
            if actual != text:
                failures.append(f"{where} (read_only={read_only}): {actual!r}, expected {text!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
