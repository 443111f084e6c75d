#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/
# and runs each on its seed corpus in tests/fuzz/<target>/.
#   scripts/fuzz.sh                 every target 30 s, two at a time (the run of ./test)
#   scripts/fuzz.sh 3600 4          every target an hour, four at a time (a long campaign)
#   scripts/fuzz.sh 600 1 fuzz_xlsx one target
# New inputs found go to build-fuzz/corpus/<target>/, never into the checked-in seeds; a crash, a hang
# (over 1 s per input), a leak or a sanitizer report fails the run and leaves the input and the log in
# build-fuzz/findings/<target>/.
set -euo pipefail
KESTRUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KESTRUNE_ROOT/scripts/common.sh"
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

run_one() {
  local target=$1 seconds=$2 dir=$3 root=$4
  local corpus="$dir/corpus/$target" findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
  if "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/$target" >"$findings/log" 2>&1; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$findings/log" | tail -1 | awk '{print $2}') runs," \
      "$(grep -oE 'cov: [0-9]+' "$findings/log" | tail -1) edges"
  else
    echo "$target: FAILED"
    grep -E 'ERROR|SUMMARY|Test unit written' "$findings/log" | head -10
    return 1
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$dir" "$KESTRUNE_ROOT"
