# What a killed write leaves goes at the next start, but only once that start knows it is the
# only copy: a second start that hands over to a running copy touches nothing.
source "$(dirname "$0")/../e2e/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
mkdir -p "$ZETTLIX_HOME" "$ZETTLIX_CONFIG"

leftovers=("$ZETTLIX_HOME/.Zettlix.t02.~0123456789ab" "$ZETTLIX_HOME/Zettlix.BAK~"
    "$ZETTLIX_CONFIG/.DIDIDER.INI.~fedcba987654")

"$app" &
E2E_APP_PID=$!
e2e_wait_window "Zettlix Zettlix" >/dev/null || e2e_fail "the first copy shows no main window"
for f in "${leftovers[@]}"; do printf 'halb' >"$f"; done

timeout 20 "$app" || e2e_fail "the second start did not hand over and end"
for f in "${leftovers[@]}"; do
    [ -e "$f" ] || e2e_fail "a second start removed $f while the first copy runs"
done

kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "the first copy did not end"
E2E_APP_PID=
for f in "${leftovers[@]}"; do
    [ -e "$f" ] || e2e_fail "the shut-down removed $f"
done

"$app" &
E2E_APP_PID=$!
e2e_wait_window "Zettlix Zettlix" >/dev/null || e2e_fail "the next start shows no main window"
for f in "${leftovers[@]}"; do
    [ -e "$f" ] && e2e_fail "the next start left $f"
done
[ "$(ls -A "$ZETTLIX_HOME" | grep -c '~')" = 0 ] || e2e_fail "leftovers remain"
echo "leftovers of killed writes removed at the next sole start"
