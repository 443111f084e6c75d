# Shared by ./run and ./test: the Debian packages the project needs, installed when missing, and the build.
# shellcheck shell=bash

# What building and running the program needs: ./run installs these.
KESTRUNE_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev libgl-dev
  libsqlite3-dev libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev libcurl4-openssl-dev
  qt6-translations-l10n fonts-noto-cjk
)
# What the tests need besides: ./test installs these too. GoogleTest and the benchmark library; the readers
# of what the program wrote (pdftotext, openpyxl), the entry server the network tests talk to and the browser
# that renders the team-totals page; clang-format of the format check; clang and its runtime for the fuzzers.
KESTRUNE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils python3 python3-openpyxl python3-pyftpdlib chromium
  clang-format clang libclang-rt-14-dev
)

# The configuration of build/, the same for ./run and ./test, so that neither recompiles what the other
# built: a different option would change every compile line.
KESTRUNE_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_WERROR=ON)

# Where the package checks that found everything note the packages they found, one a line. A check is not
# repeated while every package asked for is noted (it takes seconds of dpkg): ./run's check leaves the tests'
# packages to ./test's, and ./test's covers ./run's. A package added to a list, or no note, checks again.
kestrune_packages_stamp() {
  echo "$KESTRUNE_ROOT/build/.kestrune-packages"
}

# kestrune_ensure_packages <package...>: installs those of the packages that are missing.
kestrune_ensure_packages() {
  local stamp p
  stamp=$(kestrune_packages_stamp)
  local -A noted=()
  if [ -f "$stamp" ]; then
    while IFS= read -r p; do noted[$p]=1; done <"$stamp"
  fi
  local unnoted=()
  for p in "$@"; do
    [ -n "${noted[$p]:-}" ] || unnoted+=("$p")
  done
  if [ ${#unnoted[@]} -eq 0 ]; then
    return 0
  fi
  echo "正在检查所需的软件包…… (Checking the packages the project needs.)"
  local missing=()
  for p in "${unnoted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Missing packages. Run as root:"
      echo "  apt-get update && apt-get install -y ${missing[*]}"
      return 1
    fi
    echo "正在安装缺少的软件包 (Installing): ${missing[*]}"
    apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  fi
  mkdir -p "$(dirname "$stamp")"
  printf '%s\n' "${!noted[@]}" "${unnoted[@]}" | LC_ALL=C sort -u >"$stamp"
}

# kestrune_configure <build dir> [cmake options...]
# Configures the folder with KESTRUNE_OPTIONS and the given options, unless it was configured with exactly
# these and the same packages noted: a changed CMakeLists.txt is then ninja's to notice (it runs CMake again
# itself), so an unchanged tree costs no CMake run. Packages added since (./test's after ./run's) configure
# again, so that CMake finds what it left out without them (the tests, the benchmark).
kestrune_configure() {
  local dir=$1
  shift
  local options=("${KESTRUNE_OPTIONS[@]}" "$@") stamp="$dir/.kestrune-options" wanted packages
  packages=$(kestrune_packages_stamp)
  wanted=$(printf '%s\n' "${options[@]}" "packages:" && { [ ! -f "$packages" ] || cat "$packages"; })
  if [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ] && [ -f "$stamp" ] &&
    [ "$(<"$stamp")" = "$wanted" ]; then
    return 0
  fi
  rm -f "$stamp"
  echo "正在配置构建目录…… (Configuring ${dir#"$KESTRUNE_ROOT"/}/ with CMake.)"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$KESTRUNE_ROOT" -B "$dir" -G Ninja "${options[@]}" || return 1
  else
    cmake "$dir" "${options[@]}" >/dev/null || return 1
  fi
  printf '%s\n' "$wanted" >"$stamp"
}

kestrune_build_environment() {
  export CCACHE_BASEDIR="$KESTRUNE_ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
}

# kestrune_build <build dir> [cmake options...] [-- targets...]
# Configures the folder (kestrune_configure), then builds the targets (all when none).
kestrune_build() {
  local dir=$1
  shift
  local options=() targets=() target
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  if [ $# -gt 0 ]; then
    shift
  fi
  for target in "$@"; do
    targets+=(--target "$target")
  done
  kestrune_build_environment
  kestrune_configure "$dir" "${options[@]}" || return 1
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# kestrune_is_built <build dir> <target>: the target is built and nothing it is made from has changed, by
# ninja's own up-to-date test (a dry run), without building anything or running CMake. ninja reads the
# build under another name of build.ninja, so that it does not remake build.ninja first (the check of the
# globbed folders makes that look due on every run, and a dry run ends there); build.ninja counts as
# current while no CMakeLists.txt or .cmake file of the project is newer. The one step that runs on every
# build, the check that the program folder holds its meet (it makes bin/dbchair.db only when missing),
# counts as done while the file is there.
kestrune_is_built() {
  local dir=$1 target=$2 manifest=.kestrune-manifest newer plan
  [ -f "$dir/build.ninja" ] && [ -f "$dir/bin/dbchair.db" ] || return 1
  newer=$(find "$KESTRUNE_ROOT" \( -name '.*' -o -name 'build*' \) -prune -o \
    \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$dir/build.ninja" -print -quit 2>&1) || return 1
  [ -z "$newer" ] || return 1
  ln -sfn build.ninja "$dir/$manifest"
  plan=$(ninja -C "$dir" -f "$manifest" -n "$target" 2>/dev/null) || return 1
  ! grep -q -v -e '^ninja: ' -e 'bin/dbchair\.db exists' <<<"$plan"
}
