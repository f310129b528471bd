#!/usr/bin/env bash
# The Debian package where it lands: installs it with apt into a clean Debian
# 12 root made from Debian's packages, checks that apt chose sdl12-compat's
# library, starts the installed game there in a 1280x1024 virtual X server
# (window 960x720, showing the intro), then removes it and checks that
# nothing of it is left.
#
#   check_clean_root.sh DEB OUTPUT_DIR
#
# The bare root is made once with mmdebstrap and kept as root.tar in the
# cache outside the tree (TALUSFALL_CACHE_DIR, else ~/.cache/talusfall), in a
# folder named by how it is made; the packages apt fetches for it are kept
# beside it in archives/. Two checks at once take turns with either. Needs
# root (chroot and mounts).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
deb=$(realpath "$1")
output_dir=$(mkdir -p "$2" && realpath "$2")
readonly suite=bookworm mirror=http://deb.debian.org/debian
readonly root_recipe="mmdebstrap --variant=apt --skip=cleanup/apt/lists $suite $mirror main"
cache="${TALUSFALL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/talusfall}/debian12-$(sha256sum <<<"$root_recipe" | cut -c1-16)"

if [ "$(id -u)" -ne 0 ]; then
  echo "FAILED: the clean root needs root for its chroot and mounts (run the release check as root)"
  exit 1
fi

# Everything runs in a mount namespace of its own, so that every mount ends
# with it, however the check ends.
if [ -z "${TALUSFALL_OWN_MOUNTS:-}" ]; then
  TALUSFALL_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

mkdir -p "$cache/archives/partial"
if [ ! -f "$cache/root.tar" ]; then
  exec 8>"$cache/root.lock"
  flock 8
  if [ ! -f "$cache/root.tar" ]; then
    # The lists stay in the root: apt then only asks the mirror what changed.
    making=$(mktemp "$cache/root.making.XXXXXX")
    mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists --format=tar "$suite" "$making" \
      "deb $mirror $suite main" >"$output_dir/mmdebstrap.log" 2>&1 || { rm -f "$making"; exit 1; }
    mv "$making" "$cache/root.tar"
  fi
  exec 8>&-
fi
# The archives are shared: apt works in one root at a time.
with_archives() { { flock 8 && "$@"; } 8>"$cache/archives.lock"; }

scratch=$(mktemp -d)
root="$scratch/root"
clean_up() {
  local mount
  for mount in tmp/.X11-unix var/cache/apt/archives dev sys proc; do
    mountpoint -q "$root/$mount" && umount --recursive --lazy "$root/$mount"
  done
  rm -rf --one-file-system "$scratch"
}
trap clean_up EXIT
mkdir "$root"
tar -C "$root" -xf "$cache/root.tar"
for mount in proc sys dev; do
  mount --rbind "/$mount" "$root/$mount"
done
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file of the bare root, to compare with what removal leaves.
files_of_root() { (cd "$root" && find . -xdev \( -path ./var -o -path ./tmp -o -path ./proc \
  -o -path ./sys -o -path ./dev -o -path ./run \) -prune -o -print | sort); }
files_of_root >"$scratch/bare"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

cp "$deb" "$root/tmp/talusfall.deb"
with_archives in_root apt-get -q update >"$output_dir/apt-update.log" 2>&1
with_archives in_root apt-get -q -y --no-install-recommends install /tmp/talusfall.deb \
  >"$output_dir/apt-install.log" 2>&1 || { cat "$output_dir/apt-install.log"; exit 1; }
echo "ok: apt installed the package into a clean Debian 12 root"

installed() { in_root dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
installed libsdl1.2-compat-shim || fail "apt did not install sdl12-compat's libsdl1.2-compat-shim"
installed libsdl1.2debian && fail "apt installed the classic SDL 1.2 (libsdl1.2debian)"
library=$(in_root ldd /usr/games/talusfall | awk '/libSDL-1.2.so.0/ { print $3 }')
owner=$(in_root dpkg-query -S "$(in_root readlink -f "$library")" 2>/dev/null | cut -d: -f1 || true)
if [ "$owner" = libsdl1.2-compat ]; then
  echo "ok: the game loads $library, sdl12-compat's"
else
  fail "the game loads $library, from ${owner:-no package}"
fi

# The installed game, started from the root's / (which has no data/), in a
# 1280x1024 virtual X server whose socket the root shares.
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
cat >"$scratch/talusfall-in-root" <<INNER
#!/bin/sh
cp "\$XAUTHORITY" "$root/tmp/Xauthority"
exec chroot "$root" env -i DISPLAY="\$DISPLAY" XAUTHORITY=/tmp/Xauthority HOME=/root \
  PATH=/usr/games:/usr/bin:/bin SDL_AUDIODRIVER=dummy talusfall "\$@"
INNER
chmod +x "$scratch/talusfall-in-root"
bash "$source_dir/tests/support/with_virtual_x.sh" 1280x1024x24 \
  bash "$source_dir/packaging/desktop/check_installed_window.sh" "$scratch/talusfall-in-root" \
  "$output_dir/clean-root" 3 || fail "the game installed in the clean root, in a window"
umount "$root/tmp/.X11-unix"

with_archives in_root apt-get -q -y remove talusfall >"$output_dir/apt-remove.log" 2>&1
with_archives in_root apt-get -q -y autoremove --purge >>"$output_dir/apt-remove.log" 2>&1
rm "$root/tmp/talusfall.deb"
files_of_root >"$scratch/after"
if ! diff "$scratch/bare" "$scratch/after" >"$output_dir/left-behind.diff"; then
  fail "apt-get remove and autoremove left the root changed: $(grep -c '^[<>]' "$output_dir/left-behind.diff") paths, see $output_dir/left-behind.diff"
else
  echo "ok: apt-get remove leaves nothing behind"
fi
[ "$failures" -eq 0 ]
