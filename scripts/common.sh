# Shared by ./run and ./test: the Debian packages the project needs, installed when missing, and the build.
# shellcheck shell=bash

KESTRUNE_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libsqlite3-dev libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev libcurl4-openssl-dev
  qt6-translations-l10n fonts-noto-cjk poppler-utils python3 python3-openpyxl python3-pyftpdlib
)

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

# kestrune_build <build dir> [cmake options...]
kestrune_build() {
  local dir=$1
  shift
  export CCACHE_BASEDIR="$KESTRUNE_ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$KESTRUNE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  else
    cmake "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
