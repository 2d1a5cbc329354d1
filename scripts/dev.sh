#!/usr/bin/env bash
# Sets up a Debian 12 machine for Zettlix, builds it, and starts it, runs every test or packs it.
#   scripts/dev.sh run      install what is missing, build, start Zettlix
#   scripts/dev.sh test     install what is missing, build, run all tests
#   scripts/dev.sh package  install what is missing, build, make build/package/zettlix_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the build, the program and the tests need.
PACKAGES=(
    cmake ninja-build g++ pkg-config   # build tools
    qt6-base-dev                       # widgets, printing, local sockets
    qt6-multimedia-dev                 # wave files for sounds
    qt6-translations-l10n              # Qt's own dialogs in German
    libsodium-dev                      # cipher and key derivation for note passwords
    libgtest-dev libgmock-dev          # core tests
    libbenchmark-dev                   # benchmarks
    xvfb xauth x11-utils xdotool       # end-to-end tests on a real X server
    openbox dbus                       # a desktop session in those tests
    x11-xkb-utils                      # counting the display's bells in those tests
    cups cups-client cups-filters      # a private print server in those tests ...
    printer-driver-cups-pdf            # ... whose printer makes PDF files
    poppler-utils                      # reading printed PDF pages in tests
    desktop-file-utils                 # checking the installed .desktop file
    dpkg-dev file                      # the Debian package's dependencies (dpkg-shlibdeps)
    appstream                          # checking the AppStream metadata
    man-db groff-base                  # checking the manual page
    lintian                            # checking the Debian package
    strace python3                     # bench/fast_saves.sh: slow flushes, traced writes
)

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "Please run as root or install sudo; missing: ${missing[*]}" >&2
            exit 1
        }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Configures once, then builds the preset, or only the given targets of it.
configure_and_build() {
    local preset=$1
    shift
    [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset"
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}

case "${1:-}" in
run)
    install_missing
    # Only the program itself: tests and benchmarks are built by "test".
    configure_and_build default zettlix zettlix-gui
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        cat >&2 <<'MSG'
Zettlix is built (build/default/bin/zettlix), but it is a desktop program and this shell has
no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it from a terminal of your desktop:
    scripts/dev.sh run
or from another computer with an X server, over ssh with X forwarding:
    ssh -X you@this-machine
    cd path/to/zettlix && scripts/dev.sh run
To try it without any screen, on a virtual X server:
    xvfb-run -s '-screen 0 1280x1024x24' build/default/bin/zettlix
MSG
        exit 1
    fi
    shift
    exec build/default/bin/zettlix "$@"
    ;;
test)
    install_missing
    # The core alone, without Qt anywhere on the path, then everything.
    configure_and_build core
    ctest --preset core
    configure_and_build default
    ctest --preset default
    ;;
package)
    install_missing
    configure_and_build default
    # cpack installs the build into a staging tree under /usr and packs that.
    out="$PWD/build/package"
    rm -f "$out"/zettlix_*.deb
    (cd build/default && cpack -G DEB -B "$out")
    deb=$(ls build/package/zettlix_*.deb)
    cat <<MSG
Package: $deb
Install it with   sudo apt install ./$deb
remove it with    sudo apt remove zettlix
MSG
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
