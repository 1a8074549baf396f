#!/usr/bin/env bash
# Installs what building and testing qz needs, and nothing that is already there.
set -eu

missing=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
have_pkg gcc-multilib || missing+=(gcc-multilib)
have_pkg g++-multilib || missing+=(g++-multilib)
have_pkg libgtest-dev || missing+=(libgtest-dev)

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "qz needs these packages: ${missing[*]}" >&2
    echo "install them as root (apt-get install ${missing[*]}) and run make again" >&2
    exit 1
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
