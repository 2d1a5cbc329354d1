# Printing a note as an unprivileged user on a desktop session: through a real print queue
# (a private cupsd whose default printer is a cups-pdf queue; each page is a job of its own,
# each job a PDF), then on a machine without any printer, where the pages go into one PDF file
# in the documents folder. Every page starts with the note's header, the date and the page.
source "$(dirname "$0")/lib.sh"
app=$1
notebook="Druck$$x$RANDOM" # the documents' names carry it, so only this test's PDFs are read
print_cleanup() {
    [ -n "${E2E_CUPS_PDF_DIR:-}" ] && rm -f "$E2E_CUPS_PDF_DIR"/*"$notebook"*
    e2e_cleanup
}
trap print_cleanup EXIT
e2e_start_xvfb
e2e_sandbox
e2e_start_session
if ! e2e_start_cups; then
    echo "SKIPPED: a print server with cups-pdf needs root and the cups and cups-pdf packages"
    exit 77
fi
e2e_sandbox_for_user
e2e_as_user test -x "$app" || {
    echo "SKIPPED: the unprivileged user cannot reach $app"
    exit 77
}
command -v pdftotext >/dev/null || e2e_fail "pdftotext is not installed"

# A note of 130 numbered lines: three pages.
{
    printf '[Zettlix]\r\nAutoTip=0\r\nLast_%s=1\r\n' "$notebook"
} >"$ZETTLIX_CONFIG/DIDIDER.INI"
printf '[Allgemein]\r\nInfo=Drucktest\r\n[Note01]\r\nHeader=Einkaufsliste\r\n' \
    >"$ZETTLIX_HOME/$notebook.inf"
for i in $(seq -w 1 130); do printf 'Zeile %s\r\n' "$i"; done >"$ZETTLIX_HOME/$notebook.t01"
chown -R "$E2E_UID:$E2E_UID" "$ZETTLIX_HOME" "$ZETTLIX_CONFIG"

start() {
    e2e_as_user "$app" "Datei=$notebook" &
    E2E_APP_PID=$!
    win=$(e2e_wait_window "Drucktest") || e2e_fail "the main window did not appear"
    e2e_wait_framed "$win" || e2e_fail "openbox did not frame the main window"
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    sleep 0.3
}

stop() {
    kill -TERM "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" || e2e_fail "Zettlix did not end after SIGTERM"
    E2E_APP_PID=
    [ "$E2E_STATUS" = 0 ] || e2e_fail "Zettlix ended with status $E2E_STATUS"
}

window_shown() {
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\": "
}

# The header line of page $1 with today's date (either side of midnight).
header_ok() {
    local text=$1 page=$2 day
    for day in "$today" "$(date +%d.%m.%Y)"; do
        grep -q "Einkaufsliste vom $day , Seite $page\$" <<<"$text" && return 0
    done
    return 1
}

# Checks the pages, one text per page in order: header first, then the note's lines in order,
# each once.
check_pages() {
    local what=$1 page=0 text lines
    shift
    [ $# -ge 2 ] || e2e_fail "$what: $# page(s), a note of 130 lines fills more"
    lines=
    for text in "$@"; do
        page=$((page + 1))
        header_ok "$(head -n 3 <<<"$text")" "$page" ||
            e2e_fail "$what: page $page does not start with its header: $(head -n 3 <<<"$text")"
        lines+=$(grep -o 'Zeile [0-9]*' <<<"$text")$'\n'
    done
    [ "$lines" = "$(for i in $(seq -w 1 130); do echo "Zeile $i"; done)"$'\n' ] ||
        e2e_fail "$what: the pages do not hold the note's lines once each, in order"
    echo "$what: $page pages, each with its header"
}

# Through the print queue: each page is a job, and cups-pdf makes a PDF of each.
today=$(date +%d.%m.%Y)
start
xdotool key ctrl+p
for _ in $(seq 300); do
    [ "$(timeout 5 lpstat -W completed -o 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.2
done
e2e_wait_print_jobs 60 || e2e_fail "the print jobs did not finish: $(lpstat -o)"
jobs=$(timeout 5 lpstat -W completed -o | wc -l)
pdfs=()
for _ in $(seq 100); do
    mapfile -t pdfs < <(ls -1 "$E2E_CUPS_PDF_DIR"/*"$notebook"* 2>/dev/null | sort -V)
    [ "${#pdfs[@]}" -ge "$jobs" ] && break
    sleep 0.2
done
[ "${#pdfs[@]}" = "$jobs" ] ||
    e2e_fail "$jobs print jobs, but ${#pdfs[@]} PDF files from cups-pdf"
texts=()
for pdf in "${pdfs[@]}"; do
    [ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || e2e_fail "$pdf is not one page"
    texts+=("$(pdftotext -layout "$pdf" - | sed 's/^ *//; s/ *$//')")
done
# cups-pdf names the files by job; in job order the pages are in order.
check_pages "through CUPS ($(timeout 5 lpstat -d))" "${texts[@]}"
# Nothing went to a file, so no message box tells of one.
window_shown "Notiz drucken" && e2e_fail "printing through the queue showed a message box"
stop

# Without any printer: the print server is gone, CUPS_SERVER points at nothing.
e2e_stop_cups
start
xdotool key ctrl+p
box=$(e2e_wait_window "Notiz drucken") || e2e_fail "no message box told where the pages went"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
mapfile -t pdfs < <(find "$HOME" -name '*.pdf')
[ "${#pdfs[@]}" = 1 ] || e2e_fail "without a printer ${#pdfs[@]} PDF files were written"
echo "without a printer: ${pdfs[0]#"$HOME"/}"
[ "$(stat -c %u "${pdfs[0]}")" = "$E2E_UID" ] || e2e_fail "the PDF does not belong to the user"
texts=()
pages=$(pdfinfo "${pdfs[0]}" | awk '/^Pages:/ {print $2}')
for page in $(seq "$pages"); do
    texts+=("$(pdftotext -layout -f "$page" -l "$page" "${pdfs[0]}" - |
               sed 's/^ *//; s/ *$//')")
done
check_pages "into a PDF file" "${texts[@]}"
# A second print goes into a file of its own; the first one stays as it was.
first_sum=$(md5sum <"${pdfs[0]}")
xdotool key ctrl+p
box=$(e2e_wait_window "Notiz drucken") || e2e_fail "the second print showed no message box"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
mapfile -t pdfs2 < <(find "$HOME" -name '*.pdf')
[ "${#pdfs2[@]}" = 2 ] || e2e_fail "two prints without a printer gave ${#pdfs2[@]} PDF files"
[ "$(md5sum <"${pdfs[0]}")" = "$first_sum" ] || e2e_fail "the second print rewrote the first PDF"
stop
