# SIGTERM and SIGHUP end the program within a few seconds whatever box or dialog is open,
# save what can be saved, and leave the single-instance guard to the next start: the user-name
# question of a first start, the tips window, the font dialog and the search box over a typed
# note, and the error box of a save that a file-size limit (ulimit -f) makes fail.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
ini="$ZETTLIX_CONFIG/DIDIDER.INI"
limit_seconds=5

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

fresh() {
    rm -rf "$ZETTLIX_HOME" "$ZETTLIX_CONFIG"
    mkdir -p "$ZETTLIX_HOME" "$ZETTLIX_CONFIG"
    e2e_settings "AutoTip=${1:-0}"
}

# Sends the signal and waits for the end; a normal shut-down ends with status 0.
signal_and_expect_end() {
    local sig=$1 what=$2 sent
    sent=$(date +%s%N)
    kill "-$sig" "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" "$limit_seconds" ||
        e2e_fail "$what: still running $limit_seconds s after SIG$sig"
    E2E_APP_PID=
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: ended with status $E2E_STATUS after SIG$sig"
    echo "$what: ended on SIG$sig after $(( ($(date +%s%N) - sent) / 1000000 )) ms"
}

# The next start is not handed over to a stuck copy: its own main window appears.
next_start_runs() {
    "$app" &
    E2E_APP_PID=$!
    e2e_wait_window "Zettlix Zettlix" >/dev/null || e2e_fail "$1: the next start showed no window"
    signal_and_expect_end TERM "$1, next start"
}

start_main() {
    "$app" &
    E2E_APP_PID=$!
    main=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
    e2e_wait_framed "$main" || true
    focus "$main"
}

# The user-name question of a start without a user name; it once reopened from the shut-down.
for sig in TERM HUP; do
    fresh
    env -u USER "$app" &
    E2E_APP_PID=$!
    e2e_wait_window "Benutzername" >/dev/null || e2e_fail "no user-name question appeared"
    signal_and_expect_end "$sig" "user-name question"
    next_start_runs "user-name question"
done

# The tips window of a first start.
fresh 1
"$app" &
E2E_APP_PID=$!
e2e_wait_window "Tip des Tages" >/dev/null || e2e_fail "no tips window appeared"
signal_and_expect_end TERM "tips window"
next_start_runs "tips window"

# A typed note with a dialog over it: the note is saved on the way out.
for step in "ctrl+F5 Schriftart" "ctrl+f Notiz suchen"; do
    fresh
    start_main
    xdotool type --delay 10 "Getippt vor dem Signal"
    xdotool key ${step%% *}
    e2e_wait_window "${step#* }" >/dev/null || e2e_fail "no window \"${step#* }\" appeared"
    signal_and_expect_end TERM "${step#* }"
    grep -q "Getippt vor dem Signal" "$ZETTLIX_HOME/Zettlix.t01" ||
        e2e_fail "${step#* }: the typed note was not saved"
    next_start_runs "${step#* }"
done

# A file-size limit: the save fails with its own message instead of SIGXFSZ killing the
# program, the error box gives way to SIGTERM, and the note file keeps its old text.
fresh
old=$(printf 'Zeile %04d mit altem Text.\r\n' $(seq 138))
printf '%s' "$old" >"$ZETTLIX_HOME/Zettlix.t01"
(ulimit -f 4 && exec "$app") &
E2E_APP_PID=$!
main=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "ulimit: the main window did not appear"
focus "$main"
xdotool key ctrl+End
xdotool type --delay 5 "$(printf 'neu %.0s' $(seq 60))"
xdotool key F12
e2e_wait_window "Fehler in Zettlix" >/dev/null ||
    e2e_fail "ulimit: no error box (the program ended: $(kill -0 "$E2E_APP_PID" 2>/dev/null &&
              echo no || echo yes))"
LC_ALL=C grep -a '^Nummer=' "$ini" | LC_ALL=C grep -aq 'Datei zu gro' ||
    e2e_fail "ulimit: the error is not reported as a file-size limit: $(grep -a Nummer "$ini")"
signal_and_expect_end TERM "error box under ulimit -f"
[ "$(cat "$ZETTLIX_HOME/Zettlix.t01")" = "$old" ] || e2e_fail "ulimit: the note file changed"
next_start_runs "error box under ulimit -f"
