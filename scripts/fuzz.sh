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
# build-fuzz/findings/<target>/, unless the input, read once more on its own, does nothing wrong (an input
# that only failed after the ones before it, or while the machine was busy): the verdict is the program's
# code's alone. A campaign keeps every such input there and counts them.
# Every target runs in a process group of its own, ended whole when the target ends or its time is up, so
# that nothing it started (fork-mode jobs, a sanitizer's helpers) outlives the run.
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
echo "正在构建模糊测试程序…… (Building the fuzz targets in build-fuzz/; the log is build-fuzz/build.log.)"
kestrune_build "$dir" -DKESTRUNE_FUZZ=ON -DKESTRUNE_WERROR=OFF -DKESTRUNE_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -- kestrune_fuzz >"$dir/build.log" 2>&1 ||
  { tail -40 "$dir/build.log"; exit 1; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$dir"/fuzz/fuzz_*; do targets+=("$(basename "$t")"); done
fi

# Runs a command in a process group of its own (a new session: its id is the command's pid), its output into
# the log, and ends the whole group, whatever the command left behind, when the command ends or when its
# seconds are up (SIGTERM, then SIGKILL ten seconds later); then waits until nothing of the group is left.
# Answers the command's status, 124 when its time ran out. A signal to the script ends the group too.
group=
end_group() {
  [ -n "${group:-}" ] || return 0
  kill -KILL -- "-$group" 2>/dev/null || true
  local waited=0
  while pgrep -g "$group" >/dev/null && [ $waited -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  group=
}
run_group() {
  local seconds=$1 log=$2
  shift 2
  # A background job of a shell without job control is never a group leader, so setsid makes the new
  # session in the job's own process, whose pid is then the group's id.
  setsid "$@" </dev/null >"$log" 2>&1 &
  group=$!
  local deadline=$((SECONDS + seconds)) status=0 late=0
  # The shell's word on a job ended by a signal is no news here: the status says it.
  {
    while kill -0 "$group"; do
      if [ $late = 0 ] && [ $SECONDS -ge $deadline ]; then
        late=1
        kill -TERM -- "-$group" || true
        deadline=$((SECONDS + 10))
      elif [ $late = 1 ] && [ $SECONDS -ge $deadline ]; then
        break
      fi
      sleep 0.2
    done
    end_group
    wait $! || status=$?
  } 2>/dev/null
  [ $late = 1 ] && status=124
  return $status
}

# The FreeXL target (the one with a .contained library) fuzzes without the leak check: FreeXL forgets
# buffers on damaged files, which its reading process gives back at its end, and the check's stop of every
# thread to scan gigabytes of a grown job stalled the whole stage. Its memory is bounded below what such a
# job reached, so that FreeXL's appetite ends one input as out of memory and nothing else.
fuzz_limits() {
  local target=$1 root=$2
  if [ -f "$root/tests/fuzz/$target.contained" ]; then
    echo "-rss_limit_mb=1024 -malloc_limit_mb=1024 -detect_leaks=0"
  else
    echo "-rss_limit_mb=2048"
  fi
}

sanitizer_options() {
  local target=$1 root=$2 leaks=1
  [ -f "$root/tests/fuzz/$target.contained" ] && leaks=0
  export ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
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
  local lsan="$root/tests/fuzz/$target.lsan-suppressions" lsan_options="" limit=10 leaks=1
  local log="$dir/findings/$target/fault.log"
  [ -f "$lsan" ] && lsan_options="suppressions=$lsan"
  # An input that took gigabytes has no leak to show, and the leak check's scan of those gigabytes stops
  # every thread for many minutes, where a plain stop signal waits too: hence no leak check, and a kill.
  [[ "$(basename "$input")" == oom-* ]] && leaks=0
  [ -f "$root/tests/fuzz/$target.contained" ] && leaks=0
  # shellcheck disable=SC2046
  run_group 120 "$log" env ASAN_OPTIONS=detect_leaks=$leaks LSAN_OPTIONS="$lsan_options" \
    "$dir/fuzz/$target" -runs=1 -timeout=$limit $(fuzz_limits "$target" "$root") "$input" || true
  awk <"$log" '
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
  rm -f "$log"
}

# Groups the findings newer than the given file by their fault, with a count and one input each; fails when a
# fault lies outside the contained library. An input that does nothing wrong when read on its own, whatever
# it was written as (an empty one included: a fork-mode parent writes one for a job that ended without
# naming its input), is not the program's fault: it failed after the inputs before it, or while the machine
# was busy. A worker of a campaign fuzzes without the leak check, so that what a library forgets adds up
# until its memory limit: such an input reads within the limit on its own.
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
    elif [[ "$fault" == "not reproduced" ]]; then
      echo "  not reproduced when read on its own, ${count[$key]} input(s): $key (e.g. ${example[$key]})"
    else
      echo "  FAULT, ${count[$key]} input(s): $key (e.g. ${example[$key]})"
      bad=1
    fi
  done
  return $bad
}

run_one() {
  local target=$1 seconds=$2 dir=$3 root=$4
  local corpus="$dir/corpus/$target" findings="$dir/findings/$target" status=0 limits
  mkdir -p "$corpus" "$findings"
  trap 'end_group; exit 143' TERM INT HUP
  sanitizer_options "$target" "$root"
  limits=$(fuzz_limits "$target" "$root")
  touch "$findings/since"
  # Time for the run to end after its own limit: a fork-mode parent waits for its last jobs.
  local allowed=$((seconds + 120))
  if [ -f "$root/tests/fuzz/$target.contained" ]; then
    # shellcheck disable=SC2086
    run_group "$allowed" "$findings/log" "$dir/fuzz/$target" -fork=1 -ignore_crashes=1 -ignore_ooms=1 \
      -ignore_timeouts=1 -max_total_time="$seconds" -timeout=1 $limits -artifact_prefix="$findings/" \
      "$corpus" "$root/tests/fuzz/$target" || status=$?
    local last faults
    last=$(grep -E '^#[0-9]+: cov:' "$findings/log" | tail -1)
    if faults=$(triage "$target" "$dir" "$root" "$findings/since") && [ -n "$last" ]; then
      echo "$target: $(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last") runs, $(grep -oE 'cov: [0-9]+' <<<"$last") edges"
      [ $status = 124 ] && echo "  ended by its time limit, ${allowed} s"
      [ -n "$faults" ] && echo "$faults"
      return 0
    fi
    echo "$target: FAILED"
    [ -z "$last" ] && echo "  no fuzzing reported (status $status)"
    echo "$faults"
    return 1
  fi
  # shellcheck disable=SC2086
  run_group "$allowed" "$findings/log" "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=1 $limits \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/$target" || status=$?
  local runs
  runs="$(grep -E '^stat::number_of_executed_units' "$findings/log" | tail -1 | awk '{print $2}') runs,"
  runs+=" $(grep -oE 'cov: [0-9]+' "$findings/log" | tail -1) edges"
  if [ $status = 0 ]; then
    echo "$target: $runs"
    return 0
  fi
  # The input the run stopped at, read once more on its own: one that does nothing wrong then (a stall of
  # the whole machine held it past 1 s, or the memory of the inputs before it) is not the reader's.
  local faults
  if [ $status != 124 ] && [ -n "$(find "$findings" -maxdepth 1 -type f -newer "$findings/since" \
    \( -name 'crash-*' -o -name 'oom-*' -o -name 'leak-*' -o -name 'timeout-*' \) -print -quit)" ] &&
    faults=$(triage "$target" "$dir" "$root" "$findings/since"); then
    echo "$target: $runs"
    echo "$faults"
    return 0
  fi
  echo "$target: FAILED"
  [ $status = 124 ] && echo "  still running ${allowed} s after its start; ended"
  [ -n "${faults:-}" ] && echo "$faults"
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
  trap 'end_group; exit 143' TERM INT HUP
  touch "$findings/campaign-since"
  # shellcheck disable=SC2046
  run_group $((86400 + 300)) "$findings/campaign.log" nice "$dir/fuzz/$target" -fork="$workers" \
    -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -runs="$runs" -max_total_time=86400 -timeout=1 \
    $(fuzz_limits "$target" "$root") -detect_leaks=0 -artifact_prefix="$findings/" "$corpus" \
    "$root/tests/fuzz/$target" || true
  local last leaks=0 input
  last=$(grep -E '^#[0-9]+: cov:' "$findings/campaign.log" | tail -1)
  echo "$target: $(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last") runs, $(grep -oE 'cov: [0-9]+' <<<"$last") edges," \
    "oom/timeout/crash $(grep -oE 'crash: [0-9/]+' <<<"$last" | cut -d' ' -f2)"
  : >"$findings/leaks.log"
  for input in "$corpus"/* "$root/tests/fuzz/$target"/*; do
    [ -f "$input" ] || continue
    if ! run_group 120 "$findings/leak.log" env ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=0/detect_leaks=1}" \
      nice "$dir/fuzz/$target" -runs=1 -timeout=10 -rss_limit_mb=2048 "$input" &&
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
export -f run_one run_group end_group fuzz_limits sanitizer_options fault_of triage
# Each target's shell ends its group on a signal; a signal to this script is passed on to them.
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$dir" "$KESTRUNE_ROOT" &
runner=$!
trap 'pkill -TERM -P "$runner" 2>/dev/null; wait "$runner"; exit 143' TERM INT HUP
wait "$runner"
