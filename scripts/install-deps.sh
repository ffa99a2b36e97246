#!/usr/bin/env bash
# Installs every Debian 12 package the suite needs to build, run and test.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libsqlite3-dev sqlite3
  qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin qt6-webchannel-dev
  qt6-declarative-dev qt6-translations-l10n
  # Qt's private GUI header that hands the web engine its shared OpenGL context late
  qt6-base-private-dev
  nettle-dev libloki-dev
  fonts-wqy-microhei libfontconfig-dev poppler-utils xvfb xauth openssl
  shared-mime-info desktop-file-utils libglib2.0-bin
  clang libclang-rt-14-dev
  # the format check (scripts/format-check.sh) and the layering check (scripts/layering-check.sh)
  clang-format python3
  # the database server kinds over ODBC (FreeTDS for SQL Server); PostgreSQL, its ODBC driver and
  # its "postgres" account for their tests
  unixodbc unixodbc-dev tdsodbc odbc-postgresql postgresql
  # screenshots of the windows under xvfb-run; the start-up benchmark watches the display
  xdotool x11-apps imagemagick libxcb1-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
