#!/usr/bin/env bash
# Lists the tracked C++ files under src/, tests/ and bench/ that clang-format, with the repository's
# .clang-format, would change. Exits 1 when there is any, 0 when every file is formatted.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi

unformatted=()
while IFS= read -r -d '' file; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp')

if [ ${#unformatted[@]} -eq 0 ]; then
  exit 0
fi
echo "Not formatted (${#unformatted[@]} files; clang-format -i <file> formats one):"
printf '  %s\n' "${unformatted[@]}"
exit 1
