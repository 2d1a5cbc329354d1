# Under openbox with the calculator open: "Anlegen..." with the name of an existing notebook
# asks before overwriting it. Activating the main window and pressing Enter must not delete
# the notebook: the question has the keyboard focus and "Nein" is its default.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
e2e_settings "AutoTip=0"
mkdir -p "$ZETTLIX_HOME"
printf '[Note01]\r\nHeader=Wichtig\r\n' >"$ZETTLIX_HOME/Buch.inf"
printf 'nicht verlieren\r\n' >"$ZETTLIX_HOME/Buch.t01"

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# Ids of the mapped windows with exactly this title.
windows_titled() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null |
                awk -v t="\"$1\":" 'index($0, " " t " ") {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done
    return 0
}

"$app" &
E2E_APP_PID=$!
main=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
e2e_wait_framed "$main" || e2e_fail "openbox did not frame the main window"
focus "$main"
xdotool key ctrl+F1
e2e_wait_window "Taschenrechner" >/dev/null || e2e_fail "the calculator did not appear"
focus "$main"
xdotool key ctrl+n
dialog=$(e2e_wait_window "Datei speichern unter") || e2e_fail "the file dialog did not appear"
sleep 0.5
focus "$dialog"
xdotool type --delay 20 "Buch"
xdotool key Return
question=
for _ in $(seq 100); do
    # No other window yet is no failure: grep's status must not end the script (set -e).
    question=$(windows_titled "Datei speichern unter" | { grep -vx "$dialog" || true; } | head -n1)
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || e2e_fail "no question before overwriting the notebook"
# The question has the keyboard focus, in front of the file dialog.
active=
for _ in $(seq 30); do
    active=$(printf '0x%x' "$(xdotool getactivewindow 2>/dev/null || echo 0)")
    [ "$active" = "$question" ] && break
    sleep 0.1
done
[ "$active" = "$question" ] || e2e_fail "the question $question is not active (active: $active)"

# The user comes back to the main window and presses Enter.
xdotool windowactivate "$main" 2>/dev/null || true
sleep 0.5
xdotool key Return
sleep 1

[ -f "$ZETTLIX_HOME/Buch.t01" ] || e2e_fail "one Enter deleted the notebook \"Buch\""
grep -q 'nicht verlieren' "$ZETTLIX_HOME/Buch.t01" || e2e_fail "the note of \"Buch\" changed"
echo "the notebook is kept"

e2e_stop_pid "$E2E_APP_PID"
E2E_APP_PID=
