# The splash window on a real X server: shown at a normal start, and never mapped, not even
# for a moment, when "TitelAus" switches it off. Every window the program maps is seen through
# the root window's substructure events.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb

# Starts the program with the setting, waits for its main window, ends it, and prints the
# sizes ("520x300") of the windows it mapped.
mapped_sizes() {
    local titelAus=$1 log pid
    e2e_sandbox
    e2e_settings "TitelAus=$titelAus" "AutoTip=0"
    log="$E2E_ROOT/xev.log"
    xev -root -event substructure >"$log" 2>&1 &
    pid=$!
    # xev on the root window makes no window of its own to wait for: give it a moment to
    # select the events.
    sleep 0.5
    "$app" &
    E2E_APP_PID=$!
    e2e_wait_window "Zettlix Zettlix" >/dev/null || e2e_fail "no main window appeared"
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
    E2E_APP_PID=
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # CreateNotify gives each window's size, MapNotify names the windows that were mapped.
    awk '
        /^CreateNotify/ { create = 1; next }
        create && /window 0x/ {
            match($0, /window 0x[0-9a-f]+,/); id = substr($0, RSTART + 7, RLENGTH - 8)
            match($0, /width [0-9]+/); w = substr($0, RSTART + 6, RLENGTH - 6)
            match($0, /height [0-9]+/); h = substr($0, RSTART + 7, RLENGTH - 7)
            size[id] = w "x" h; create = 0; next
        }
        /^MapNotify/ { map = 1; next }
        map && /window 0x/ {
            match($0, /window 0x[0-9a-f]+,/); id = substr($0, RSTART + 7, RLENGTH - 8)
            print size[id]; map = 0
        }
    ' "$log"
    rm -rf "$E2E_ROOT"
    E2E_ROOT=
}

switched_off=$(mapped_sizes 1)
echo "mapped with TitelAus=1: $(echo $switched_off)"
echo "$switched_off" | grep -qx '520x300' && e2e_fail "the splash was mapped although switched off"

# Within 40 seconds of the system's start the splash is switched off anyway.
uptime=$(cut -d. -f1 /proc/uptime)
if [ "$uptime" -ge 45 ]; then
    shown=$(mapped_sizes 0)
    echo "mapped with TitelAus=0: $(echo $shown)"
    echo "$shown" | grep -qx '520x300' || e2e_fail "the splash was not mapped at a normal start"
fi
echo "ok"
