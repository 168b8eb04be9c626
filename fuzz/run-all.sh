#!/bin/sh
# Runs every libFuzzer target of a build tree for the given seconds, one after another,
# each from its seeds and its corpus of earlier runs, and sums up what each tried.
#   fuzz/run-all.sh BUILD_DIR SECONDS [TARGET...]
set -u
mkdir -p "$1" && build=$(cd "$1" && pwd)  # absolute: a target may change its folder
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=${*:-$(ls "$here/targets" | sed 's/\.cpp$//')}
mkdir -p "$build/corpus" "$build/findings" "$build/logs"
status=0
for t in $targets; do
  mkdir -p "$build/corpus/$t"
  log="$build/logs/$t.log"
  # rss_limit: the game's scene per input is a few tens of MB; a run past 2 GB is a finding.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$t" "$build/corpus/$t" "$here/seeds/$t" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=2048 -max_len=8192 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" >"$log" 2>&1
  code=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  corpus=$(ls "$build/corpus/$t" | wc -l)
  if [ $code -eq 0 ]; then verdict="no finding"; else verdict="FINDING (see $log)"; status=1; fi
  echo "fuzz $t: ${runs:-?} inputs in ${seconds}s, corpus $corpus, $verdict"
done
exit $status
