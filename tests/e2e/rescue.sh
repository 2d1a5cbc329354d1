# A signal while the note cannot be saved: the program ends within a few seconds, the note file
# keeps its old text, and the typed text lies in a rescue file (mode 0600) in the settings
# folder, or in ~/.local/state/zettlix when the settings folder takes nothing either; the next
# start announces each rescue once. Faults: a file-size limit (ulimit -f) below the note, where
# nothing can be rescued and nothing partial may be left; the notebook folder, a small tmpfs
# in a private mount namespace, filled up after the start; both folders made read-only after
# the start.
if [ -z "${RESCUE_IN_NAMESPACE:-}" ]; then
    export RESCUE_IN_NAMESPACE=1
    # As root a private mount namespace; elsewhere a user namespace that maps the user to root.
    unshare -m --propagation private true 2>/dev/null &&
        exec unshare -m --propagation private bash "$0" "$@"
    unshare -rm --propagation private true 2>/dev/null &&
        exec unshare -rm --propagation private bash "$0" "$@"
    echo "SKIP: no mount namespace for the tmpfs folders"
    exit 77
fi

source "$(dirname "$0")/lib.sh"
app=$1
cleanup() {
    if [ -n "${E2E_APP_PID:-}" ]; then
        kill -KILL "$E2E_APP_PID" 2>/dev/null || true
        wait "$E2E_APP_PID" 2>/dev/null || true
        E2E_APP_PID=
    fi
    umount "$ZETTLIX_HOME" 2>/dev/null || true
    umount "$ZETTLIX_CONFIG" 2>/dev/null || true
    e2e_cleanup
}
trap cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
unset XDG_STATE_HOME
ini="$ZETTLIX_CONFIG/DIDIDER.INI"
state="$HOME/.local/state/zettlix"
limit_seconds=5

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

mkdir -p "$ZETTLIX_HOME" "$ZETTLIX_CONFIG"
mount -t tmpfs -o size=1m,mode=0700 tmpfs "$ZETTLIX_HOME" || e2e_fail "tmpfs for the notebooks"
mount -t tmpfs -o size=1m,mode=0700 tmpfs "$ZETTLIX_CONFIG" || e2e_fail "tmpfs for the settings"
e2e_settings "AutoTip=0"
# Larger than the file-size limit of the first case: its backup copy cannot be written.
old=$(printf 'Zeile %04d mit altem Text.\r\n' $(seq 220))
printf '%s' "$old" >"$ZETTLIX_HOME/Zettlix.t01"

start_main() {
    if [ -n "${2:-}" ]; then
        (ulimit -f "$2" && exec "$app") &
    else
        "$app" &
    fi
    E2E_APP_PID=$!
    main=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "$1: the main window did not appear"
    e2e_wait_framed "$main" || true
}

# Marks the whole note and types over it: an umlaut, a line break, a second line.
type_over_note() {
    focus "$main"
    xdotool key ctrl+a
    xdotool type --delay 10 "$1 Gr"
    # Letters outside the keyboard map are mapped onto a spare key one by one; the editor has
    # to see each new mapping before the next letter.
    for letter in udiaeresis ssharp; do
        xdotool key "$letter"
        sleep 0.2
    done
    xdotool type --delay 10 "e"
    xdotool key Return
    xdotool type --delay 10 "zweite Zeile"
    sleep 0.3
}
# The same text as the note file would hold it: Windows-1252, CR LF.
expected_bytes() { printf '%s Gr\xfc\xdfe\r\nzweite Zeile' "$1"; }

signal_and_expect_end() {
    local what=$1 sent
    sent=$(date +%s%N)
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" "$limit_seconds" ||
        e2e_fail "$what: still running $limit_seconds s after SIGTERM"
    E2E_APP_PID=
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: ended with status $E2E_STATUS"
    echo "$what: ended on SIGTERM after $(( ($(date +%s%N) - sent) / 1000000 )) ms"
}

