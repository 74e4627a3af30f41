"""Runs one scenario: a `tlx5 run` script on freshly generated demo books, its output dumped with
tlx5_dump and compared with the expected dump beside the script (`<script>.dump`).

Where a saved workbook holds formulas, LibreOffice (headless, a fresh profile that recalculates on
load) recomputes all such workbooks of the run in one call, and every formula's result must equal the
result we cached in the file. Without soffice that step is skipped with a note.

Usage: run_scenario.py --tlx5 PROGRAM --dump PROGRAM --script FILE.json
With TLX5_SCENARIO_UPDATE=1 the expected dump is (re)written instead of compared.
"""

import argparse
import datetime
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The demo books every scenario runs on, and the moment the calendar stands at.
DEMO_BOOKINGS = "20"
NOW = "2026-12-14T09:30:00"

RECALC_ALWAYS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
"""


class Failure(Exception):
    pass


def environment(work):
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
        env[name] = os.path.join(work, name.lower())
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    env["QT_QPA_PLATFORM"] = "offscreen"
    env["TLX5_NOW"] = NOW
    # A sanitizer's finding ends the program with its own status, not with the 1 of a failed step.
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
        env[name] = (env[name] + ":" if env.get(name) else "") + "exitcode=86"
    return env


def run(command, env, check=True):
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if check and done.returncode != 0:
        raise Failure("%s ended with %d:\n%s%s" % (" ".join(command), done.returncode, done.stdout, done.stderr))
    return done


def pins(script):
    """tlx5_dump's --pin options for the sheets the script pins: "pin" holds sheet names, or objects
    {"sheet": NAME, "rows": "FIRST:LAST"} for a window of rows."""
    with open(script, encoding="utf-8") as f:
        pinned = json.load(f).get("pin", [])
    options = []
    for pin in pinned:
        if isinstance(pin, str):
            options.append("--pin=" + pin)
        elif isinstance(pin, dict) and set(pin) <= {"sheet", "rows"} and isinstance(pin.get("sheet"), str):
            options.append("--pin=" + pin["sheet"] + ("@" + pin["rows"] if "rows" in pin else ""))
        else:
            raise Failure("%s: \"pin\" takes sheet names or {\"sheet\": NAME, \"rows\": \"FIRST:LAST\"}, not %r"
                          % (script, pin))
    return options


def produce(tlx5, dump, script, work):
    """The dump of the script's run: its exit status, then what tlx5_dump prints."""
    env = environment(work)
    suite = os.path.join(work, "suite")
    out = os.path.join(work, "out")
    run([tlx5, "demo-data", "--out", suite, "--bookings", DEMO_BOOKINGS], env)
    finished = run([tlx5, "run", "--suite", suite, "--script", script, "--out", out], env, check=False)
    if finished.returncode not in (0, 1):
        raise Failure("tlx5 run ended with %d:\n%s%s" % (finished.returncode, finished.stdout, finished.stderr))
    text = "exit status: %d\n\n" % finished.returncode + run([dump, out, suite] + pins(script), env).stdout
    return text, out


def compare(actual, expected_file, script):
    if os.environ.get("TLX5_SCENARIO_UPDATE") == "1":
        with open(expected_file, "w", encoding="utf-8") as f:
            f.write(actual)
        print("written: " + expected_file)
        return
    if not os.path.exists(expected_file):
        raise Failure("no expected dump for %s: %s is missing. Run `make scenarios-update` (or ctest with "
                      "TLX5_SCENARIO_UPDATE=1) and review the new file." % (script, expected_file))
    with open(expected_file, encoding="utf-8") as f:
        expected = f.read()
    if actual != expected:
        diff = list(difflib.unified_diff(expected.splitlines(), actual.splitlines(), "expected", "actual", lineterm=""))
        shown = "\n".join(diff[:200]) + ("\n... %d more lines" % (len(diff) - 200) if len(diff) > 200 else "")
        raise Failure("the run differs from %s:\n%s" % (expected_file, shown))


def formula_cells(path):
    """{(sheet, cell): cached result} of every formula cell of the workbook."""
    import openpyxl
    formulas = openpyxl.load_workbook(path, data_only=False)
    cached = openpyxl.load_workbook(path, data_only=True)
    cells = {}
    for sheet in formulas.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if cell.data_type == "f" or (isinstance(cell.value, str) and cell.value.startswith("=")):
                    cells[(sheet.title, cell.coordinate)] = cached[sheet.title][cell.coordinate].value
    return cells


def same(ours, theirs):
    if ours is None or ours == "":
        return theirs is None or theirs == ""
    if isinstance(ours, bool) or isinstance(theirs, bool):
        return isinstance(ours, bool) and isinstance(theirs, bool) and ours == theirs
    if isinstance(ours, (int, float)) and isinstance(theirs, (int, float)):
        return abs(ours - theirs) <= 1e-9 * max(1.0, abs(ours), abs(theirs))
    if isinstance(ours, datetime.datetime) and isinstance(theirs, datetime.datetime):
        return abs((ours - theirs).total_seconds()) < 0.001
    return ours == theirs


def recompute(workbooks, work):
    """Problems found when LibreOffice recomputes the workbooks; None when soffice is missing."""
    soffice = os.environ.get("TLX5_SOFFICE") or shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        return None
    profile = os.path.join(work, "lo-profile")
    os.makedirs(os.path.join(profile, "user"), exist_ok=True)
    with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w", encoding="utf-8") as f:
        f.write(RECALC_ALWAYS)
    target = os.path.join(work, "recomputed")
    os.makedirs(target, exist_ok=True)
    env = dict(os.environ)
    env["HOME"] = work
    run([soffice, "-env:UserInstallation=file://" + profile, "--headless", "--norestore", "--nolockcheck",
         "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", target] + list(workbooks), env)
    problems = []
    for path, cells in workbooks.items():
        converted = os.path.join(target, os.path.basename(path))
        if not os.path.exists(converted):
            problems.append("LibreOffice wrote no %s" % os.path.basename(path))
            continue
        import openpyxl
        theirs = openpyxl.load_workbook(converted, data_only=True)
        for (sheet, coordinate), ours in sorted(cells.items()):
            value = theirs[sheet][coordinate].value
            if not same(ours, value):
                problems.append("%s %s!%s: we cached %r, LibreOffice computes %r"
                                % (os.path.basename(path), sheet, coordinate, ours, value))
    return problems


def check_formulas(out, work):
    workbooks = {}
    for name in sorted(os.listdir(out)):
        if name.endswith(".xlsx"):
            cells = formula_cells(os.path.join(out, name))
            if cells:
                workbooks[os.path.join(out, name)] = cells
    if not workbooks:
        return
    problems = recompute(workbooks, work)
    if problems is None:
        print("SKIPPED the recomputation by LibreOffice: soffice not found (Debian package libreoffice-calc-nogui, "
              "installed by scripts/install-deps.sh)")
    elif problems:
        raise Failure("LibreOffice computes other results than we cached:\n" + "\n".join(problems))
    else:
        print("LibreOffice recomputed %d formulas alike" % sum(len(c) for c in workbooks.values()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tlx5", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--script", required=True)
    args = parser.parse_args()
    script = os.path.abspath(args.script)
    expected = os.path.splitext(script)[0] + ".dump"
    with tempfile.TemporaryDirectory(prefix="tlx5-scenario-") as work:
        try:
            actual, out = produce(args.tlx5, args.dump, script, work)
            compare(actual, expected, script)
            check_formulas(out, work)
        except Failure as failure:
            print("FAILED: %s" % failure)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
