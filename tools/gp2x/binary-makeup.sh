#!/usr/bin/env bash
# What makes up the console's binary: its size as the ARM size tool reports it,
# and the bytes each library (or the game's own code) brings in, read from the
# linker map.
#
#   binary-makeup.sh BINARY LINKER_MAP [TOOLCHAIN_PREFIX]
set -euo pipefail

binary=$1
map=$2
prefix=${3:-arm-linux-gnueabi-}

echo "$(basename "$binary"): $(stat -c %s "$binary") bytes on disk"
"${prefix}size" "$binary"
echo
python3 - "$map" <<'PYTHON'
import collections, os, re, sys

# An input section in the map: " .text.name 0xADDRESS 0xSIZE file", the name on
# its own line when it is long.
entry = re.compile(r"^ (\.\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S+\.(?:o|a\(.*\)))$")
kinds = {".text": "code", ".rodata": "constants", ".ARM": "unwind tables",
         ".data": "data", ".bss": "zeroed", ".tbss": "zeroed", ".tdata": "data",
         ".init_array": "data", ".fini_array": "data", "__libc": "data"}

def kind_of(section):
    for start, kind in kinds.items():
        if section.startswith(start):
            return kind
    return None

def owner(path):
    match = re.match(r"(.*)\((.*)\)$", path)
    if match:
        archive = os.path.basename(match.group(1))
        return "the game's own code" if archive == "libtalusfall_core.a" else archive
    name = os.path.basename(path)
    return "the game's own code" if name == "main.cpp.o" else "start-up objects (crt*.o)"

totals = collections.defaultdict(lambda: collections.Counter())
section = None
in_map = False
with open(sys.argv[1]) as lines:
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("Linker script and memory map"):
            in_map = True
            continue
        if not in_map or line.startswith(" *fill*"):
            continue
        if re.match(r"^ \.\S+$", line):
            section = line.strip()
            continue
        match = entry.match(line)
        if match:
            name = match.group(1) or section
            kind = kind_of(name or "")
            if kind:
                totals[owner(match.group(3))][kind] += int(match.group(2), 16)
        section = None

columns = ["code", "constants", "unwind tables", "data", "zeroed"]
print(f"{'from':34}" + "".join(f"{c:>14}" for c in columns) + f"{'in the file':>14}")
rows = sorted(totals.items(), key=lambda item: -sum(item[1][c] for c in columns[:4]))
for name, counts in rows:
    in_file = sum(counts[c] for c in columns[:4])
    print(f"{name:34}" + "".join(f"{counts[c]:>14}" for c in columns) + f"{in_file:>14}")
PYTHON