# The one new rescue file in the folder: exactly the typed text, this user's only.
seen=" "
check_rescue() {
    local what=$1 dir=$2 text=$3 file files=()
    for file in "$dir"/Gerettet\ Zettlix\ Notiz\ 01\ *.txt; do
        [ -f "$file" ] && [[ "$seen" != *" ${file##*/} "* ]] && files+=("$file")
    done
    [ "${#files[@]}" = 1 ] ||
        e2e_fail "$what: ${#files[@]} new rescue files in $dir: $(ls -A "$dir" 2>&1)"
    cmp -s "${files[0]}" <(expected_bytes "$text") ||
        e2e_fail "$what: the rescue file holds $(od -c "${files[0]}" | head -5)"
    [ "$(stat -c %a "${files[0]}")" = 600 ] || e2e_fail "$what: rescue file mode is not 600"
    cmp -s "$ZETTLIX_HOME/Zettlix.t01" <(printf '%s' "$old") ||
        e2e_fail "$what: the note file changed: $(od -c "$ZETTLIX_HOME/Zettlix.t01" | head -3)"
    rescued=${files[0]##*/}
    seen+="$rescued "
}

announced() { LC_ALL=C grep -aq "^$1=" "$ini"; }

# 1. A file-size limit (ulimit -f 4: 4 KiB) below the note: the rescue file would be as large
#    as the note file, so nothing can be rescued; no partial rescue file may claim otherwise.
start_main "ulimit -f" 4
focus "$main"
xdotool key ctrl+End
xdotool type --delay 10 "am Ende getippt"
sleep 0.3
signal_and_expect_end "ulimit -f"
[ -z "$(ls -A "$ZETTLIX_CONFIG" | grep -v '^DIDIDER.INI$')" ] ||
    e2e_fail "ulimit -f: files left in the settings folder: $(ls -A "$ZETTLIX_CONFIG")"
[ -z "$(ls -A "$state" 2>/dev/null)" ] ||
    e2e_fail "ulimit -f: something was left in $state: $(ls -A "$state")"
cmp -s "$ZETTLIX_HOME/Zettlix.t01" <(printf '%s' "$old") || e2e_fail "ulimit -f: the note changed"

# 2. The notebook folder fills up after the start.
start_main "full disk"
dd if=/dev/zero of="$ZETTLIX_HOME/fill" bs=4k 2>/dev/null || true
type_over_note "Voll"
signal_and_expect_end "full disk"
check_rescue "full disk" "$ZETTLIX_CONFIG" "Voll"
first=$rescued
rm -f "$ZETTLIX_HOME/fill"

# 3. The next start announces it; then both folders become read-only: the rescue goes to the
#    state folder.
start_main "announcement"
box=$(e2e_wait_window "Gerettete Notizen") || e2e_fail "the next start did not announce the rescue"
focus "$box"
xdotool key Return
announced "$first" || e2e_fail "the announced rescue is not recorded in DIDIDER.INI"
mount -o remount,ro "$ZETTLIX_HOME"
mount -o remount,ro "$ZETTLIX_CONFIG"
type_over_note "Gesperrt"
signal_and_expect_end "read-only folders"
check_rescue "read-only folders" "$state" "Gesperrt"
second=$rescued
[ "$(stat -c %a "$state")" = 700 ] || e2e_fail "the state folder is open to others"
mount -o remount,rw "$ZETTLIX_HOME"
mount -o remount,rw "$ZETTLIX_CONFIG"

# 4. Only the new rescue is announced, and only once.
start_main "second announcement"
box=$(e2e_wait_window "Gerettete Notizen") ||
    e2e_fail "the rescue in the state folder was not announced"
focus "$box"
xdotool key Return
announced "$second" || e2e_fail "the second rescue is not recorded in DIDIDER.INI"
signal_and_expect_end "second announcement"
start_main "third start"
sleep 2
xwininfo -root -tree | grep -q '"Gerettete Notizen"' && e2e_fail "a rescue was announced twice"
signal_and_expect_end "third start"
echo "rescues: $first, $second"
