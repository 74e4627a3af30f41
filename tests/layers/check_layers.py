"""Checks the includes between the folders of src/ against the allowed edges of a table.

Usage: check_layers.py SRC_FOLDER TABLE. Prints each include that takes an edge the table does not
name ("core/Foo.cpp:12: includes views/Bar.h (core -> views not allowed)") and ends with 1 when
there is one, else 0.
"""

import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The folder a path under src/ belongs to: its first part ("views/finance/X.h" -> "views")."""
    return path.replace("\\", "/").split("/")[0]


def read_table(table):
    """{from: set(to)}; a "from" is a folder or "folder/file", where the file may be a pattern
    ("core/*Launchers.cpp")."""
    edges = {}
    with open(table, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split("|", 1)[0].strip()
            if not line:
                continue
            if "->" not in line:
                raise ValueError("%s:%d: no \"->\"" % (table, number))
            source, targets = line.split("->", 1)
            edges.setdefault(source.strip(), set()).update(targets.split())
    return edges


def violations(src, table):
    edges = read_table(table)
    folders = {name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name))}
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            source = folder_of(relative)
            allowed = edges.get(source, set()) | {source}
            for pattern, targets in edges.items():
                if "/" in pattern and fnmatch.fnmatchcase(source + "/" + name, pattern):
                    allowed |= targets
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match or "/" not in match.group(1):
                        continue
                    target = folder_of(match.group(1))
                    if target in folders and target not in allowed:
                        found.append("%s:%d: includes %s (%s -> %s not allowed)"
                                     % (relative, number, match.group(1), source, target))
    return sorted(found)


def main(argv):
    if len(argv) != 3:
        print("usage: check_layers.py SRC_FOLDER TABLE")
        return 2
    found = violations(argv[1], argv[2])
    for line in found:
        print(line)
    if found:
        print("%d includes against the layers; allow an edge in %s only with its reason" % (len(found), argv[2]))
        return 1
    print("all includes keep to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
