#!/usr/bin/env bash
# Installs the Debian packages the project needs, once. Sourced by play and test.
FERROUS_PACKAGES=(
    cmake g++ make pkg-config ccache
    libglm-dev libbullet-dev libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
    libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
    desktop-file-utils dpkg-dev file
)

ferrous_install_deps() {
    local missing=()
    local pkg
    for pkg in "${FERROUS_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages; run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# FERROUS_JOBS caps the parallel jobs on a shared machine.
ferrous_jobs() {
    if [ -n "${FERROUS_JOBS:-}" ]; then echo "$FERROUS_JOBS"; else nproc 2>/dev/null || echo 2; fi
}
