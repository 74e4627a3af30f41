"""Prints a workbook's sheets and cell values as JSON, read with openpyxl (a reader none of us wrote).

Usage: dump_xlsx.py FILE.xlsx. Prints {"sheets": [{"name": ..., "rows": [[value, ...], ...]}, ...]}
in the workbook's sheet order; dates and times as ISO text, empty cells as null.
"""

import datetime
import json
import sys

import openpyxl


def plain(value):
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    return value


def main(path):
    book = openpyxl.load_workbook(path, data_only=True)
    sheets = [{"name": sheet.title,
               "rows": [[plain(value) for value in row] for row in sheet.iter_rows(values_only=True)]}
              for sheet in book.worksheets]
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
