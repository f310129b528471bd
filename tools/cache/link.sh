#!/usr/bin/env bash
# Points LINK (a folder under build/ that presets and scripts name) at FOLDER
# of the cache, where what it holds outlives the clone. A real folder at LINK,
# made before the cache, is replaced.
#
#   link.sh FOLDER LINK
set -euo pipefail
folder=$1
link=$2
mkdir -p "$folder" "$(dirname "$link")"
if [ -d "$link" ] && [ ! -L "$link" ]; then
  rm -rf "$link"
fi
ln -sfn "$folder" "$link"
