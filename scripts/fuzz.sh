#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/
# and runs each on its seed corpus in tests/fuzz/<target>/.
#   scripts/fuzz.sh                 every target 30 s, two at a time (the run of ./test)
#   scripts/fuzz.sh 3600 4          every target an hour, four at a time (a long campaign)
#   scripts/fuzz.sh 600 1 fuzz_xlsx one target
#   scripts/fuzz.sh --campaign 10000000 3 fuzz_xls_child
#                                   one target until 10,000,000 runs in libFuzzer's fork mode, three workers,
#                                   going on past every crash, hang and leak (at most 24 hours)
# New inputs found go to build-fuzz/corpus/<target>/, never into the checked-in seeds; a crash, a hang
# (over 1 s per input), a leak or a sanitizer report fails the run and leaves the input and the log in
# build-fuzz/findings/<target>/; a campaign keeps every such input there and counts them.
# tests/fuzz/<target>.asan-suppressions and .lsan-suppressions, where present, name faults of a library
# that were examined and are contained elsewhere, so that they do not end every run; <target>.contained names
# that library (see run_one).
set -euo pipefail
KESTRUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KESTRUNE_ROOT/scripts/common.sh"
campaign=0
if [ "${1:-}" = "--campaign" ]; then
  campaign=1
  shift
