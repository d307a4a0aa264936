#!/usr/bin/env bash
# The folders of src/ are layers: a file may include headers of its own folder and of the folders below it, never
# one of a folder above it or beside it. Prints each include that breaks the rule and exits non-zero if any does.
#   platform < core < data < widgets < course < practice, quiz, menus, report < app
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A level=([platform]=0 [core]=1 [data]=2 [widgets]=3 [course]=4 [practice]=5 [quiz]=5 [menus]=5 [report]=5
  [app]=6)
bad=0
for dir in */; do
  dir=${dir%/}
  [ -n "${level[$dir]+x}" ] || { echo "src/$dir: a folder the layer table does not know"; bad=1; continue; }
  while IFS=: read -r file _ include; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
    [ "$target" = "$dir" ] && continue
    [ -n "${level[$target]+x}" ] || continue
    if [ "${level[$target]}" -ge "${level[$dir]}" ]; then
      echo "src/$file includes ${include#*#include } from a folder at or above its own"
      bad=1
    fi
  done < <(grep -rnE '^#include "[a-z]+/' "$dir" || true)
done
exit $bad
