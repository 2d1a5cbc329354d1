# Renders a manual page the way man and lintian do and fails on any warning; the page must
# also give whatis a "name \- description" line.
set -eu
page=$1
out=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$out" ] || { echo "man warns about $page:" >&2; echo "$out" >&2; exit 1; }
out=$(groff -ww -z -man "$page" 2>&1)
[ -z "$out" ] || { echo "groff warns about $page:" >&2; echo "$out" >&2; exit 1; }
lexgrog "$page" >/dev/null || { echo "$page has no whatis line" >&2; exit 1; }
echo "$page renders without warnings"
