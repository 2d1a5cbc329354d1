# The main window's placement under a window manager (openbox, with a D-Bus session bus): the
# stored outer size and position stay the same over five starts, a stored height below the
# minimum gives a window as high as the screen that fits on it, and a maximized window opens
# maximized again. A last pair of starts on the bare X server keeps its size as well.
# The screen is 1280 x 1024 pixels at 96 dpi: 15 twips a pixel.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
ini="$ZETTLIX_CONFIG/DIDIDER.INI"
height_key=$'Form_H\xf6he'

# The four stored keys as "height width left top" in twips.
stored() {
    local k v out=()
    for k in "$height_key" Form_Weite Form_Links Form_Oben; do
        v=$(LC_ALL=C grep -a "^$k=" "$ini" | tr -d '\r' | cut -d= -f2)
        out+=("${v:-none}")
    done
    echo "${out[*]}"
}

# Starts the program and waits for its framed main window; its id in $win.
start() {
    "$app" &
    E2E_APP_PID=$!
    win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
    if [ -n "${E2E_WM_PID:-}" ]; then
        e2e_wait_framed "$win" || e2e_fail "openbox did not frame the main window"
    fi
}

stop() {
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
    E2E_APP_PID=
    [ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"
}

# Waits until the outer geometry is "left top width height" (the window manager and the
# program may still be placing the window); fails with what it is.
expect_outer() {
    local want=$1 why=$2 now
    for _ in $(seq 50); do
        now=$(e2e_outer_geometry "$win")
        [ "$now" = "$want" ] && return 0
        sleep 0.1
    done
    e2e_fail "$why: outer geometry $now, expected $want"
}

is_maximized() {
    local state
    state=$(xprop -id "$win" _NET_WM_STATE 2>/dev/null)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

wait_maximized() {
    for _ in $(seq 50); do
        is_maximized && return 0
        sleep 0.1
    done
    return 1
}

# In pixels: "left top width height" from stored twips "height width left top".
pixels_of() {
    local h w l t
    read -r h w l t <<<"$1"
    echo "$((l / 15)) $((t / 15)) $((w / 15)) $((h / 15))"
}

# Five starts from a fresh system: the first centres the design size, and every later start
# shows and stores exactly that outer rectangle.
e2e_settings "AutoTip=0"
first=
for n in 1 2 3 4 5; do
    start
    [ -n "$first" ] && expect_outer "$(pixels_of "$first")" "start $n"
    echo "start $n: outer $(e2e_outer_geometry "$win"), window $(xwininfo -id "$win" |
        awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')"
    stop
    now=$(stored)
    echo "stored after start $n: $now"
    [ -n "$first" ] || first=$now
    [ "$now" = "$first" ] || e2e_fail "start $n stored $now, the first stored $first"
done
[ "$first" = "8100 10800 4200 3630" ] || e2e_fail "a fresh system stored $first"

# A stored height below 2000 twips: as high as the screen, at the top, frame included.
e2e_settings "AutoTip=0" "$height_key=1500" "Form_Weite=8000" "Form_Links=300" "Form_Oben=450"
start
expect_outer "20 0 533 1024" "stored height 1500"
is_maximized && e2e_fail "a window narrower than the screen was maximized"
stop

# Maximized as the Windows program stores it (larger than the screen, edges at -90): it opens
# maximized and stores a size that opens it maximized again.
e2e_settings "AutoTip=0" "$height_key=15720" "Form_Weite=19500" "Form_Links=-90" "Form_Oben=-90"
start
wait_maximized || e2e_fail "the stored maximized window did not open maximized"
stop
start
wait_maximized || e2e_fail "the window maximized at the last end did not open maximized"
stop

# Maximized by the user (a double click on the title bar), then ended: it opens maximized.
e2e_settings "AutoTip=0"
start
read -r l t w _ <<<"$(e2e_outer_geometry "$win")"
xdotool mousemove $((l + w / 2)) $((t + 8)) click --repeat 2 --delay 80 1
wait_maximized || e2e_fail "a double click on the title bar did not maximize the window"
stop
echo "stored after maximizing: $(stored)"
start
wait_maximized || e2e_fail "the window the user maximized did not open maximized"
stop

# Without a window manager there is no frame: the window keeps its stored size all the same.
e2e_stop_session
e2e_settings "AutoTip=0" "$height_key=6000" "Form_Weite=9000" "Form_Links=1500" "Form_Oben=1500"
for n in 1 2; do
    start
    expect_outer "100 100 600 400" "bare X server, start $n"
    stop
done
[ "$(stored)" = "6000 9000 1500 1500" ] || e2e_fail "the bare X server stored $(stored)"
echo "window placement is stable under openbox and on the bare X server"
