#!/usr/bin/env bash
# Fuzzes at depth: every target (or the targets named) for at least FUZZ_RUNS executions (10 million), spread over
# FUZZ_WORKERS processes (all cores; fewer on a shared machine), each target with its options from
# fuzz/<name>.options. Each target keeps its corpus in build-fuzz/long/<name>/corpus/ from one run to the next,
# seeded from fuzz/corpus/<name>/, and its findings in build-fuzz/long/<name>/findings/. Prints per target:
# executions, executions per second (of all workers, and per worker), the coverage of its corpus at the end (cov:
# edges, ft: features) and its findings.
#
#   scripts/fuzz-long.sh                              all targets, 10 million executions each
#   FUZZ_RUNS=1000000 scripts/fuzz-long.sh riff_fuzz  one target, a million executions
#   FUZZ_WORKERS=6 scripts/fuzz-long.sh               six processes only
#
# Exits non-zero when any target found something; a finding is rerun with its input as the only argument, e.g.
# build-fuzz/bin/riff_fuzz build-fuzz/long/riff/findings/crash-... (FUZZ_ASAN_OPTIONS= in the environment for ASan's
# allocation stacks, which the runs here do without).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=../fuzz/fuzz-env.sh
source fuzz/fuzz-env.sh

runs=${FUZZ_RUNS:-10000000}
workers=${FUZZ_WORKERS:-$(nproc)}
# -runs counts the executions of one worker.
per_worker=$(((runs + workers - 1) / workers))

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(fuzz_targets)
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAINER_FUZZ=ON \
  -DTRAINER_TESTS=OFF -DTRAINER_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build build-fuzz -j "$workers" --target $targets >/dev/null
fuzz_env

# The sum and the mean of one final statistic over the workers' logs.
stat_sum() { grep -h "stat::$1:" "$2"/fuzz-*.log 2>/dev/null | awk '{ s += $2 } END { print s + 0 }'; }
stat_mean() { grep -h "stat::$1:" "$2"/fuzz-*.log 2>/dev/null | awk '{ s += $2; n++ } END { print n ? int(s / n) : 0 }'; }

echo "$workers workers, $per_worker executions each per target"
printf '%-16s %12s %8s %9s %12s %7s %7s %7s  %s\n' target executions seconds exec/s exec/s/core cov ft corpus \
  findings
failed=0
for t in $targets; do
  name=${t%_fuzz}
  bin=$root/build-fuzz/bin/$t
  work=$root/build-fuzz/long/$name
  mkdir -p "$work/corpus" "$work/findings"
  rm -rf "$work/logs" && mkdir -p "$work/logs"
  [ -d "fuzz/corpus/$name" ] && cp -rn "fuzz/corpus/$name/." "$work/corpus/"
  before=$(find "$work/findings" -type f | wc -l)
  mapfile -t options < <(fuzz_options "$name")

  start=$(date +%s)
  # The workers write their logs (fuzz-<job>.log) into the current folder.
  (cd "$work/logs" && "$bin" "${options[@]}" -jobs="$workers" -workers="$workers" -runs="$per_worker" \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" >/dev/null 2>&1) || true
  seconds=$(($(date +%s) - start))

  executions=$(stat_sum number_of_executed_units "$work/logs")
  per_core=$(stat_mean average_exec_per_sec "$work/logs")
  rate=$((executions / (seconds > 0 ? seconds : 1)))
  # The coverage of the whole corpus: every input run once (and the target left to end by itself, so that it
  # removes its scratch folder).
  inited=$("$bin" "${options[@]}" -runs=0 "$work/corpus" 2>&1 | grep 'INITED' | head -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$inited")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$inited")
  corpus=$(find "$work/corpus" -type f | wc -l)
  found=$(($(find "$work/findings" -type f | wc -l) - before))
  [ "$found" -gt 0 ] && failed=1
  printf '%-16s %12s %8s %9s %12s %7s %7s %7s  %s\n' "$t" "$executions" "$seconds" "$rate" "$per_core" \
    "${cov:-?}" "${ft:-?}" "$corpus" "$found"
  if [ "$found" -gt 0 ]; then
    find "$work/findings" -type f -newermt "@$start" -printf '    %p\n'
  fi
done
exit "$failed"
