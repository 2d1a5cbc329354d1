#!/usr/bin/env bash
# Takes resources/screenshot.png (the AppStream screenshot) of the built program on Xvfb, with
# a small sample notebook. Needs a built build/default, xdotool and ImageMagick's import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/lib.sh"
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_settings "AutoTip=0"
mkdir -p "$ZETTLIX_HOME"
cd "$ZETTLIX_HOME"
# Windows-1252 with CR LF, as the program stores notebooks.
printf '[Note01]\r\nHeader=Einkaufsliste\r\n[Note02]\r\nHeader=Telefonnummern\r\n' >Zettlix.inf
printf '[Note03]\r\nHeader=Geburtstage\r\n[Note04]\r\nHeader=Rezept: Apfelkuchen\r\n' >>Zettlix.inf
printf '[Note05]\r\nHeader=Ideen f\xfcr den Urlaub\r\n[Note07]\r\nHeader=B\xfcro: Besprechung\r\n' \
    >>Zettlix.inf
printf 'Einkaufsliste f\xfcr Samstag\r\n\r\n- 2 kg \xc4pfel\r\n- Butter, Zucker, Mehl\r\n' \
    >Zettlix.t01
printf -- '- 6 Eier\r\n- Kaffee\r\n- Brot vom B\xe4cker\r\n\r\nDrogerie:\r\n- Zahnpasta\r\n' \
    >>Zettlix.t01
printf -- '- Sp\xfclmittel\r\n' >>Zettlix.t01
for n in 02 03 04 05 07; do printf 'Text\r\n' >"Zettlix.t$n"; done
cd "$root"
build/default/bin/zettlix &
E2E_APP_PID=$!
win=$(e2e_wait_window "Zettlix Zettlix") || e2e_fail "the main window did not appear"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 1
import -window "$win" -strip "$root/resources/screenshot.png"
xdotool key F12
e2e_wait_exit "$E2E_APP_PID" || true
E2E_APP_PID=
echo "resources/screenshot.png written"
