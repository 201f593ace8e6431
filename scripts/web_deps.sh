#!/usr/bin/env bash
# The web build's tools and sources, all from Debian's archive. Sourced by scripts/web.
FERROUS_WEB_PACKAGES=(emscripten node-acorn chromium dpkg-dev tcl brotli)

# apt-get source needs a deb-src entry for the suites the machine already installs from.
ferrous_add_deb_src() {
    local list=/etc/apt/sources.list.d/ferrous-src.sources
    [ -f "$list" ] && return 0
    local file
    for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list; do
        [ -f "$file" ] || continue
        grep -q '^Types:.*deb-src' "$file" && return 0
        grep -q '^deb-src ' "$file" && return 0
    done
    if [ "$(id -u)" -ne 0 ]; then
        echo "no deb-src entry; as root, add one for the suites in /etc/apt/sources.list.d/debian.sources" >&2
        exit 1
    fi
    echo "adding deb-src entries to $list" >&2
    # Same stanzas as the binary ones, only the type changed.
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/' >"$list"
    apt-get update -qq
}

ferrous_install_web_deps() {
    local missing=() pkg
    for pkg in "${FERROUS_WEB_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "missing packages; run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
        echo "installing: ${missing[*]}" >&2
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    ferrous_add_deb_src
}
