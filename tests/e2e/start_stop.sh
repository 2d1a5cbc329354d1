# Starts Zettlix on Xvfb, checks that its main window appears, and ends it by SIGTERM, which
# must run the normal shut-down and exit with status 0.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox

"$app" &
E2E_APP_PID=$!
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "no main window titled \"Zettlix Zettlix\" appeared"
echo "main window $win is shown"

kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"
