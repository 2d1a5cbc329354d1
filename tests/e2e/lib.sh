# Helpers for end-to-end tests: a private Xvfb display and a sandbox of directories.
set -euo pipefail

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display and exports DISPLAY; stopped on exit. Several tests may start
# servers at once, so a server that died or does not answer is replaced by a new one; it never
# resets between clients, which would refuse a program started right after another ended.
e2e_start_xvfb() {
    command -v Xvfb >/dev/null || e2e_fail "Xvfb is not installed"
    local fdfile attempt
    fdfile=$(mktemp)
    for attempt in 1 2 3 4 5; do
        : >"$fdfile"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
        E2E_XVFB_PID=$!
        for _ in $(seq 100); do
            [ -s "$fdfile" ] && break
            kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$fdfile" ]; then
            export DISPLAY=":$(head -n1 "$fdfile")"
            if kill -0 "$E2E_XVFB_PID" 2>/dev/null && xwininfo -root >/dev/null 2>&1; then
                rm -f "$fdfile"
                return 0
            fi
        fi
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        sleep 0.2
    done
    rm -f "$fdfile"
    e2e_fail "Xvfb did not start"
}

# A fresh home, program and settings directory, so no test sees the machine's own files.
e2e_sandbox() {
    E2E_ROOT=$(mktemp -d)
    export HOME="$E2E_ROOT/home" ZETTLIX_HOME="$E2E_ROOT/program" ZETTLIX_CONFIG="$E2E_ROOT/config"
    export XDG_RUNTIME_DIR="$E2E_ROOT/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY LOGNAME USERNAME
    # A user name, so that a first start does not stop to ask for one.
    export USER=tester
    export QT_QPA_PLATFORM=xcb
}

# Writes keys into the program section of DIDIDER.INI before the first start.
e2e_settings() {
    mkdir -p "$ZETTLIX_CONFIG"
    { printf '[Zettlix]\r\n'; for kv in "$@"; do printf '%s\r\n' "$kv"; done; } \
        >"$ZETTLIX_CONFIG/DIDIDER.INI"
}

e2e_cleanup() {
    if [ -n "${E2E_APP_PID:-}" ]; then
        kill "$E2E_APP_PID" 2>/dev/null || true
        wait "$E2E_APP_PID" 2>/dev/null || true # it saves on SIGTERM; let it finish
    fi
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    [ -n "${E2E_ROOT:-}" ] && rm -rf "$E2E_ROOT"
    return 0
}

# Waits until a window with exactly this title is mapped; prints its id.
e2e_wait_window() {
    local title=$1 id
    for _ in $(seq 200); do
        for id in $(xwininfo -root -tree 2>/dev/null |
                    awk -v t="\"$title\":" 'index($0, " " t " ") {print $1}'); do
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Waits for a process of this shell to end and sets E2E_STATUS to its exit status
# (call it directly, not in a command substitution: only the parent shell can wait).
e2e_wait_exit() {
    local pid=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            E2E_STATUS=0
            wait "$pid" || E2E_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}
