# Builds the Debian package from a build tree with cpack, checks its control fields and file
# list, runs lintian, installs it with apt-get, starts the installed program through its menu
# entry on Xvfb, ends it with F12, removes the package and checks that none of its files remain.
# Installing touches the machine itself, so this needs root or sudo without a password, and it
# leaves alone a machine that already has the package.
source "$(dirname "$0")/lib.sh"
build=$1
version=$2

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIP: installing a Debian package needs root or sudo without a password"
    exit 77
fi
installed_state() { dpkg-query -W -f='${db:Status-Status}' zettlix 2>/dev/null || true; }
case "$(installed_state)" in
"" | not-installed) ;;
*)
    echo "SKIP: the zettlix package is already on this machine ($(installed_state)); not touching it"
    exit 77
    ;;
esac
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get lintian file xdotool; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"
}

# Whatever happens, the package does not stay installed, and a program stuck in a dialog does
# not hold the test.
we_installed=
package_cleanup() {
    if [ -n "${E2E_APP_PID:-}" ]; then
        kill -TERM "$E2E_APP_PID" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$E2E_APP_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$E2E_APP_PID" 2>/dev/null || true
    fi
    if [ -n "$we_installed" ] && [ "$(installed_state)" != not-installed ] &&
        [ -n "$(installed_state)" ]; then
        apt_get purge zettlix >/dev/null 2>&1 || "${as_root[@]}" dpkg --purge zettlix || true
    fi
    e2e_cleanup
}
trap package_cleanup EXIT
e2e_sandbox
e2e_settings "AutoTip=0"

# The package, built from this build tree into a folder of our own.
out="$E2E_ROOT/package"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; e2e_fail "cpack -G DEB failed"; }
arch=$(dpkg --print-architecture)
deb="$out/zettlix_${version}_${arch}.deb"
[ -f "$deb" ] || { ls -l "$out" >&2; e2e_fail "cpack made no $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zettlix ] || e2e_fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$version" ] || e2e_fail "Version is \"$(field Version)\", not $version"
[ "$(field Architecture)" = "$arch" ] || e2e_fail "Architecture is \"$(field Architecture)\""
depends=$(field Depends)
echo "Depends: $depends"
# Worked out from the binaries: the C library and the Qt widgets at least, with versions.
for lib in libc6 libqt6widgets6 libsodium23; do
    grep -Eq "(^|, )$lib( \(>= [^)]+\))?(,|$| \|)" <<<"$depends" ||
        e2e_fail "Depends lacks $lib"
done

# The file list: owner root, nothing outside /usr, the program, its data and the desktop files.
dpkg-deb -c "$deb" >"$out/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$out/contents" ||
    e2e_fail "files not owned by root"
awk '{ print $NF }' "$out/contents" | sed 's#^\./#/#; s#/$##' | grep -v '^$' |
    grep -v '^/$' >"$out/paths"
if grep -v '^/usr\(/\|$\)' "$out/paths"; then e2e_fail "files outside /usr"; fi
grep -q '^-rwxr-xr-x .* \./usr/bin/zettlix$' "$out/contents" ||
    e2e_fail "/usr/bin/zettlix is missing or not 0755"
for path in \
    /usr/share/applications/zettlix.desktop \
    /usr/share/man/man1/zettlix.1.gz \
    /usr/share/icons/hicolor/48x48/apps/zettlix.png \
    /usr/share/icons/hicolor/256x256/apps/zettlix.png \
    /usr/share/icons/hicolor/scalable/apps/zettlix.svg \
    /usr/share/zettlix/Tips.Inf \
    /usr/share/zettlix/manual/Zettlix.html \
    /usr/share/zettlix/toolbar/Drucken.png \
    /usr/share/doc/zettlix/copyright \
    /usr/share/doc/zettlix/changelog.gz; do
    grep -qx "$path" "$out/paths" || e2e_fail "the package lacks $path"
done
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$out/paths") ||
    e2e_fail "the package has no AppStream metadata"
# Everything a user's notebooks and settings hold stays out of the package.
if grep -i '\.inf$\|\.t[0-9][0-9]$\|DIDIDER\|NetWatch' "$out/paths" | grep -v '/Tips\.Inf$'; then
    e2e_fail "the package carries notebook or settings files"
