"""Compares two workbooks as openpyxl (a reader none of us wrote) reads them: every sheet's cells with
their values, formulas, cached results and formats, rows, columns, merged areas, links and page setup.
The sheets' declared dimensions are not compared, and a formula that is only an error value ("=#N/A",
libxlsxwriter's way to write an error constant) counts as that error value.

Usage: compare_xlsx.py EXPECTED.xlsx ACTUAL.xlsx. Prints every difference and exits with 1 when there is one.
"""

import sys
import zipfile

import openpyxl


def look(cell):
    return (cell.number_format, cell.font.b, cell.font.i, cell.font.name, cell.font.sz,
            cell.font.color.rgb if cell.font.color is not None else None,
            cell.fill.fill_type, cell.fill.fgColor.rgb,
            tuple(getattr(cell.border, side).style for side in ("left", "right", "top", "bottom", "diagonal")),
            cell.alignment.horizontal, cell.alignment.vertical, cell.alignment.indent,
            cell.alignment.wrap_text, cell.alignment.text_rotation)


ERRORS = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"}


def content(cell):
    if cell.data_type == "f" and isinstance(cell.value, str) and cell.value[1:] in ERRORS:
        return cell.value[1:], "e"
    return cell.value, cell.data_type


def sheet_facts(sheet, results):
    facts = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            link = cell.hyperlink
            facts[cell.coordinate] = (content(cell), results[cell.coordinate].value, look(cell),
                                      (link.target, link.location, link.tooltip) if link else None)
    for index, row in sheet.row_dimensions.items():
        facts[f"row {index}"] = (row.height, row.hidden, row.outlineLevel, row.collapsed)
    for letter, column in sheet.column_dimensions.items():
        facts[f"column {letter}"] = (column.min, column.max, column.width, column.hidden, column.outlineLevel)
    facts["merged"] = sorted(str(r) for r in sheet.merged_cells.ranges)
    facts["print titles"] = (sheet.print_title_rows, sheet.print_title_cols)
    facts["page"] = (sheet.page_setup.orientation, sheet.page_margins.left, sheet.page_margins.top,
                     sheet.oddHeader.left.text, sheet.oddHeader.center.text, sheet.oddFooter.right.text,
                     [b.id for b in sheet.row_breaks.brk])
    return facts


def workbook_facts(path):
    with zipfile.ZipFile(path) as archive:
        broken = archive.testzip()
        if broken:
            return {"broken part": broken}
    book = openpyxl.load_workbook(path)
    results = openpyxl.load_workbook(path, data_only=True)
    facts = {"sheets": book.sheetnames, "active": book.active.title,
             "names": sorted((d.name, d.attr_text) for d in book.defined_names.definedName)}
    for sheet in book.worksheets:
        for key, value in sheet_facts(sheet, results[sheet.title]).items():
            facts[f"{sheet.title}: {key}"] = value
    return facts


def main(expected_path, actual_path):
    expected = workbook_facts(expected_path)
    actual = workbook_facts(actual_path)
    failures = [f"{key}: {actual.get(key)!r}, expected {expected.get(key)!r}"
                for key in sorted(set(expected) | set(actual)) if expected.get(key) != actual.get(key)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
