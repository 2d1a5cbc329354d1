# A fault the user's machine really has, through the real program: the disk fills up, a
# file-size limit (ulimit -f) or the program folder turns read-only under an unprivileged user.
# With the fault present the user types, clicks another slot and presses F12: the program must
# keep the text and stay open, saying why in its boxes. Once the fault is gone, SIGTERM must end
# it within seconds with the typed text saved. Started with a read-only folder, the run is
# read-only. Needs root (a tmpfs, the change of user); skipped elsewhere.
# real_conditions.sh <zettlix> full-disk|file-size-limit|read-only-folder|read-only-at-start
source "$(dirname "$0")/../e2e/lib.sh"
app=$1
condition=$2
[ "$(id -u)" = 0 ] || { echo "needs root"; exit 77; }

mounted=
cleanup() {
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
    e2e_cleanup
}
trap cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
e2e_settings "AutoTip=0"
mkdir -p "$ZETTLIX_HOME"

old_text=$(printf 'Alter Text%.0s' $(seq 100)) # 1000 bytes, just under the file-size limit
typed="Neu getippt, das Programm muss es festhalten: "

case "$condition" in
full-disk)
    mount -t tmpfs -o size=1m,mode=0755 tmpfs "$ZETTLIX_HOME"
    mounted=$ZETTLIX_HOME
    fault_on() { dd if=/dev/zero of="$ZETTLIX_HOME/Fueller" bs=4k 2>/dev/null || true; }
    fault_off() { rm -f "$ZETTLIX_HOME/Fueller"; }
    ;;
file-size-limit)
    # ulimit -f in blocks of 1024 bytes: the old note fits, the note with the typed text not.
    fault_on() { prlimit --pid "$E2E_APP_PID" --fsize=1024:unlimited; }
    fault_off() { prlimit --pid "$E2E_APP_PID" --fsize=unlimited:unlimited; }
    ;;
read-only-folder | read-only-at-start)
    fault_on() { chmod 0555 "$ZETTLIX_HOME"; }
    fault_off() { chmod 0755 "$ZETTLIX_HOME"; }
    ;;
*) e2e_fail "unknown condition $condition" ;;
esac
printf '%s\r\n' "$old_text" >"$ZETTLIX_HOME/Zettlix.t01"

start_app() {
    if [ "$condition" != full-disk ] && [ "$condition" != file-size-limit ]; then
        e2e_sandbox_for_user
        e2e_as_user "$app" &
    else
        "$app" &
    fi
    E2E_APP_PID=$!
}

# Answers every box of the program with Return until the main window has kept the focus for
# a second (boxes open in front of it with the focus); prints how many were answered.
answer_boxes() {
    local quiet=0 answered=0 active
    for _ in $(seq 100); do
        active=$(xdotool getactivewindow 2>/dev/null || echo 0)
        if [ "$active" = "$((win))" ] || [ "$active" = 0 ]; then
            quiet=$((quiet + 1))
            [ $quiet -ge 10 ] && break
            sleep 0.1
        else
            quiet=0
            xdotool key Return
            answered=$((answered + 1))
            sleep 0.3
        fi
    done
    echo "$answered"
}

alive() { kill -0 "$E2E_APP_PID" 2>/dev/null; }

# Started with the folder read-only, the run is read-only from the start.
if [ "$condition" = read-only-at-start ]; then
    e2e_sandbox_for_user
    chmod 0555 "$ZETTLIX_HOME"
    start_app
    e2e_wait_window "Zettlix Zettlix - nur Leserechte" >/dev/null ||
        e2e_fail "a read-only folder did not make the run read-only"
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" 10 || e2e_fail "the read-only run did not end after SIGTERM"
    E2E_APP_PID=
    [ "$(cat "$ZETTLIX_HOME/Zettlix.t01")" = "$(printf '%s\r\n' "$old_text")" ] ||
        e2e_fail "the read-only run changed note 1"
    [ "$(ls -A "$ZETTLIX_HOME")" = Zettlix.t01 ] || e2e_fail "the read-only run wrote files"
    echo "a folder the user cannot write makes the run read-only"
    exit 0
fi

start_app
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5
fault_on
xdotool type --delay 20 "$typed"
sleep 0.3

# The second slot's row: below menu bar, toolbar, scroll bar and the first slot.
xdotool mousemove --window "$win" 60 127 click 1
boxes=$(answer_boxes)
alive || e2e_fail "the program ended after a slot click with unsaved text"
[ "$boxes" -ge 1 ] || e2e_fail "a slot click whose save failed said nothing"
echo "$condition: slot click answered with $boxes box(es), the program stays"

xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key F12
boxes=$(answer_boxes)
alive || e2e_fail "F12 ended the program though the text could not be saved"
[ "$boxes" -ge 1 ] || e2e_fail "F12 with unsaved text asked nothing"
echo "$condition: F12 answered with $boxes box(es), the program stays"

fault_off
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" 10 || e2e_fail "the program did not end within 10 s of SIGTERM"
E2E_APP_PID=
expected=$(printf '%s%s\r\n' "$typed" "$old_text")
if [ "$(cat "$ZETTLIX_HOME/Zettlix.t01")" != "$expected" ]; then
    head -c 200 "$ZETTLIX_HOME/Zettlix.t01" >&2
    e2e_fail "the typed text did not reach note 1"
fi
if ls -A "$ZETTLIX_HOME" | grep -q '~'; then
    ls -A "$ZETTLIX_HOME" >&2
    e2e_fail "failed writes left temporary files"
fi
echo "$condition: the typed text survived a slot click, F12 and SIGTERM"
