#!/usr/bin/env bash
# Memory of the window program with a full notebook (50 notes near the size limit), on a private
# Xvfb display: peak RSS (VmHWM) and RSS from /proc/PID/status, PSS from smaps_rollup and the
# number of mapped shared libraries, after the start, after a slot switch (Ctrl+PgDown) and
# after the first sound and print (Ctrl+P on marked text: a question with its sound, then one
# PDF file), in a session with openbox and a D-Bus bus. Also the time from exec to the main
# window; with a peer program given, it runs beside Zettlix the whole time and its own figures
# follow.
#   bench/memory.sh [path/to/zettlix-gui] [runs] [peer command...]
# Example: bench/memory.sh build/default/bin/zettlix-gui 3 xpad
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
gui=$(realpath "${1:-build/default/bin/zettlix-gui}")
runs=${2:-3}
shift $(($# > 2 ? 2 : $#))
peer=("$@")
[ -x "$gui" ] || { echo "no executable $gui (build first)" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
source "$here/../tests/e2e/lib.sh"
export LC_ALL=C TZ=Europe/Berlin
e2e_start_xvfb
# A session like a desktop's for every run: openbox and a D-Bus session bus.
e2e_sandbox
e2e_start_session
session_root=$E2E_ROOT
E2E_ROOT=
trap 'e2e_cleanup; rm -rf "$session_root"' EXIT

kib() { awk -v k="$2" '$1 == k":" { print $2 }' "$1"; }
# One line of figures for a process: VmHWM, VmRSS, Pss, Pss_Anon, Pss_File (MiB), libraries.
figures() {
    local pid=$1 what=$2 s r
    s=$(cat "/proc/$pid/status")
    r=$(cat "/proc/$pid/smaps_rollup")
    local libs
    libs=$(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | wc -l)
    awk -v what="$what" -v libs="$libs" \
        -v hwm="$(kib <(echo "$s") VmHWM)" -v rss="$(kib <(echo "$s") VmRSS)" \
        -v pss="$(kib <(echo "$r") Pss)" -v anon="$(kib <(echo "$r") Pss_Anon)" \
        -v file="$(kib <(echo "$r") Pss_File)" 'BEGIN {
        printf "%-22s HWM %6.1f  RSS %6.1f  PSS %6.1f (anon %5.1f, file %5.1f) MiB  libs %3d\n",
            what, hwm / 1024, rss / 1024, pss / 1024, anon / 1024, file / 1024, libs }'
}

# Waits for a window whose title is exactly $1; prints its id.
wait_title() {
    local id
    for _ in $(seq 1000); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || true
        [ -n "$id" ] && { echo "${id%%$'\n'*}"; return 0; }
        sleep 0.01
    done
    return 1
}
key() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.2; xdotool key "$2"; }

full_notebook() {
    local dir=$1 i nn line text LC_ALL=C
    mkdir -p "$dir"
    line=$(printf 'Notiz: \xc4pfel, Birnen und \xd6l f\xfcr die K\xfcche\r')
    text=
    while [ ${#text} -lt 31600 ]; do text+="$line"$'\n'; done
    text=${text:0:31600}
    {
        printf '[Allgemein]\r\nInfo=Voller Notizblock\r\n'
        for i in $(seq 50); do
            nn=$(printf '%02d' "$i")
            printf '%s' "$text" >"$dir/Zettlix.t$nn"
            printf '[Note%s]\r\nHeader=Notiz Nummer %d\r\nFontName=Courier New\r\n' "$nn" "$i"
            printf 'FontSize=12\r\nFontBold=False\r\nForeColor=-2147483640\r\n'
            printf 'BackColor=-2147483643\r\nCrsrPos=0\r\nVers=8.020000\r\n'
        done
    } >"$dir/Zettlix.inf"
}

one_run() {
    e2e_sandbox
    e2e_settings "AutoTip=0"
    full_notebook "$ZETTLIX_HOME"
    unset PULSE_SERVER PIPEWIRE_REMOTE
    local t0 t1 win box
    t0=$(date +%s%N)
    "$gui" 2>"$E2E_ROOT/stderr" &
    E2E_APP_PID=$!
    win=$(wait_title "Voller Notizblock") || { cat "$E2E_ROOT/stderr" >&2; exit 1; }
    t1=$(date +%s%N)
    sleep 1
    echo "main window after $(((t1 - t0) / 1000000)) ms"
    figures "$E2E_APP_PID" "after start"
    key "$win" ctrl+Next
    sleep 1
    figures "$E2E_APP_PID" "after a slot switch"
    key "$win" ctrl+a
    key "$win" ctrl+p
    box=$(wait_title "Notiz drucken") || { echo "no print question" >&2; exit 1; }
    key "$box" Escape
    sleep 0.5
    box=$(wait_title "Notiz drucken") || { echo "no message about the PDF" >&2; exit 1; }
    key "$box" Return
    sleep 1
    figures "$E2E_APP_PID" "after sound and print"
    kill -TERM "$E2E_APP_PID"
    wait "$E2E_APP_PID" || true
    E2E_APP_PID=
    find "$E2E_ROOT" -name "*.pdf" | grep -q . ||
        { echo "(no PDF file was written)"; cat "$E2E_ROOT/stderr"; }
    rm -rf "$E2E_ROOT"
    E2E_ROOT=
}

# The peer runs beside Zettlix, as on a desktop: libraries both map (the C and C++ runtimes,
# X, fonts, and Qt for a Qt peer) are shared, which is what PSS counts.
peer_pid=
if [ ${#peer[@]} -gt 0 ]; then
    peer_home=$(mktemp -d)
    HOME=$peer_home "${peer[@]}" >/dev/null 2>&1 &
    peer_pid=$!
    sleep 3
fi

for run in $(seq "$runs"); do
    echo "== zettlix-gui, run $run${peer_pid:+, beside ${peer[0]}}"
    one_run
done

if [ -n "$peer_pid" ]; then
    echo "== peer: ${peer[*]}"
    # A launcher may have handed over to another process: the newest one of that name.
    pid=$(pgrep -n -x "$(basename "${peer[0]}")" || echo "$peer_pid")
    figures "$pid" "${peer[0]}"
    kill "$peer_pid" "$pid" 2>/dev/null || true
    rm -rf "$peer_home"
fi
