#!/bin/sh
# Installs the build into a temporary prefix and runs the demo from there, away from the build
# tree: the programs, the add-in library and the templates must all come from the prefix.
# install_demo.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop=share/applications/tarvelo-tlx5.desktop
for file in bin/tlx5 bin/tlx5v2 lib/libtlx5h1.so share/tarvelo/templates/TFJournal.xltx $desktop \
    share/icons/hicolor/scalable/apps/tarvelo-tlx5.svg; do
    test -e "$work/prefix/$file" || { echo "nicht installiert: $file"; exit 1; }
done
# The start entry names the installed program and icon.
grep -qx 'Exec=tlx5 gui' "$work/prefix/$desktop" || { echo "Exec falsch: $desktop"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$work/prefix/$desktop")
test -e "$work/prefix/share/icons/hicolor/scalable/apps/$icon.svg" || { echo "Icon $icon fehlt"; exit 1; }
# The desktops' own check (make deps installs it) and the window class the program sets (DesktopIdentity).
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate fehlt (make deps)"; exit 1; }
desktop-file-validate "$work/prefix/$desktop"
grep -qx 'StartupWMClass=tarvelo-tlx5' "$work/prefix/$desktop" || { echo "StartupWMClass falsch: $desktop"; exit 1; }
if command -v xmllint >/dev/null; then xmllint --noout "$work/prefix/share/icons/hicolor/scalable/apps/$icon.svg"; fi
unset TARVELO_TEMPLATES
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
cd "$work"
"$work/prefix/bin/tlx5" demo > "$work/demo.out" 2>&1 || { cat "$work/demo.out"; exit 1; }
if grep -q FEHLER "$work/demo.out"; then cat "$work/demo.out"; exit 1; fi
test -s "$work/data/tarvelo/demo/Arbeitsmappen/Mappe1.xlsx"
# The library the program loaded is the installed one.
ldd "$work/prefix/bin/tlx5" | grep -q "=> $work/prefix/bin/../lib/libtlx5h1.so" || { ldd "$work/prefix/bin/tlx5"; exit 1; }
echo "tlx5 demo aus $work/prefix: ok"
