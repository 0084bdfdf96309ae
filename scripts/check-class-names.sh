#!/usr/bin/env bash
# Checks that no two headers of the runtime, core and the game folders define a class or struct of
# the same name: they all live in one namespace, and two classes of one name (one in battle/, one in
# menus/) link without a word and then call each other's handlers. Prints each name with its
# places and fails when there is one.
#
#     scripts/check-class-names.sh [ROOT]   # ROOT: the checkout to look at (default: this one)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
folders=()
for f in engine core battle selection results menus training; do [ -d "$f" ] && folders+=("$f"); done
[ ${#folders[@]} -gt 0 ] || { echo "check-class-names: no folders under $root"; exit 1; }

# Definitions at namespace level (not indented), not mere declarations ("class Game;").
defs=$(find "${folders[@]}" -type f -name '*.h' -print0 | sort -z |
  xargs -0 grep -HnP '^(class|struct)\s+\w++(?!\s*;)' |
  sed -E 's/^([^:]+):([0-9]+):(class|struct)[[:space:]]+([A-Za-z_0-9]+).*/\4 \1:\2/')
dupes=$(printf '%s\n' "$defs" | awk 'NF { n[$1]++; at[$1] = at[$1] " " $2 } END { for (k in n) if (n[k] > 1) print k ":" at[k] }' | sort)
if [ -n "$dupes" ]; then
  printf '%s\n' "$dupes"
  echo "check-class-names: give each of these classes a name of its own"
  exit 1
fi
