# Types into two notes of the real program under openbox on Xvfb, switches slot with the mouse,
# ends with F12 and checks the files byte by byte; then ends a second run by SIGTERM with unsaved
# text, which must be saved as well.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
# The tips of the day would take the keyboard at the first start.
e2e_settings "AutoTip=0"

# Expects the file to hold exactly the bytes of the printf format.
expect_bytes() {
    local file=$1 format=$2
    [ -f "$file" ] || e2e_fail "$file is missing"
    if ! cmp -s "$file" <(printf "$format"); then
        echo "--- $file:" >&2
        od -c "$file" >&2
        e2e_fail "$file does not hold the expected bytes"
    fi
}

start_app() {
    "$app" &
    E2E_APP_PID=$!
    win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    sleep 0.5
}

# First run: note 1, then slot 2 by mouse, then F12.
start_app
# xdotool reads its text in the locale's encoding. Characters missing from the keyboard map are
# typed through a keycode it remaps for each one; on a busy machine the program may still read
# such a key with the old map, so those characters go slowly, one at a time.
type_slowly() {
    local c
    for c in "$@"; do
        LC_ALL=C.UTF-8 xdotool type --delay 150 "$c"
        sleep 0.1
    done
}
xdotool type --delay 20 "Gr"
type_slowly "ü" "ß"
xdotool type --delay 20 "e aus Linux"
xdotool key Return
xdotool type --delay 20 "Zeile 2"
# The second slot's row: below menu bar, toolbar, scroll bar and the first slot.
xdotool mousemove --window "$win" 60 127 click 1
sleep 0.5
xdotool type --delay 20 "Zweite Notiz"
xdotool key F12
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after F12"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"

expect_bytes "$ZETTLIX_HOME/Zettlix.t01" 'Gr\xfc\xdfe aus Linux\r\nZeile 2'
expect_bytes "$ZETTLIX_HOME/Zettlix.t02" 'Zweite Notiz'
grep -q $'^Last_Zettlix=2\r$' "$ZETTLIX_CONFIG/DIDIDER.INI" \
    || e2e_fail "the last note was not remembered"
grep -q $'^Info=Zettlix Zettlix\r$' "$ZETTLIX_HOME/Zettlix.inf" \
    || e2e_fail "the notebook description was not stored"
[ ! -e "$ZETTLIX_HOME/Zettlix.BAK" ] || e2e_fail "the backup was left behind"

# Second run: opens note 2 again; the text typed before SIGTERM must reach the disk.
start_app
xdotool type --delay 20 "Noch mehr: "
sleep 0.3
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS after SIGTERM"
expect_bytes "$ZETTLIX_HOME/Zettlix.t02" 'Noch mehr: Zweite Notiz\r\n'
expect_bytes "$ZETTLIX_HOME/Zettlix.t01" 'Gr\xfc\xdfe aus Linux\r\nZeile 2'
echo "notes survived F12 and SIGTERM"
