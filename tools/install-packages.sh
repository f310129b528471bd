#!/usr/bin/env bash
# Installs whichever of the given Debian packages are missing, through sudo
# when not root; does nothing when all are there. Where there is no apt-get
# (another distribution) it names them and goes on, provided the commands
# after --needs are found; the build then says what else it lacks.
#
#   install-packages.sh [--needs "command ..."] PACKAGE...
set -euo pipefail

needs=()
if [ "${1:-}" = "--needs" ]; then
  read -r -a needs <<<"$2"
  shift 2
fi

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "No apt-get here: install what these Debian packages hold with your system's own tools:"
  echo "  $*"
  lacking=()
  for command in "${needs[@]}"; do
    command -v "$command" >/dev/null || lacking+=("$command")
  done
  if [ ${#lacking[@]} -gt 0 ]; then
    echo "Not found: ${lacking[*]}" >&2
    exit 1
  fi
  exit 0
fi

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
  --no-install-recommends "${missing[@]}"
