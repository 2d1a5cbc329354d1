# The real "zettlix" launcher: the calculator, usage text and version answer without any GUI
# library and without a display; a window start becomes the window program in the same
# process; a launcher without its window program says so in German.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_sandbox

# No Qt and no X library is even linked.
if ldd "$app" | grep -Ei 'libQt|libX|libxcb|libGL' >&2; then
    e2e_fail "the launcher links GUI libraries"
fi

# Every case runs without a display, as a script on a server would.
check() { # expected status, expected output, arguments...
    local status=$1 expected=$2 out got=0
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@" 2>"$E2E_ROOT/err") || got=$?
    [ "$got" = "$status" ] || e2e_fail "zettlix $* returned $got, not $status"
    [ "$out" = "$expected" ] || e2e_fail "zettlix $* printed »$out«, not »$expected«"
}
check 0 1279 --calc '2^10+$FF'
check 0 3,5 --calc 7/2
check 0 3 --calc 1 + 2
check 0 25566 --calc '{31.12.1970}'
check 1 "" --calc 5/0
grep -q . "$E2E_ROOT/err" || e2e_fail "a rejected expression printed no message"
check 1 "" --calc '1E308*10'
check 2 "" --calc
check 0 "Zettlix ${ZETTLIX_VERSION:?}" --version
env -u DISPLAY "$app" --help >"$E2E_ROOT/help" || e2e_fail "zettlix --help failed"
grep -q '^Aufruf: zettlix' "$E2E_ROOT/help" || e2e_fail "zettlix --help printed no usage"
grep -q -- '--calc "AUSDRUCK"' "$E2E_ROOT/help" || e2e_fail "the usage text lacks --calc"
# Nothing of a window run happened: no settings, no notebook, no tips copied.
[ -z "$(ls -A "$ZETTLIX_HOME" "$ZETTLIX_CONFIG" 2>/dev/null)" ] ||
    e2e_fail "the command line wrote files: $(ls -A "$ZETTLIX_HOME" "$ZETTLIX_CONFIG")"

# Alone in a folder the launcher finds no window program: a German message, status 127.
mkdir -p "$E2E_ROOT/alone/bin"
cp "$app" "$E2E_ROOT/alone/bin/zettlix"
status=0
"$E2E_ROOT/alone/bin/zettlix" Datei=x 2>"$E2E_ROOT/err" || status=$?
[ "$status" = 127 ] || e2e_fail "a launcher without its window program returned $status"
grep -q 'Zettlix kann nicht starten' "$E2E_ROOT/err" ||
    e2e_fail "no German message: $(cat "$E2E_ROOT/err")"
# The calculator still works there: it needs nothing beside the launcher.
[ "$("$E2E_ROOT/alone/bin/zettlix" --calc 6*7)" = 42 ] || e2e_fail "--calc needs the window program"

# A window start replaces the launcher by the window program: same process, same arguments.
e2e_start_xvfb
"$app" Datei=Zettlix &
E2E_APP_PID=$!
e2e_wait_window "Zettlix Zettlix" >/dev/null || e2e_fail "no main window appeared"
[ "$(readlink "/proc/$E2E_APP_PID/exe")" = "$(readlink -f "$(dirname "$app")/zettlix-gui")" ] ||
    e2e_fail "process $E2E_APP_PID is $(readlink "/proc/$E2E_APP_PID/exe"), not the window program"
tr '\0' ' ' <"/proc/$E2E_APP_PID/cmdline" | grep -q "Datei=Zettlix" ||
    e2e_fail "the window program lost its arguments"
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"
echo "calculator, usage, version and the window start through the launcher are fine"
