#!/usr/bin/env bash
# Installs, with apt-get and only when missing, everything the build, the database and the tests need.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache mold
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
    postgresql-15 postgresql-client-15 postgresql-15-orafce libpq-dev
    libxlsxwriter-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libqt6sql6-psql
    poppler-utils unzip python3 locales tzdata fontconfig fonts-dejavu-core
    xvfb openbox x11-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: every package is already installed"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
