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
    # No printer of the machine: a print server answers only where a test starts one.
    export CUPS_SERVER="$E2E_ROOT/no-cups.sock"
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
    e2e_stop_session
    e2e_stop_cups
    e2e_stop_pid "${E2E_BELL_PID:-}"
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    [ -n "${E2E_ROOT:-}" ] && rm -rf "$E2E_ROOT"
    return 0
}

# Ends a process started by these helpers: SIGTERM, a bounded wait, then SIGKILL.
e2e_stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# A session like a user's desktop on the display: a D-Bus session bus and the openbox window
# manager with its default settings (call after e2e_start_xvfb and e2e_sandbox).
e2e_start_session() {
    command -v dbus-daemon >/dev/null || e2e_fail "dbus-daemon is not installed"
    command -v openbox >/dev/null || e2e_fail "openbox is not installed"
    local bus
    bus=$(timeout 10 dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
          </dev/null) || e2e_fail "the D-Bus session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    E2E_DBUS_PID=${bus##*$'\n'}
    # The window manager has taken over once it names itself on the root window.
    openbox --sm-disable >"$E2E_ROOT/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        kill -0 "$E2E_WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_ROOT/openbox.log" >&2
    e2e_fail "openbox did not start"
}

e2e_stop_session() {
    e2e_stop_pid "${E2E_WM_PID:-}"
    E2E_WM_PID=
    # dbus-daemon forked away from this shell: no wait, just the signal.
    [ -n "${E2E_DBUS_PID:-}" ] && kill "$E2E_DBUS_PID" 2>/dev/null || true
    E2E_DBUS_PID=
}

