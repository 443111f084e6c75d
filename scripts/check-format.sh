#!/usr/bin/env bash
# Lists the tracked C++ files under src/, tests/ and bench/ that clang-format, with the repository's
# .clang-format, would change. Exits 1 when there is any, 0 when every file is formatted. The files are
# checked in parallel, a batch of them on each core.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi

# Each batch names the files of it that clang-format would change (or cannot read), one a line, and always
# ends well, so that a changed file is listed rather than ending the run.
unformatted=$(git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' |
  xargs -0 -r -n 16 -P "$(nproc)" sh -c '
    for file; do
      clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || printf "%s\n" "$file"
    done' check-format | LC_ALL=C sort)

if [ -z "$unformatted" ]; then
  exit 0
fi
echo "Not formatted ($(wc -l <<<"$unformatted") files; clang-format -i <file> formats one):"
sed 's/^/  /' <<<"$unformatted"
exit 1
