# "scripts/dev.sh run" on a machine without a graphical session: it builds only the program
# (no tests, no benchmarks) and tells how to start it from a desktop terminal or over ssh -X.
# cmake and dpkg-query are stand-ins that record their calls, so nothing is built or installed.
source "$(dirname "$0")/lib.sh"
src=$1
trap e2e_cleanup EXIT
e2e_sandbox
fakebin="$E2E_ROOT/bin"
mkdir -p "$fakebin"
calls="$E2E_ROOT/calls"
cat >"$fakebin/cmake" <<FAKE
#!/bin/sh
echo "cmake \$*" >>"$calls"
FAKE
# Every package counts as installed.
cat >"$fakebin/dpkg-query" <<'FAKE'
#!/bin/sh
printf 'install ok installed'
FAKE
chmod +x "$fakebin/cmake" "$fakebin/dpkg-query"

# A copy of the script in a tree of its own, so its build folder is not the real one.
mkdir -p "$E2E_ROOT/tree/scripts" "$E2E_ROOT/tree/build/default"
cp "$src/scripts/dev.sh" "$E2E_ROOT/tree/scripts/"
: >"$E2E_ROOT/tree/build/default/CMakeCache.txt"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$fakebin:$PATH" \
    bash "$E2E_ROOT/tree/scripts/dev.sh" run </dev/null >"$E2E_ROOT/out" 2>&1 || status=$?

cat "$E2E_ROOT/out"
[ "$status" = 1 ] || e2e_fail "run without a display ended with status $status, not 1"
grep -qx 'cmake --build --preset default --target zettlix zettlix-gui' "$calls" ||
    e2e_fail "run did not build just the program's two targets: $(cat "$calls")"
[ "$(wc -l <"$calls")" = 1 ] || e2e_fail "run called cmake more than once: $(cat "$calls")"
grep -q 'terminal of your desktop' "$E2E_ROOT/out" ||
    e2e_fail "the message does not point to a terminal of the desktop"
grep -q 'ssh -X' "$E2E_ROOT/out" || e2e_fail "the message does not mention ssh -X"
echo "dev.sh run builds only the program and explains how to start it"
