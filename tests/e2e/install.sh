# Installs Zettlix from a build directory into a temporary prefix, checks the installed tree
# and its .desktop file, starts the installed program on Xvfb, then moves the installation
# elsewhere and starts it again: it must find its resource folder relative to itself.
source "$(dirname "$0")/lib.sh"
build=$1

# A program stuck in a dialog must not hold the test: SIGTERM first, then SIGKILL.
install_cleanup() {
    if [ -n "${E2E_APP_PID:-}" ]; then
        kill -TERM "$E2E_APP_PID" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$E2E_APP_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$E2E_APP_PID" 2>/dev/null || true
    fi
    e2e_cleanup
}
trap install_cleanup EXIT
e2e_sandbox
# The user name comes from the environment, so the first start does not ask for one.
export USER=Tester
prefix="$E2E_ROOT/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"

expect_file() { [ -f "$prefix/$1" ] || e2e_fail "the installation lacks $1"; }
[ -x "$prefix/bin/zettlix" ] || e2e_fail "bin/zettlix is missing or not executable"
[ -x "$prefix/libexec/zettlix/zettlix-gui" ] ||
    e2e_fail "libexec/zettlix/zettlix-gui is missing or not executable"
[ "$("$prefix/bin/zettlix" --calc 6*7)" = 42 ] || e2e_fail "the installed zettlix --calc fails"
# The modules loaded on first use lie beside the window program, where it looks for them.
expect_file libexec/zettlix/zettlix-print.so
if grep -q '^Qt6Multimedia_DIR:PATH=/' "$build/CMakeCache.txt"; then
    expect_file libexec/zettlix/zettlix-sound.so
fi
expect_file share/applications/zettlix.desktop
for size in 16 24 32 48 64 128 256; do
    expect_file "share/icons/hicolor/${size}x${size}/apps/zettlix.png"
done
expect_file share/icons/hicolor/scalable/apps/zettlix.svg
# The resource folder: default tips, manual, pictures and icons.
res=share/zettlix
expect_file $res/Tips.Inf
ls "$prefix/$res/manual/"*.htm* >/dev/null 2>&1 || e2e_fail "the manual is not installed"
expect_file $res/splash/emblem.png
expect_file $res/toolbar/Drucken.png
expect_file $res/icons/hicolor/scalable/apps/zettlix.svg

command -v desktop-file-validate >/dev/null || e2e_fail "desktop-file-validate is not installed"
desktop-file-validate "$prefix/share/applications/zettlix.desktop" ||
    e2e_fail "the installed .desktop file is not valid"
grep -qx 'Exec=zettlix' "$prefix/share/applications/zettlix.desktop" ||
    e2e_fail "the .desktop file does not start zettlix"

# A marker in the installed default tips shows which resource folder the program used.
printf '[Tips]\r\nTip0001=Installierter Tip\r\n' >"$prefix/$res/Tips.Inf"

e2e_start_xvfb
run_installed() {
    local bin=$1 print=${2:-} win box
    "$bin" &
    E2E_APP_PID=$!
    win=$(e2e_wait_window "Zettlix Zettlix") ||
        e2e_fail "the main window of $bin did not appear"
    if [ -n "$print" ]; then
        # Printing loads the print module from beside the installed program: without a printer
        # the page goes into a PDF file, and a message names it.
        xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
        sleep 0.3
        xdotool type --delay 20 "Gedruckt"
        xdotool key ctrl+p
        box=$(e2e_wait_window "Notiz drucken") || e2e_fail "$bin showed no message after printing"
        xdotool windowfocus "$box" 2>/dev/null || true
        sleep 0.3
        xdotool key Return
        find "$HOME" -name '*.pdf' | grep -q . || e2e_fail "$bin printed no PDF file"
    fi
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" || e2e_fail "$bin did not end after SIGTERM"
    E2E_APP_PID=
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$bin ended with status $E2E_STATUS"
}

run_installed "$prefix/bin/zettlix"
[ -f "$ZETTLIX_HOME/DIDIDER.INI" ] || [ -f "$ZETTLIX_CONFIG/DIDIDER.INI" ] ||
    e2e_fail "the first start wrote no settings"
[ -f "$ZETTLIX_HOME/Tips.Inf" ] || e2e_fail "the first start copied no Tips.Inf"
grep -q 'Installierter Tip' "$ZETTLIX_HOME/Tips.Inf" ||
    e2e_fail "the first start copied Tips.Inf from another folder than the installation's"

# The installation moved elsewhere still finds its resources; a second start of the same user.
mv "$prefix" "$E2E_ROOT/moved"
rm -f "$ZETTLIX_HOME/Tips.Inf"
run_installed "$E2E_ROOT/moved/bin/zettlix" print
grep -q 'Installierter Tip' "$ZETTLIX_HOME/Tips.Inf" 2>/dev/null ||
    e2e_fail "the moved installation did not use its own resource folder"
echo "installed tree, .desktop file, two starts and a print are fine"
