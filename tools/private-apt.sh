# Debian's apt with a sources list, package lists, cache and dpkg status of its
# own, for fetching packages of another architecture without adding it to
# dpkg or touching the system's apt set-up. Sourced; the caller sets
# $apt_dir (where apt keeps its state) and $apt_arch (a Debian architecture),
# and may set $apt_suites (e.g. "bullseye bullseye-updates") for another
# release than this machine's own, with $apt_source_suites for source
# packages of further releases.

private_apt() {
  apt-get -q \
    -o Dir::Etc::SourceList="$apt_dir/sources.list" \
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State="$apt_dir/state" \
    -o Dir::State::status="$apt_dir/state/status" \
    -o Dir::Cache="$apt_dir/cache" \
    -o APT::Architecture="$apt_arch" \
    -o APT::Architectures::="$apt_arch" \
    -o APT::Sandbox::User="$(id -un)" \
    "$@"
}

# The machine's own Debian sources, each also offering source packages.
write_machine_sources() {
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p; /^[[:space:]]*deb[[:space:]]/p' \
      /etc/apt/sources.list >>"$apt_dir/sources.list"
  fi
  for list in /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p; /^[[:space:]]*deb[[:space:]]/p' \
      "$list" >>"$apt_dir/sources.list"
  done
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed -e 's/^Types:.*/Types: deb deb-src/' -e '/^Architectures:/d' \
      "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
  done
}

# Another release's packages and sources from the machine's Debian mirror,
# and the sources of $apt_source_suites (newer releases) when it is set.
write_suite_sources() {
  local mirror
  mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    2>/dev/null || true; } | sed -n 's,^\(URIs:\|deb\)[[:space:]]*\(https\?://[^ ]*/debian\)/\?\([[:space:]].*\)\?$,\2,p' | head -n 1)
  cat >"$apt_dir/sources.list.d/suites.sources" <<SOURCES
Types: deb deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: $apt_suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  if [ -n "${apt_source_suites:-}" ]; then
    cat >>"$apt_dir/sources.list.d/suites.sources" <<SOURCES

Types: deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: $apt_source_suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
}

write_private_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/state/status"
  : >"$apt_dir/sources.list"
  if [ -n "${apt_suites:-}" ]; then
    write_suite_sources
  else
    write_machine_sources
  fi
}

# Reads the package lists once; later calls cost nothing.
prepare_private_apt() {
  if [ ! -f "$apt_dir/updated" ]; then
    write_private_sources
    private_apt update >&2
    touch "$apt_dir/updated"
  fi
}
