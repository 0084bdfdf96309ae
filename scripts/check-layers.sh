#!/usr/bin/env bash
# Checks the layer rule of docs/ARCHITECTURE.md on every #include line: arrows point down only.
#   engine/          the runtime: engine/ only (and never SDL)
#   core/            core/ and engine/ (never SDL)
#   game folders     battle/, selection/, results/, menus/, training/: their own folder, core/ and
#                    engine/; never another game folder, platform/ or app/ (and never SDL), but
#                    for one pair: training/ may include battle/ (the camp's pieces are twins of
#                    the battle's), and nothing but app/ includes training/
#   platform/X       a backend: platform/X, the headless pieces (platform/headless/), engine/ and synth/
#   synth/           synth/ only
#   app/             anything but tests/, bench/ and tools/
# tests/, bench/ and tools/ stand above everything and are not checked. An include without a
# folder ("x.h") is a file beside the includer. Prints FILE:LINE of each upward include and fails
# when there is one.
#
#     scripts/check-layers.sh [ROOT]   # ROOT: the checkout to look at (default: this one)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
folders=()
for f in engine core battle selection results menus training platform synth app; do
  [ -d "$f" ] && folders+=("$f")
done
[ ${#folders[@]} -gt 0 ] || { echo "check-layers: no source folders under $root"; exit 1; }

find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 awk '
    # The layer of a path: its first folder; platform/X for a backend.
    function layer(path,    parts) {
      split(path, parts, "/")
      return parts[1] == "platform" ? parts[1] "/" parts[2] : parts[1]
    }
    function allowed(from, to) {
      if (to == from || to == "") return 1
      if (from == "engine") return 0
      if (from == "core") return to == "engine"
      if (from == "training" && to == "battle") return 1
      if (from in game) return to == "engine" || to == "core"
      if (from ~ /^platform\//) return to == "engine" || to == "synth" || to == "platform/headless"
      if (from == "synth") return 0
      if (from == "app") return !(to == "tests" || to == "bench" || to == "tools")
      return 1
    }
    BEGIN {
      split("battle selection results menus training", names, " ")
      for (i in names) game[names[i]] = 1
      bad = 0
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      from = layer(FILENAME)
      target = $0
      sub(/^[^"]*"/, "", target)
      sub(/".*$/, "", target)
      to = index(target, "/") ? layer(target) : ""
      if (!allowed(from, to)) {
        printf "%s:%d: %s/ may not include \"%s\"\n", FILENAME, FNR, from, target
        bad = 1
      }
    }
    /^[ \t]*#[ \t]*include[ \t]*<SDL/ {
      split(FILENAME, parts, "/")
      if (parts[1] == "engine" || parts[1] == "core" || parts[1] in game) {
        line = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
        printf "%s:%d: %s/ may not include %s (SDL belongs to platform/)\n", FILENAME, FNR, parts[1], line
        bad = 1
      }
    }
    END { exit bad }
  ' || { echo "check-layers: includes must point down the layers (docs/ARCHITECTURE.md, Layers)"; exit 1; }
