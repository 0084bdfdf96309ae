#!/usr/bin/env bash
# Checks that the game folders name the sections and keys of the two save files only through the
# declared names of core/save_keys.h (`save::NSteel`, `save::power(2).uses`): no declared name in
# quotes ("NSteel", "Kullanici", "mzi-ehgd"), and no quoted start of a numbered name ("vovin",
# "Grollinpow", "As_") that code could finish at run time. Comments may quote them. Prints
# FILE:LINE of each offence and fails when there is one.
#
#     scripts/check-save-keys.sh [ROOT]   # ROOT: the checkout to look at (default: this one)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
header=core/save_keys.h
[ -f "$header" ] || { echo "check-save-keys: no $header under $root"; exit 1; }
folders=()
for f in core battle selection results menus training; do [ -d "$f" ] && folders+=("$f"); done

# The declared names: the quoted texts of the header's declarations, a section's (`= "Kullanici"`)
# and a key's (`{Kullanici, "NSteel"}`).
names=$(sed 's|//.*||' "$header" | grep -oP '(=\s*|\{\w+,\s*)"\K[^"]+(?=")' | sort -u)
[ -n "$names" ] || { echo "check-save-keys: $header declares no names"; exit 1; }
# The stems of the numbered names: what comes before the number ("vovin" of "vovin1win", "G0_").
stems=$(printf '%s\n' "$names" | grep -oP '^.*?[^0-9](?=[0-9]+[A-Za-z]*$)' | sort -u || true)

alternatives=()
while IFS= read -r n; do alternatives+=("\"\\Q$n\\E\""); done <<<"$names"
while IFS= read -r s; do [ -n "$s" ] && alternatives+=("\"\\Q$s\\E[^\"]*\""); done <<<"$stems"
pattern=$(IFS='|'; echo "${alternatives[*]}")

status=0
while IFS= read -r -d '' file; do
  [ "$file" = "$header" ] && continue
  if sed 's|//.*||' "$file" | grep -nP "$pattern" | sed "s|^|$file:|"; then status=1; fi
done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ $status -ne 0 ]; then
  echo "check-save-keys: name these save keys and sections through core/save_keys.h (save::...)"
fi
exit $status
