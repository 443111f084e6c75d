# Shared by ./run and ./test: the Debian packages the project needs, installed when missing, and the build.
# shellcheck shell=bash

KESTRUNE_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libsqlite3-dev libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev libcurl4-openssl-dev
  qt6-translations-l10n fonts-noto-cjk poppler-utils python3 python3-openpyxl python3-pyftpdlib clang-format
  chromium clang libclang-rt-14-dev
)

# The configuration of build/, the same for ./run and ./test, so that neither recompiles what the other
# built: a different option would change every compile line.
KESTRUNE_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_WERROR=ON)

kestrune_ensure_packages() {
  local missing=()
  local p
  for p in "${KESTRUNE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    return 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kestrune_build <build dir> [cmake options...] [-- targets...]
# Configures the folder with KESTRUNE_OPTIONS and the given options, then builds the targets (all when none).
kestrune_build() {
  local dir=$1
  shift
  local options=("${KESTRUNE_OPTIONS[@]}") targets=() target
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
  export CCACHE_BASEDIR="$KESTRUNE_ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$KESTRUNE_ROOT" -B "$dir" -G Ninja "${options[@]}"
  else
    cmake "$dir" "${options[@]}" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
