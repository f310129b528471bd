# Debian's apt with a sources list, package lists, cache and dpkg status of its
# own, for fetching packages of another architecture without adding it to
# dpkg or touching the system's apt set-up. Sourced; the caller sets
# $apt_dir (where apt keeps its state) and $apt_arch (a Debian architecture).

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
write_private_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/state/status"
  : >"$apt_dir/sources.list"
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

# Reads the package lists once; later calls cost nothing.
prepare_private_apt() {
  if [ ! -f "$apt_dir/updated" ]; then
    write_private_sources
    private_apt update >&2
    touch "$apt_dir/updated"
  fi
}
