# The sounds of a run in a desktop session whose audio server cannot be reached (the private
# XDG_RUNTIME_DIR holds none): the question sound before the user-name question and before
# the print question each ring the bell of the display, which xkbevd counts, and standard
# error holds at most one line about the missing audio. The category "zettlix.sound" tells
# what was asked for and what was played.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
e2e_settings "AutoTip=0"
e2e_watch_bell
export QT_LOGGING_RULES="zettlix.sound.info=true"
unset PULSE_SERVER PIPEWIRE_REMOTE
errors="$E2E_ROOT/stderr"

focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}

wait_gone() {
    for _ in $(seq 50); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    return 1
}

# Sound 1: the user-name question of a start without USER.
env -u USER "$app" 2>"$errors" &
E2E_APP_PID=$!
box=$(e2e_wait_window "Benutzername") || e2e_fail "without USER no user-name question appeared"
focus "$box"
xdotool key Return
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "no main window after the user name"

# Sound 2: the question whether to print only the marked text.
focus "$win"
xdotool type --delay 20 "Probe zum Drucken"
xdotool key ctrl+a
xdotool key ctrl+p
box=$(e2e_wait_window "Notiz drucken") || e2e_fail "no print question"
focus "$box"
xdotool key Escape
wait_gone "$box" || e2e_fail "the print question did not close"
box=$(e2e_wait_window "Notiz drucken") || e2e_fail "no message about the PDF file"
focus "$box"
xdotool key Return
wait_gone "$box" || e2e_fail "the message about the PDF file did not close"
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"

echo "--- standard error:"
cat "$errors"
echo "--- bells of the display: $(e2e_bells)"
for _ in $(seq 20); do [ "$(e2e_bells)" -ge 2 ] && break; sleep 0.1; done
[ "$(e2e_bells)" = 2 ] || e2e_fail "the display counted $(e2e_bells) bells for 2 sounds"
asked=$(grep -c '^zettlix.sound: asked for the question signal$' "$errors" || true)
[ "$asked" = 2 ] || e2e_fail "$asked question sounds were asked for, not 2"
rang=$(grep -c '^zettlix.sound: rang the bell$' "$errors" || true)
[ "$rang" = 2 ] || e2e_fail "the program rang the bell $rang times for 2 sounds"
audio_lines=$(grep -v '^zettlix.sound: ' "$errors" | grep -ic 'audio' || true)
[ "$audio_lines" -le 1 ] || e2e_fail "$audio_lines lines on standard error about missing audio"
echo "two question sounds rang two bells; $audio_lines line about missing audio"
