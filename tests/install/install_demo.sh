#!/bin/sh
# Installs the build into a temporary prefix and runs the demo from there, away from the build
# tree: the programs, the add-in library and the templates must all come from the prefix.
# install_demo.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/tlx5 bin/tlx5v2 lib/libtlx5h1.so share/tarvelo/templates/TFJournal.xltx; do
    test -e "$work/prefix/$file" || { echo "nicht installiert: $file"; exit 1; }
done
unset TARVELO_TEMPLATES
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
cd "$work"
"$work/prefix/bin/tlx5" demo > "$work/demo.out" 2>&1 || { cat "$work/demo.out"; exit 1; }
if grep -q FEHLER "$work/demo.out"; then cat "$work/demo.out"; exit 1; fi
test -s "$work/data/tarvelo/demo/Arbeitsmappen/Mappe1.xlsx"
# The library the program loaded is the installed one.
ldd "$work/prefix/bin/tlx5" | grep -q "=> $work/prefix/bin/../lib/libtlx5h1.so" || { ldd "$work/prefix/bin/tlx5"; exit 1; }
echo "tlx5 demo aus $work/prefix: ok"
