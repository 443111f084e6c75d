#!/usr/bin/env bash
# Measures the budget of docs/performance.md on this tree: builds the benchmark program into build/ with the
# project's settings (as ./test builds it), then runs the budget's figures and their floors five times each,
# interleaved so that both meet the same load, pinned to one core, and prints every figure beside its floor
# with their ratio (medians). The run is kept in build/budget-<commit>.txt, headed by the commit it measured
# and the machine's load, so that the figures written down can name it.
#   scripts/measure-budget.sh                 the budget's figures at 1,000, 5,000 and 50,000 entries
#   scripts/measure-budget.sh --all           every benchmark of bench/
#   scripts/measure-budget.sh [--all] ARGS    ARGS go to kestrune_bench after these (a later
#                                             --benchmark_filter or --benchmark_repetitions wins)
# Takes tens of minutes: the meets of 50,000 entries are made first, and each start-up figure starts the
# program again and again. A quiet machine gives figures that hold; under load the ratios move (see
# docs/performance.md).
set -euo pipefail
KESTRUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KESTRUNE_ROOT/scripts/common.sh"

budget='^BM_(StartToMainWindow|StartToFirstPaint|IdleMemory|RunFromTableToHeats|ArrangementClick|BatchUpdate|'
budget+='ScoringStep[1-5]|ProgrammeBooklet|CheckinWorkbook|TeamTotals|MedalTally|ImportResultsSheet|Open|Sort|'
budget+='OpenAndSort)(Floor)?/'
filter=(--benchmark_filter="$budget")
if [ "${1:-}" = "--all" ]; then
  filter=()
  shift
fi

dir="$KESTRUNE_ROOT/build"
echo "正在编译基准程序…… (Building the benchmark in build/.)"
kestrune_build "$dir" -- kestrune_bench
commit=$(git -C "$KESTRUNE_ROOT" rev-parse --short HEAD)
changed=""
[ -z "$(git -C "$KESTRUNE_ROOT" status --porcelain --untracked-files=no)" ] || changed=" (with changes not committed)"
out="$dir/budget-$commit.txt"
# The last core, where the rest of the machine's work is least likely to run.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "$(($(nproc) - 1))")
fi
echo "正在测量性能预算，需要几十分钟…… (Measuring the budget; this takes tens of minutes.)"
{
  echo "commit $commit$changed, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "${pin[*]} build/tests/kestrune_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true" \
    "--benchmark_enable_random_interleaving=true ${filter[*]} $*"
  QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 "${pin[@]}" "$dir/tests/kestrune_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true "${filter[@]}" "$@"
} 2>&1 | tee "$out"
echo "(kept in ${out#"$KESTRUNE_ROOT"/})"
