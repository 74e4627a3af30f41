"""Reads the sample workbook of XlsxRoundTripTest with openpyxl, a reader none of us wrote.

Usage: check_xlsx.py FILE.xlsx. Prints every mismatch and exits with 1 when there is one.
"""

import sys
import zipfile
import xml.etree.ElementTree as ElementTree

import openpyxl
from openpyxl.chart import LineChart

failures = []


def expect(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def main(path):
    book = openpyxl.load_workbook(path)
    data = book["Daten"]
    expect("sheets", book.sheetnames, ["Daten", "Zweites Blatt"])
    expect("active sheet", book.active.title, "Zweites Blatt")
    expect("A1", data["A1"].value, "Text")
    expect("A2", data["A2"].value, 1234.5)
    expect("A3 date", data["A3"].value.date().isoformat(), "2024-03-31")
    expect("A4", data["A4"].value, 12.3456)
    expect("A5", data["A5"].value, True)
    expect("A7 formula", data["A7"].value, "=A2*2")
    expect("B1 bold", data["B1"].font.b, True)
    expect("B2 format", data["B2"].number_format, "#,##0.00")
    expect("merged", [str(r) for r in data.merged_cells.ranges], ["C1:D2"])
    expect("print title rows", data.print_title_rows, "$1:$2")
    expect("print title columns", data.print_title_cols, "$A:$A")
    expect("orientation", data.page_setup.orientation, "landscape")
    expect("page breaks", [b.id for b in data.row_breaks.brk], [14, 29])
    expect("row 41 outline", data.row_dimensions[41].outlineLevel, 1)
    expect("row 41 hidden", data.row_dimensions[41].hidden, True)
    expect("row 43 outline", data.row_dimensions[43].outlineLevel, 0)
    expect("row 3 height", data.row_dimensions[3].height, 30)
    expect("column E outline", data.column_dimensions["E"].outlineLevel, 1)
    expect("column D hidden", data.column_dimensions["D"].hidden, True)
    expect("link", data["A2"].hyperlink.location, "'Zweites Blatt'!A1")
    expect("name", book.defined_names["Saldo12"].attr_text, "Daten!$A$2")
    charts = book["Zweites Blatt"]._charts
    expect("charts", [type(c) for c in charts], [LineChart])
    if charts:
        expect("series", len(charts[0].series), 2)
        # 100 points from the top are 133 pixels: the seventh row of 20 pixels.
        expect("chart row", charts[0].anchor._from.row, 6)

    # Readers that do not recalculate show the results stored with the formulas.
    values = openpyxl.load_workbook(path, data_only=True)["Daten"]
    expect("A7 result", values["A7"].value, 2469)
    expect("A8 result", values["A8"].value, "Textx")
    expect("A9 result", values["A9"].value, "#DIV/0!")

    # The workbook tag, from the custom properties part.
    namespace = {"p": "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties",
                 "vt": "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"}
    with zipfile.ZipFile(path) as archive:
        root = ElementTree.fromstring(archive.read("docProps/custom.xml"))
    tags = {p.get("name"): p.find("vt:lpwstr", namespace) for p in root.findall("p:property", namespace)}
    expect("TLX5", tags.get("TLX5").text if tags.get("TLX5") is not None else None, "Active")


if __name__ == "__main__":
    main(sys.argv[1])
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)
