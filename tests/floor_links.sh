#!/usr/bin/env bash
# Each floor's library calls nothing that a floor above it defines: include_direction checks the
# includes, this checks the symbols (a function declared by hand, say).
#   floor_links.sh <nm> <library of the lowest floor> ... <library of the highest floor>
# Fails naming each floor, symbol and the floor above that defines it.
set -euo pipefail
nm_tool=$1
shift
libs=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Strong definitions only: an inline function or template emitted weakly by several floors is no
# link between them.
for i in "${!libs[@]}"; do
  "$nm_tool" -g --defined-only "${libs[$i]}" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBRGS]$/ {print $3}' | sort -u >"$work/def$i"
  "$nm_tool" -g --undefined-only "${libs[$i]}" 2>/dev/null | awk '$1 == "U" {print $2}' | sort -u >"$work/undef$i"
done

failures=0
for i in "${!libs[@]}"; do
  for ((j = i + 1; j < ${#libs[@]}; j++)); do
    while read -r symbol; do
      [ -n "$symbol" ] || continue
      echo "  $(basename "${libs[$i]}") calls $(echo "$symbol" | c++filt), defined in $(basename "${libs[$j]}")"
      failures=1
    done < <(comm -12 "$work/undef$i" "$work/def$j")
  done
done
if [ "$failures" -ne 0 ]; then
  echo "Calls that point up a floor" >&2
  exit 1
fi
echo "Every floor links with only the floors below it"