fi

# Stripped programs, a manual page that man reads, metadata that validates as installed.
dpkg-deb -x "$deb" "$out/root"
while IFS= read -r path; do
    info=$(file -b "$out/root$path")
    case $info in
    ELF*"not stripped"* | ELF*"with debug_info"*) e2e_fail "$path is not stripped: $info" ;;
    esac
done <"$out/paths"
appstreamcli validate --no-net "$out/root$metainfo" >"$out/appstream.log" 2>&1 ||
    { cat "$out/appstream.log" >&2; e2e_fail "the installed metadata does not validate"; }
desktop-file-validate "$out/root/usr/share/applications/zettlix.desktop" ||
    e2e_fail "the installed .desktop file is not valid"
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$out/root/usr/share/man/man1/zettlix.1.gz" \
    2>&1 >/dev/null)
[ -z "$warnings" ] || e2e_fail "man warns about the installed page: $warnings"

# lintian: no errors (its warnings are shown in the log).
lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 ||
    { cat "$out/lintian.log" >&2; e2e_fail "lintian reports errors"; }
cat "$out/lintian.log"

# Nothing of the package may be on the machine yet, or removing it would take that along.
: >"$out/existing-dirs"
while IFS= read -r path; do
    if [ -d "$path" ]; then
        echo "$path" >>"$out/existing-dirs"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "SKIP: $path is already on this machine; not overwriting it"
        exit 77
    fi
done <"$out/paths"

we_installed=1
apt_get install --no-install-recommends "$deb" >"$out/install.log" 2>&1 ||
    { cat "$out/install.log" >&2; e2e_fail "apt-get install failed"; }
[ "$(installed_state)" = installed ] || e2e_fail "dpkg does not list zettlix as installed"

# A marker tip shows that the installed program found the installed resource folder.
printf '[Tips]\r\nTip0001=Tip aus dem Paket\r\n' |
    "${as_root[@]}" tee /usr/share/zettlix/Tips.Inf >/dev/null

# Started the way the menu starts it: the desktop entry's command on a plain PATH.
e2e_start_xvfb
command_line=$(sed -n 's/^Exec=//p' /usr/share/applications/zettlix.desktop | sed 's/ *%[fFuU]//g')
[ -n "$command_line" ] || e2e_fail "the installed .desktop file has no Exec line"
# shellcheck disable=SC2086 # the Exec line is a command with its arguments
PATH=/usr/bin:/bin $command_line &
E2E_APP_PID=$!
win=$(e2e_wait_window "Zettlix Zettlix") ||
    e2e_fail "the installed program's main window did not appear"
echo "main window $win of the installed program is shown"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
xdotool key F12
e2e_wait_exit "$E2E_APP_PID" || e2e_fail "the installed program did not end after F12"
E2E_APP_PID=
[ "$E2E_STATUS" = 0 ] || e2e_fail "the installed program ended with status $E2E_STATUS"
grep -q 'Tip aus dem Paket' "$ZETTLIX_HOME/Tips.Inf" 2>/dev/null ||
    e2e_fail "the installed program did not take its default tips from /usr/share/zettlix"
[ -f "$ZETTLIX_HOME/Zettlix.inf" ] || e2e_fail "the installed program saved no notebook"

apt_get remove zettlix >"$out/remove.log" 2>&1 ||
    { cat "$out/remove.log" >&2; e2e_fail "apt-get remove failed"; }
case "$(installed_state)" in
"" | not-installed) ;;
*) e2e_fail "after apt-get remove dpkg still lists zettlix as $(installed_state)" ;;
esac
left=0
while IFS= read -r path; do
    if [ -d "$path" ] && ! grep -qx "$path" "$out/existing-dirs"; then
        echo "left behind: $path/" >&2
        left=1
    elif [ ! -d "$path" ] && { [ -e "$path" ] || [ -L "$path" ]; }; then
        echo "left behind: $path" >&2
        left=1
    fi
done <"$out/paths"
[ "$left" = 0 ] || e2e_fail "apt-get remove left files of the package behind"
# The user's own files are not the package's.
[ -f "$ZETTLIX_HOME/Zettlix.inf" ] || e2e_fail "removing the package took the notebook along"
echo "package built, checked, installed, started, ended with F12 and removed without a trace"
