#!/bin/bash
# Figures for writing on slow disks: the main-window benchmarks on the normal disk and with
# every flush made 20 ms slow, grep over the same notes for scale, the renames and flushes of
# each command of the real program traced from outside, start-up times and memory.
#
# Usage: bench/fast_saves.sh BIN_DIR BENCH_DIR [LABEL]
#   BIN_DIR holds zettlix and zettlix-gui (build/default/bin), BENCH_DIR bench_mainwindow
#   (build/default/bench). Run it once for each build to compare them. Needs Xvfb, xdotool,
#   xev (x11-utils) and strace. Nothing here is a test: it prints figures only.
set -euo pipefail
bin=$(realpath "$1")
benchdir=$(realpath "$2")
label=${3:-$bin}
here=$(dirname "$(realpath "$0")")
source "$here/../tests/e2e/lib.sh"
trap e2e_cleanup EXIT
e2e_start_xvfb
export LC_ALL=C TZ=Europe/Berlin
echo "== $label"

slow_flush=(strace -f -qq --seccomp-bpf -o /dev/null -e trace=fsync,fdatasync
            -e inject=fsync:delay_enter=20ms -e inject=fdatasync:delay_enter=20ms)

bench() {
    QT_QPA_PLATFORM=offscreen "$@" "$benchdir/bench_mainwindow" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ {print "  " $0}'
}
echo "-- bench_mainwindow, normal disk (median of 5; real time, then CPU time)"
bench
echo "-- bench_mainwindow, every fsync and fdatasync 20 ms slower"
bench "${slow_flush[@]}"

# 50 full notes like the benchmark's notebook.
full_notebook() { # 50 full notes in folder $1, the search hit in note 24
    mkdir -p "$1"
    python3 - "$1" <<'EOF'
import sys
for i in range(1, 51):
    line = ("Notiz %d: Käse, Brot und Äpfel für das Wochenende einkaufen.\r\n" % i).encode("cp1252")
    text = b""
    while len(text) + len(line) < 31768 - 200:
        text += line
    if i == 24:
        text = text[:-20] + b"Gesucht!" + text[-12:]
    open("%s/Zettlix.t%02d" % (sys.argv[1], i), "wb").write(text)
EOF
}

# The same notes for grep to read.
notes=$(mktemp -d)
full_notebook "$notes"
start=$(date +%s%N)
for _ in $(seq 20); do grep -il 'g.sucht' "$notes"/Zettlix.t?? >/dev/null; done
echo "-- grep -il over the same 50 notes: $(( ($(date +%s%N) - start) / 20000 )) us per run"
rm -rf "$notes"

# The real program, traced from outside: renames and flushes per command.
wait_quiet() { # until the trace log has not grown for 0.8 s
    local last=-1 size
    for _ in $(seq 100); do
        size=$(stat -c %s "$1")
        [ "$size" = "$last" ] && return 0
        last=$size
        sleep 0.8
    done
}
count_after() { # renames and flushes in the trace after line $2
    tail -n +"$(( $2 + 1 ))" "$1" | awk '
        /^[0-9]+ +rename(at2?)?\(/ { r++ }
        /^[0-9]+ +f(data)?sync\(/ { f++ }
        END { printf "%d renames, %d flushes\n", r, f }'
}
start_traced() { # starts the program under strace; sets win and log
    log="$E2E_ROOT/trace.log"
    strace -f -qq -o "$log" -e trace=rename,renameat,renameat2,fsync,fdatasync "$bin/zettlix" &
    E2E_APP_PID=$!
    win=$(e2e_wait_window "$1") || e2e_fail "no main window"
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    wait_quiet "$log"
}

echo "-- renames and flushes per command (strace of the real program)"
e2e_sandbox
e2e_settings "AutoTip=0" "TitelAus=1"
start_traced "Zettlix Zettlix"
mark=$(wc -l <"$log")
xdotool type --delay 20 "x"
xdotool key ctrl+Next
wait_quiet "$log"
echo "  fresh notebook, one typed character and a switch to the next note: $(count_after "$log" "$mark")"
mark=$(wc -l <"$log")
xdotool key ctrl+Next
wait_quiet "$log"
echo "  switch without changes: $(count_after "$log" "$mark")"
mark=$(wc -l <"$log")
xdotool key F12
e2e_wait_exit "$E2E_APP_PID" || true
E2E_APP_PID=
echo "  shut-down (F12): $(count_after "$log" "$mark")"
rm -rf "$E2E_ROOT"

e2e_sandbox
e2e_settings "AutoTip=0" "TitelAus=1" "Suche=g?sucht" "Last_Zettlix=25"
full_notebook "$ZETTLIX_HOME"
start_traced "Zettlix Zettlix"
mark=$(wc -l <"$log")
xdotool key F3
wait_quiet "$log"
echo "  Find again over 49 full notes to the hit: $(count_after "$log" "$mark")"
xdotool key F12
e2e_wait_exit "$E2E_APP_PID" || true
E2E_APP_PID=
rm -rf "$E2E_ROOT"

# Start-up: when the splash and the main window are mapped, from the root window's events, in a
# session like a desktop's (openbox frames the windows, a D-Bus session bus runs). Each event is
# stamped by the shell's own clock as it arrives: a command per line would fall behind the events.
startup() { # $1: TitelAus
    e2e_sandbox
    e2e_settings "AutoTip=0" "TitelAus=$1"
    full_notebook "$ZETTLIX_HOME"
    e2e_start_session
    local xlog="$E2E_ROOT/xev.log" xevpid readpid t0
    mkfifo "$E2E_ROOT/xev.fifo"
    stdbuf -oL xev -root -event substructure >"$E2E_ROOT/xev.fifo" &
    xevpid=$!
    while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done <"$E2E_ROOT/xev.fifo" >"$xlog" &
    readpid=$!
    sleep 0.5
    t0=$EPOCHREALTIME
    "$bin/zettlix" &
    E2E_APP_PID=$!
    e2e_wait_window "Zettlix Zettlix" >/dev/null || e2e_fail "no main window"
    sleep 0.3
    local pid=$E2E_APP_PID
    # The size of each window (a frame of the window manager, once it is configured) and when
    # it was mapped.
    echo "  TitelAus=$1: $(awk -v t0="$t0" '
        / (Create|Configure|Map)Notify event/ { ev = $2; t = $1; next }
        ev != "" && /window 0x/ {
            match($0, /window 0x[0-9a-f]+/); id = substr($0, RSTART + 7, RLENGTH - 7)
            if (match($0, /width [0-9]+, height [0-9]+/)) {
                s = substr($0, RSTART, RLENGTH); gsub(/width |height /, "", s); sub(/, /, "x", s)
                size[id] = s
            }
            if (ev == "MapNotify" && t >= t0) printf "%s mapped at %.0f ms; ", size[id], (t - t0) * 1000
            ev = ""
        }' "$xlog")"
    # Memory with the full notebook open.
    echo "    memory: $(awk '/^VmHWM|^VmRSS/ {printf "%s %d MiB, ", $1, $2 / 1024}' \
        "/proc/$pid/status")PSS $(awk '/^Pss:/ {printf "%.1f MiB", $2 / 1024}' \
        "/proc/$pid/smaps_rollup")"
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" || true
    E2E_APP_PID=
    kill "$xevpid" 2>/dev/null || true
    wait "$readpid" 2>/dev/null || true
    e2e_stop_session
    rm -rf "$E2E_ROOT"
}
echo "-- start-up (times from exec, three runs each) and memory with a full notebook"
for titelAus in 0 1; do
    for _ in 1 2 3; do startup "$titelAus"; done
done
