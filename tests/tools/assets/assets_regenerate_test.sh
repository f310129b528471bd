#!/bin/bash
# Regenerates every file in data/, the desktop icons in packaging/desktop/icons/
# and the web page's in packaging/web/icons/ from tools/assets/ and checks that
# the result is byte for byte what is committed.
# Usage: assets_regenerate_test.sh SOURCE_DIR
# Exits 77 (skipped) when the generator's Python or its modules are missing.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 SOURCE_DIR" >&2
    exit 2
fi
src=$(cd "$1" && pwd)
py=/usr/bin/python3

if [ ! -x "$py" ]; then
    echo "skipped: $py is not installed"
    exit 77
fi
if ! "$py" -c 'import PIL, fontTools' 2>/dev/null; then
    echo "skipped: PIL or fontTools for $py not installed (python3-pil, python3-fonttools)"
    exit 77
fi

files="back.bmp exit.bmp hero.bmp rock-big.bmp rock-med.bmp rock-lit.bmp
icon.bmp hit.wav explosion.wav tic.wav tac.wav shout.wav jump.wav pixelberry.ttf"
icons="16 32 48 64 128 256"
web_icons="16 32 192 512"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! "$py" -B "$src/tools/assets/make_assets.py" "$out" "$out/icons" "$out/web-icons" >"$out/.log" 2>&1; then
    cat "$out/.log" >&2
    echo "FAIL: tools/assets/make_assets.py failed" >&2
    exit 1
fi

failed=0
count=0
for f in $files; do
    count=$((count + 1))
    if [ ! -f "$src/data/$f" ]; then
        echo "FAIL: data/$f is missing" >&2
        failed=$((failed + 1))
    elif [ ! -f "$out/$f" ]; then
        echo "FAIL: the generator did not write $f" >&2
        failed=$((failed + 1))
    elif ! cmp -s "$out/$f" "$src/data/$f"; then
        echo "FAIL: data/$f differs from what tools/assets/make_assets.py generates" >&2
        failed=$((failed + 1))
    fi
done

# Each icon folder against what the generator wrote for it.
check_icons() {
    local sizes=$1 generated=$2 committed=$3
    for size in $sizes; do
        f=talusfall-$size.png
        count=$((count + 1))
        if ! cmp -s "$out/$generated/$f" "$src/$committed/$f"; then
            echo "FAIL: $committed/$f differs from what the generator makes (or is missing)" >&2
            failed=$((failed + 1))
        fi
    done
}
check_icons "$icons" icons packaging/desktop/icons
check_icons "$web_icons" web-icons packaging/web/icons

echo "$((count - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
