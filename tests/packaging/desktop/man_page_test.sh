#!/usr/bin/env bash
# The man page renders at 80 columns without a warning, its synopsis and
# options name every option --help lists, it names every key --help does, and
# its exit statuses are those --help states.
#
#   man_page_test.sh GAME_BINARY MAN_PAGE
#
# Exits 77 (skipped) when man is not installed.
set -euo pipefail
game=$1
page=$2
command -v man >/dev/null || { echo "skipped: man is not installed (man-db)"; exit 77; }
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page warns at 80 columns: $warnings"
# Justified lines may stretch "Up arrow" into "Up  arrow".
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b | tr -s ' ')
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$text")
help=$("$game" --help)

# The options: "  -word [ARGUMENT]  help" lines between Options: and Controls:.
options=$(sed -n '/^Options:/,/^Controls:/p' <<<"$help" | awk '$1 ~ /^-/ { print $1 }')
[ -n "$options" ] || fail "--help lists no options"
for option in $options; do
  grep -q -- "$option" <<<"$synopsis" || fail "the synopsis lacks $option"
  grep -q -- "^ $option" <<<"$text" || fail "the options lack $option"
done

# The keys: the keyboard column of --help's controls, and the keys its notes name.
keys=$(sed -n '/^Controls:/,$p' <<<"$help" | tail -n +3 | grep '^  ' | cut -c15-29 |
  sed -e 's/ *$//' -e 's/, /\n/g')
keys+=$'\n'$(grep -o 'Alt+Enter\|F11' <<<"$help")
while IFS= read -r key; do
  [ -n "$key" ] || continue
  grep -qF -- "$key" <<<"$text" || fail "the man page does not name the key $key"
done <<<"$keys"

# The exit statuses: those --help states (from the program's one list of
# them), each a tag of the man page's EXIT STATUS, and no other.
help_statuses=$(sed -n '/^Exit status:/,/^$/p' <<<"$help" | grep -oE '\b[0-9]+\b' | sort -un)
[ -n "$help_statuses" ] || fail "--help states no exit status"
page_statuses=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b | sed -n '/^EXIT STATUS/,/^CONTROLS/p' |
  awk '/^       [0-9]+ / { print $1 }' | sort -un)
[ "$page_statuses" = "$help_statuses" ] ||
  fail "the man page's exit statuses ($(echo $page_statuses)) are not those of --help ($(echo $help_statuses))"

[ "$failures" -eq 0 ] && echo "ok: the man page at 80 columns, its options, keys and exit statuses"
