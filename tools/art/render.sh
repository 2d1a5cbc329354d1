#!/bin/sh
# Re-renders every PNG under resources/ from the SVG sources; run from anywhere.
# Needs cmake, ninja, Qt 6 Gui and Svg development files; builds the renderer in build/art-tool.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
res="$root/resources"
build="$root/build/art-tool"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null
art="$build/zettlix-art"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

master="$res/icons/hicolor/scalable/apps/zettlix.svg"
for size in 16 24 32 48 64 128 256; do
    case $size in
        16) svg="$here/svg/zettlix-16.svg" ;;   # redrawn on the pixel grid
        24) svg="$here/svg/zettlix-24.svg" ;;
        *) svg="$master" ;;
    esac
    out="$res/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$out"
    "$art" render "$svg" "$out/zettlix.png" "$size" "$size"
done

mkdir -p "$res/toolbar"
for svg in "$here"/svg/toolbar/*.svg; do
    key=$(basename "$svg" .svg)
    "$art" render "$svg" "$res/toolbar/$key.png" 24 24
    "$art" render "$svg" "$res/toolbar/$key@2x.png" 48 48
done

mkdir -p "$res/splash"
for i in 0 1 2 3 4 5 6 7; do
    "$art" render "$here/svg/splash/feier$i.svg" "$res/splash/feier$i.png" 160 160
done
"$art" render "$master" "$res/splash/emblem.png" 64 64

# Contact sheet for a look at the results (not committed).
if [ "${1:-}" = "--sheet" ]; then
    "$art" sheet "$build/sheet-icons.png" 4 \
        "$res"/icons/hicolor/16x16/apps/zettlix.png "$res"/icons/hicolor/24x24/apps/zettlix.png \
        "$res"/icons/hicolor/32x32/apps/zettlix.png "$res"/icons/hicolor/48x48/apps/zettlix.png \
        "$res"/toolbar/*.png
    "$art" sheet "$build/sheet-pictures.png" 1 \
        "$res"/splash/*.png "$res"/icons/hicolor/64x64/apps/zettlix.png \
        "$res"/icons/hicolor/128x128/apps/zettlix.png "$res"/icons/hicolor/256x256/apps/zettlix.png
    echo "contact sheets: $build/sheet-icons.png $build/sheet-pictures.png"
fi
