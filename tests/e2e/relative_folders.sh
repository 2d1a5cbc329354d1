# ZETTLIX_HOME=nb ZETTLIX_CONFIG=cfg: relative folders name the folders of the start, although
# the program makes the notebook folder current: the note shows its text, the settings count,
# and the typed text reaches nb/, not nb/nb/.
source "$(dirname "$0")/lib.sh"
app=$1
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
mkdir -p "$E2E_ROOT/work/nb"
cd "$E2E_ROOT/work" || e2e_fail "no work folder"
export ZETTLIX_HOME=nb ZETTLIX_CONFIG=cfg
# The tips of the day would take the keyboard; honoured only if cfg is the folder read.
e2e_settings "AutoTip=0"
printf 'Vorhanden\r\n' >nb/Zettlix.t01

"$app" &
E2E_APP_PID=$!
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
xdotool type --delay 20 "Neu "
xdotool key F12
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after F12"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"

cmp -s nb/Zettlix.t01 <(printf 'Neu Vorhanden\r\n') || {
    od -c nb/Zettlix.t01 >&2
    e2e_fail "note 1 was not shown and saved in nb/"
}
[ ! -e nb/nb ] || e2e_fail "notes went to nb/nb"
[ ! -e nb/cfg ] || e2e_fail "settings went to nb/cfg"
grep -q $'^Last_Zettlix=1\r$' cfg/DIDIDER.INI || e2e_fail "the settings were not kept in cfg/"
echo "relative folders stayed where they were at start"
