#!/usr/bin/env bash
# Checks that the game folders name shared globals only through the declared names of
# core/globals_names.h: no text literal handed to the globals store (`g()["dalga"]`,
# `world.globals().num("zorluk")`, a `Globals&` of any name), and no GlobalName spelt outside that
# header. Prints FILE:LINE of each offence and fails when there is one.
#
#     scripts/check-global-names.sh [ROOT]   # ROOT: the checkout to look at (default: this one)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
folders=()
for f in core battle selection results menus training; do [ -d "$f" ] && folders+=("$f"); done
[ ${#folders[@]} -gt 0 ] || { echo "check-global-names: no game folders under $root"; exit 1; }

spelt='\bGlobalName\b(\s+\w+)?\s*(\[\s*\])?\s*=?\s*[{(]\s*"'
access='(\[|\.\s*(get|num|str|has|ref|getOrZero|numOrZero)\s*\()\s*"'
status=0
while IFS= read -r -d '' file; do
  # The store under any name the file gives it, besides g(), g and globals().
  aliases=$(grep -oP '\bGlobals\s*[&*]\s*\K\w+' "$file" | sort -u | tr '\n' '|' || true)
  store="(\bg\(\)|\bglobals\(\)|\b(${aliases}g)\b)"
  if grep -nP "${store}\s*${access}" "$file" | sed "s|^|$file:|"; then status=1; fi
  if [ "$file" != core/globals_names.h ] && grep -nP "$spelt" "$file" | sed "s|^|$file:|"; then
    status=1
  fi
done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ $status -ne 0 ]; then
  echo "check-global-names: name these globals through core/globals_names.h (gl::...)"
fi
exit $status
