#!/bin/sh
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -eu

PACKAGES="build-essential cmake ninja-build ccache pkg-config
qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n libqt6svg6
libsqlite3-dev sqlite3 libxlsxwriter-dev libzip-dev zlib1g-dev libdeflate-dev
libgtest-dev libgmock-dev libbenchmark-dev
python3 python3-openpyxl libreoffice-calc-nogui
xvfb xauth fonts-dejavu-core poppler-utils desktop-file-utils
clang libclang-rt-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing </dev/null