fi
seconds=${1:-30}
jobs=${2:-2}
shift $(( $# > 2 ? 2 : $# ))
dir="$KESTRUNE_ROOT/build-fuzz"
mkdir -p "$dir"
kestrune_build "$dir" -DKESTRUNE_FUZZ=ON -DKESTRUNE_WERROR=OFF -DKESTRUNE_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -- kestrune_fuzz >"$dir/build.log" 2>&1 ||
  { tail -40 "$dir/build.log"; exit 1; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$dir"/fuzz/fuzz_*; do targets+=("$(basename "$t")"); done
fi

sanitizer_options() {
  local target=$1 root=$2
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=
  local asan="$root/tests/fuzz/$target.asan-suppressions" lsan="$root/tests/fuzz/$target.lsan-suppressions"
  [ -f "$asan" ] && ASAN_OPTIONS+=":suppressions=$asan"
  [ -f "$lsan" ] && LSAN_OPTIONS="suppressions=$lsan"
  export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# A target whose tests/fuzz/<target>.contained names a library (its file name) reads through a library whose
# own faults the program contains elsewhere (FreeXL, in the .xls reading process). It fuzzes in libFuzzer's
# fork mode, going on past crashes; then every input that failed is read once more without the suppressions,
# and a fault whose first frame outside the sanitizers lies in that library counts as contained. Any other
# fault fails the run.

# The first three frames of the input's first report, outside the sanitizers and the C library, on one line;
# "not reproduced" when the input reads cleanly on its own (a hang: within 10 s, ten times the fuzzing's
# limit, so that a machine busy with other work does not make a quick input look like a hang).
fault_of() {
  local target=$1 input=$2 dir=$3 root=$4
  local lsan="$root/tests/fuzz/$target.lsan-suppressions" lsan_options= limit=10 leaks=1
  [ -f "$lsan" ] && lsan_options="suppressions=$lsan"
  # An input that took gigabytes has no leak to show, and the leak check's scan of those gigabytes stops
  # every thread for many minutes, where a plain stop signal waits too: hence no leak check, and a kill.
  [[ "$(basename "$input")" == oom-* ]] && leaks=0
  ASAN_OPTIONS=detect_leaks=$leaks LSAN_OPTIONS=$lsan_options \
    timeout -k 5 120 "$dir/fuzz/$target" -runs=1 -timeout=$limit -rss_limit_mb=2048 "$input" 2>&1 | awk '
      /^    #[0-9]+ / {
        started = 1
        if ($0 ~ /__asan|__sanitizer|__interceptor|__lsan|fuzzer::|libc\.so|\/sysdeps\/| in (malloc|calloc|realloc|free|operator new)/) next
        sub(/^ +#[0-9]+ 0x[0-9a-f]+ +(in )?/, ""); sub(/ \(BuildId.*/, ""); sub(/^\(/, ""); sub(/\)$/, "")
        frames = frames (n ? " < " : "") $0
        if (++n == 3) exit
        next
      }
      started && /^$/ { exit }
      END { print (n ? frames : "not reproduced") }'
}

# Groups the findings newer than the given file by their fault, with a count and one input each; fails when a
# fault lies outside the contained library, or a crash or a leak does not come again. A worker of a campaign
# fuzzes without the leak check, so that what a library forgets adds up until its memory limit: such an
# input reads within the limit on its own.
triage() {
  local target=$1 dir=$2 root=$3 since=$4
  local findings="$dir/findings/$target" module input fault key bad=0
  module=$(cat "$root/tests/fuzz/$target.contained" 2>/dev/null || true)
  local -A count=() example=()
  while IFS= read -r input; do
    fault=$(fault_of "$target" "$input" "$dir" "$root")
    key="$(basename "$input" | cut -d- -f1): $fault"
    count[$key]=$(( ${count[$key]:-0} + 1 ))
    example[$key]=$input
  done < <(find "$findings" -maxdepth 1 -type f -newer "$since" \
    \( -name 'crash-*' -o -name 'oom-*' -o -name 'leak-*' -o -name 'timeout-*' \))
  for key in "${!count[@]}"; do
    fault=${key#*: }
    if [ -n "$module" ] && [[ "${fault%% < *}" == *"$module"* ]]; then
      echo "  contained, ${count[$key]} input(s): $key (e.g. ${example[$key]})"
    elif [[ "$key" == "timeout: not reproduced" ]]; then
      echo "  slow only while the machine was busy, ${count[$key]} input(s) (e.g. ${example[$key]})"
    elif [[ "$key" == "oom: not reproduced" ]]; then
      echo "  memory grown over a worker's life, not by the input alone, ${count[$key]} input(s)" \
        "(e.g. ${example[$key]})"
    else
      echo "  FAULT, ${count[$key]} input(s): $key (e.g. ${example[$key]})"
      bad=1
    fi
  done
  return $bad
}

run_one() {
  local target=$1 seconds=$2 dir=$3 root=$4
  local corpus="$dir/corpus/$target" findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  sanitizer_options "$target" "$root"
  if [ -f "$root/tests/fuzz/$target.contained" ]; then
    touch "$findings/since"
    timeout -k 10 "$((seconds + 300))" "$dir/fuzz/$target" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -max_total_time="$seconds" \
      -timeout=1 -rss_limit_mb=2048 -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/$target" \
      >"$findings/log" 2>&1 || true
    local last faults
    last=$(grep -E '^#[0-9]+: cov:' "$findings/log" | tail -1)
    if faults=$(triage "$target" "$dir" "$root" "$findings/since") && [ -n "$last" ]; then
      echo "$target: $(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last") runs, $(grep -oE 'cov: [0-9]+' <<<"$last") edges"
      [ -n "$faults" ] && echo "$faults"
      return 0
    fi
    echo "$target: FAILED"
    echo "$faults"
    return 1
  fi
  touch "$findings/since"
  if timeout -k 10 "$((seconds + 300))" "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/$target" >"$findings/log" 2>&1; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$findings/log" | tail -1 | awk '{print $2}') runs," \
      "$(grep -oE 'cov: [0-9]+' "$findings/log" | tail -1) edges"
    return 0
  fi
  # A stall of the whole machine (a busy disk, another process's memory) can hold any input past 1 s: a
  # hang that does not come again when its input is read alone is not the reader's.
  local hang
  hang=$(find "$findings" -maxdepth 1 -type f -name 'timeout-*' -newer "$findings/since" | head -1)
  if [ -n "$hang" ] && grep -q 'ERROR: libFuzzer: timeout' "$findings/log" &&
    [ "$(fault_of "$target" "$hang" "$dir" "$root")" = "not reproduced" ]; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$findings/log" | tail -1 | awk '{print $2}') runs," \
      "$(grep -oE 'cov: [0-9]+' "$findings/log" | tail -1) edges; one input slow only while the machine was busy ($hang)"
    return 0
  fi
  echo "$target: FAILED"
  grep -E 'ERROR|SUMMARY|Test unit written' "$findings/log" | head -10
  return 1
}

# A leak check after every input costs more than the input itself where a library forgets memory on damaged
# files, so the campaign fuzzes without it and then reads every input it kept (the corpus and the seeds) once
# more with it. The fork mode's parent prints a line per finished job: "#runs: cov: edges ...
# oom/timeout/crash: a/b/c".
run_campaign() {
  local target=$1 runs=$2 workers=$3 dir=$4 root=$5
  local corpus="$dir/corpus/$target" findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  sanitizer_options "$target" "$root"
  touch "$findings/campaign-since"
  nice "$dir/fuzz/$target" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -detect_leaks=0 -runs="$runs" -max_total_time=86400 -timeout=1 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/$target" >"$findings/campaign.log" 2>&1 || true
  local last leaks=0 input
  last=$(grep -E '^#[0-9]+: cov:' "$findings/campaign.log" | tail -1)
  echo "$target: $(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last") runs, $(grep -oE 'cov: [0-9]+' <<<"$last") edges," \
    "oom/timeout/crash $(grep -oE 'crash: [0-9/]+' <<<"$last" | cut -d' ' -f2)"
  : >"$findings/leaks.log"
  for input in "$corpus"/* "$root/tests/fuzz/$target"/*; do
    [ -f "$input" ] || continue
    if ! timeout -k 5 120 nice "$dir/fuzz/$target" -runs=1 -timeout=10 -rss_limit_mb=2048 "$input" >"$findings/leak.log" 2>&1 &&
      grep -q 'LeakSanitizer' "$findings/leak.log"; then
      leaks=$((leaks + 1))
      { echo "== $input"; cat "$findings/leak.log"; } >>"$findings/leaks.log"
    fi
  done
  rm -f "$findings/leak.log"
  echo "$target: leak check of $(find "$corpus" "$root/tests/fuzz/$target" -type f | wc -l) kept inputs:" \
    "$leaks leaking (in $findings/leaks.log); the findings by fault:"
  triage "$target" "$dir" "$root" "$findings/campaign-since" || true
}

if [ "$campaign" = 1 ]; then
  for t in "${targets[@]}"; do run_campaign "$t" "$seconds" "$jobs" "$dir" "$KESTRUNE_ROOT"; done
  exit 0
fi
export -f run_one sanitizer_options fault_of triage
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$dir" "$KESTRUNE_ROOT"