# The outer rectangle of a top-level window, frame included: "left top width height".
e2e_outer_geometry() {
    local id=$1 info x y w h extents l=0 r=0 t=0 b=0
    info=$(xwininfo -id "$id") || return 1
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Waits until the window manager has framed the window (it has set the frame extents).
e2e_wait_framed() {
    local id=$1
    for _ in $(seq 100); do
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
        sleep 0.1
    done
    return 1
}

# A private print server (cupsd with its own folders and socket) whose only queue, a cups-pdf
# printer, is the default printer; CUPS_SERVER points lp, lpstat and the program at it.
# cups-pdf writes the jobs of users unknown to the system into E2E_CUPS_PDF_DIR. The backend
# runs only as root, so elsewhere this returns 1 and starts nothing.
e2e_start_cups() {
    [ "$(id -u)" = 0 ] || return 1
    command -v cupsd >/dev/null && command -v lpadmin >/dev/null || return 1
    [ -x /usr/lib/cups/backend/cups-pdf ] || return 1
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd dir="$E2E_ROOT/cups"
    [ -f "$ppd" ] || return 1
    E2E_CUPS_PDF_DIR=$(sed -n 's/^ *AnonDirName *//p' /etc/cups/cups-pdf.conf 2>/dev/null)
    E2E_CUPS_PDF_DIR=${E2E_CUPS_PDF_DIR:-/var/spool/cups-pdf/ANONYMOUS}
    mkdir -p "$dir"/{etc,spool,cache,state,log,ssl}
    mkdir -m 1777 "$dir/tmp"
    # The filters run as the printing user and must reach the spool inside the sandbox.
    chmod 711 "$E2E_ROOT" "$dir"
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ServerKeychain $dir/ssl
Printcap $dir/printcap
EOF
    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" &
    E2E_CUPS_PID=$!
    export CUPS_SERVER="$dir/cups.sock"
    for _ in $(seq 100); do
        [ -S "$CUPS_SERVER" ] && timeout 5 lpstat -r 2>/dev/null | grep -q 'is running' && break
        kill -0 "$E2E_CUPS_PID" 2>/dev/null || break
        sleep 0.1
    done
    timeout 5 lpstat -r 2>/dev/null | grep -q 'is running' || {
        cat "$dir/log/error_log" >&2 2>/dev/null
        e2e_fail "cupsd did not start"
    }
    # cups-pdf takes PostScript; made by pdftocairo it keeps the glyph names, so the text of
    # the PDFs can still be read (through Ghostscript's renderer it cannot).
    # cups-pdf logs into a file of the system named after the queue: one name per run, so the
    # log can go with the server.
    E2E_CUPS_QUEUE="ZettlixPDF$$"
    timeout 20 lpadmin -p "$E2E_CUPS_QUEUE" -v cups-pdf:/ -P "$ppd" -E \
        -o pdftops-renderer-default=pdftocairo 2>/dev/null &&
        timeout 20 lpadmin -d "$E2E_CUPS_QUEUE" ||
        e2e_fail "the cups-pdf queue could not be set up"
}

e2e_stop_cups() {
    e2e_stop_pid "${E2E_CUPS_PID:-}"
    E2E_CUPS_PID=
    [ -n "${E2E_CUPS_QUEUE:-}" ] && rm -f "/var/log/cups/cups-pdf-${E2E_CUPS_QUEUE}_log"
    E2E_CUPS_QUEUE=
}

# Waits until the print server has no pending job.
e2e_wait_print_jobs() {
    local seconds=${1:-60}
    for _ in $(seq $((seconds * 5))); do
        [ -z "$(timeout 5 lpstat -o 2>/dev/null)" ] && return 0
        sleep 0.2
    done
    return 1
}

# An unprivileged user whose uid and gid own the sandbox. The uid is not in the user database,
# like a user from a directory service this machine does not know.
E2E_UID=${E2E_UID:-48151}

# Hands the sandbox to that user (call before e2e_as_user).
e2e_sandbox_for_user() {
    mkdir -p "$E2E_ROOT/userrun" "$ZETTLIX_HOME" "$ZETTLIX_CONFIG"
    chmod 700 "$E2E_ROOT/userrun"
    chmod 711 "$E2E_ROOT"
    chown -R "$E2E_UID:$E2E_UID" "$HOME" "$ZETTLIX_HOME" "$ZETTLIX_CONFIG" "$E2E_ROOT/userrun"
}

# Runs a command as that user, with USER set (E2E_USER, "tester" by default; unset when
# E2E_USER is empty) and a private XDG_RUNTIME_DIR. Started in the background
# (e2e_as_user "$app" &), the command replaces the subshell, so $! is the program's PID.
e2e_as_user() {
    local user=(USER="${E2E_USER-tester}")
    [ -n "${E2E_USER-tester}" ] || user=(-u USER)
    local run=()
    [ "$BASHPID" != "$$" ] && run=(exec)
    "${run[@]}" setpriv --reuid "$E2E_UID" --regid "$E2E_UID" --clear-groups \
        env "${user[@]}" XDG_RUNTIME_DIR="$E2E_ROOT/userrun" "$@"
}

# Counts the bells of the display: every bell adds a line to $E2E_ROOT/bells.
e2e_watch_bell() {
    command -v xkbevd >/dev/null || e2e_fail "xkbevd is not installed"
    : >"$E2E_ROOT/bells"
    printf 'Bell() shell "echo bell >>%s"\n' "$E2E_ROOT/bells" >"$E2E_ROOT/xkbevd.cf"
    xkbevd -cfg "$E2E_ROOT/xkbevd.cf" >/dev/null 2>&1 &
    E2E_BELL_PID=$!
    # xkbevd reports one bell of its own as it starts; that one does not count.
    for _ in $(seq 20); do
        [ -s "$E2E_ROOT/bells" ] && break
        sleep 0.1
    done
    kill -0 "$E2E_BELL_PID" 2>/dev/null || e2e_fail "xkbevd did not start"
    : >"$E2E_ROOT/bells"
}

e2e_bells() { wc -l <"$E2E_ROOT/bells"; }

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
