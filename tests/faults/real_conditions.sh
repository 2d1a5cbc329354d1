# A fault the user's machine really has, through the real program. read-only-at-start: the
# program folder cannot be written by the unprivileged user who starts the program, so the run
# is read-only and writes nothing. Needs root (the change of user); skipped elsewhere.
# real_conditions.sh <zettlix> read-only-at-start
source "$(dirname "$0")/../e2e/lib.sh"
app=$1
condition=$2
[ "$(id -u)" = 0 ] || { echo "needs root"; exit 77; }
[ "$condition" = read-only-at-start ] || e2e_fail "unknown condition $condition"

trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
e2e_settings "AutoTip=0"
mkdir -p "$ZETTLIX_HOME"
old_text=$(printf 'Alter Text%.0s' $(seq 100))
printf '%s\r\n' "$old_text" >"$ZETTLIX_HOME/Zettlix.t01"

e2e_sandbox_for_user
chmod 0555 "$ZETTLIX_HOME"
e2e_as_user "$app" &
E2E_APP_PID=$!
e2e_wait_window "Zettlix Zettlix - nur Leserechte" >/dev/null ||
    e2e_fail "a read-only folder did not make the run read-only"
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" 10 || e2e_fail "the read-only run did not end after SIGTERM"
E2E_APP_PID=
[ "$(cat "$ZETTLIX_HOME/Zettlix.t01")" = "$(printf '%s\r\n' "$old_text")" ] ||
    e2e_fail "the read-only run changed note 1"
[ "$(ls -A "$ZETTLIX_HOME")" = Zettlix.t01 ] || e2e_fail "the read-only run wrote files"
echo "a folder the user cannot write makes the run read-only"
