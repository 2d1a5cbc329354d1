# Zettlix as an unprivileged user (a uid unknown to the user database) in a desktop session:
# without USER the user-name question appears once and its answer is kept; everything the
# program creates belongs to the user; a notebook file that another user owns and only that
# user may write starts a read-only run that writes nothing.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
[ "$(id -u)" = 0 ] || {
    echo "SKIPPED: switching to another user needs root"
    exit 77
}
e2e_start_xvfb
e2e_sandbox
e2e_start_session
e2e_settings "AutoTip=0"
e2e_sandbox_for_user
e2e_as_user test -x "$app" || {
    echo "SKIPPED: the unprivileged user cannot reach $app"
    exit 77
}
ini="$ZETTLIX_CONFIG/DIDIDER.INI"

start() {
    e2e_as_user "$app" &
    E2E_APP_PID=$!
}

stop() {
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
    E2E_APP_PID=
    [ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"
}

focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}

window_shown() {
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\": "
}

# No USER: the question comes, and the name typed is stored.
E2E_USER=
start
box=$(e2e_wait_window "Benutzername") || e2e_fail "without USER no user-name question appeared"
focus "$box"
xdotool key ctrl+a
xdotool type --delay 30 "Erika"
xdotool key Return
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "no main window after the user name"
stop
LC_ALL=C grep -aiq $'^User=Erika\r$' "$ini" || e2e_fail "the typed user name was not stored"

# The second start without USER does not ask again; its hand-over socket lies in the private
# runtime folder.
start
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the second start showed no main window"
window_shown "Benutzername" && e2e_fail "the user name was asked for again"
socket=$(find "$E2E_ROOT/userrun" -type s)
[ -n "$socket" ] || e2e_fail "no hand-over socket in XDG_RUNTIME_DIR"
stop

# What the runs created belongs to the user.
others=$(find "$ZETTLIX_HOME" "$ZETTLIX_CONFIG" "$E2E_ROOT/userrun" "$HOME" ! -uid "$E2E_UID")
[ -z "$others" ] || e2e_fail "files not owned by the user: $others"

# The files of the program directory belong to another user and only that user may write
# them (the first "*.inf" file decides, here Tips.Inf): read-only.
E2E_USER=tester
printf 'Notiz von root\r\n' >"$ZETTLIX_HOME/Zettlix.t01"
files=("$ZETTLIX_HOME/Tips.Inf" "$ZETTLIX_HOME/Zettlix.inf" "$ZETTLIX_HOME/Zettlix.t01")
chown root:root "${files[@]}"
chmod 644 "${files[@]}"
chmod 1777 "$ZETTLIX_HOME"
before=$(cd "$ZETTLIX_HOME" && find . -type f -print0 | sort -z | xargs -0 md5sum)
start
win=$(e2e_wait_window "Zettlix Zettlix - nur Leserechte") ||
    e2e_fail "the read-only window did not appear"
focus "$win"
xdotool type --delay 20 "Versuch"
stop
after=$(cd "$ZETTLIX_HOME" && find . -type f -print0 | sort -z | xargs -0 md5sum)
[ "$before" = "$after" ] || e2e_fail "the read-only run changed the program directory"
echo "unprivileged user: user-name question, own files, read-only notebook"
