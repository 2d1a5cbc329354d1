# Two users on one shared program directory under openbox, each with own settings: the second
# is asked about the first; "Abbrechen" ends that start, "Ja" (Enter) runs read-only and writes
# no notebook file, note or window placement; a killed run leaves its registration. A second
# start of the same user hands over and ends; a socket left by a killed copy does not stop the
# next start.
source "$(dirname "$0")/lib.sh"
app=$1
declare -A pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    e2e_cleanup
}
trap cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session

question="Zettlix meldet anderen Benutzer."
main_title="Zettlix Zettlix"

# Settings and runtime folder of one user; no tips window, so nothing else waits for input.
prepare_user() {
    local who=$1
    mkdir -p "$E2E_ROOT/$who/config" "$E2E_ROOT/$who/run"
    chmod 700 "$E2E_ROOT/$who/run"
    printf '[Zettlix]\r\nAutoTip=0\r\n' >"$E2E_ROOT/$who/config/DIDIDER.INI"
}

# Starts Zettlix as that user in the background; its pid in pids[$2].
start_as() {
    local who=$1 slot=$2
    env USER="$who" ZETTLIX_CONFIG="$E2E_ROOT/$who/config" XDG_RUNTIME_DIR="$E2E_ROOT/$who/run" \
        "$app" &
    pids[$slot]=$!
}

# Waits until the process ends; fails unless it ends with status 0.
expect_clean_exit() {
    local slot=$1 why=$2
    e2e_wait_exit "${pids[$slot]}" 20 || e2e_fail "$why: the program did not end"
    unset "pids[$slot]"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$why: the program ended with status $E2E_STATUS"
}

netwatch_has() {
    grep -q "^$1"$'\r$' "$ZETTLIX_HOME/NetWatch.Ini"
}

snapshot() {
    (cd "$ZETTLIX_HOME" && find . -type f -print0 | sort -z | xargs -0 md5sum)
}

focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}

prepare_user anna
prepare_user bernd
mkdir -p "$ZETTLIX_HOME"
printf 'Annas Notiz\r\n' >"$ZETTLIX_HOME/Zettlix.t01"

# Anna runs the installation and is registered.
start_as anna anna
e2e_wait_window "$main_title" >/dev/null || e2e_fail "Anna's main window did not appear"
netwatch_has "User=Anna" || e2e_fail "Anna is not registered in NetWatch.Ini"

# Bernd starts meanwhile and cancels: that start ends at once and writes no statistics.
start_as bernd bernd
box=$(e2e_wait_window "$question") || e2e_fail "Bernd was not asked about Anna"
focus "$box"
xdotool key Escape
expect_clean_exit bernd "Abbrechen"
netwatch_has "User=Anna" || e2e_fail "cancelling replaced Anna's registration"
! grep -q "^Stat_Starts" "$E2E_ROOT/bernd/config/DIDIDER.INI" \
    || e2e_fail "a cancelled start was counted"

# Anna's run is killed: her registration stays and still counts.
kill -KILL "${pids[anna]}"
wait "${pids[anna]}" 2>/dev/null || true
unset "pids[anna]"
netwatch_has "User=Anna" || e2e_fail "the killed run's registration is gone"
before=$(snapshot)

# Bernd starts again and takes the default answer "Ja": read-only.
start_as bernd bernd
box=$(e2e_wait_window "$question") || e2e_fail "Bernd was not asked about the killed run"
focus "$box"
xdotool key Return
win=$(e2e_wait_window "$main_title - nur Leserechte") \
    || e2e_fail "Bernd's read-only window did not appear"

# A second start of Bernd on this machine hands over and ends without a question.
start_as bernd second
expect_clean_exit second "second start"
kill -0 "${pids[bernd]}" 2>/dev/null || e2e_fail "the running copy ended on the second start"

focus "$win"
xdotool type --delay 20 "Bernd war hier"
xdotool key Return
sleep 0.5
kill -TERM "${pids[bernd]}"
expect_clean_exit bernd "read-only run after SIGTERM"
[ "$(snapshot)" = "$before" ] || {
    diff <(echo "$before") <(snapshot) >&2
    e2e_fail "the read-only run changed files of the program directory"
}
for key in "Form_" "Last_Zettlix" "Suche"; do
    ! grep -q "^$key" "$E2E_ROOT/bernd/config/DIDIDER.INI" \
        || e2e_fail "the read-only run stored $key"
done
grep -q "^Stat_Starts= 1"$'\r$' "$E2E_ROOT/bernd/config/DIDIDER.INI" \
    || e2e_fail "the read-only start was not counted"

# Anna starts again over the socket her killed run left behind: no question about herself.
[ -S "$E2E_ROOT/anna/run/zettlix-$(id -u)" ] || e2e_fail "the killed run left no socket"
start_as anna anna
e2e_wait_window "$main_title" >/dev/null \
    || e2e_fail "Anna's new start did not get past the old socket"
start_as anna second
expect_clean_exit second "a second start over the replaced socket"
kill -TERM "${pids[anna]}"
expect_clean_exit anna "Anna's run after SIGTERM"
netwatch_has "User=" || e2e_fail "a normal end did not clear the registration"
grep -i -A2 -F "[UserLetzt]" "$ZETTLIX_HOME/NetWatch.Ini" | grep -q $'^User=Anna\r$' \
    || e2e_fail "the last user was not recorded"
echo "shared installation: question, read-only run, crash registration and hand-over work"
