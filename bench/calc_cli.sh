#!/usr/bin/env bash
# Times the command-line calculator as a script calls it, one process per expression, beside
# bc and qalc when they are installed, and counts the shared libraries each one loads.
#   bench/calc_cli.sh [path/to/zettlix] [calls]
# Uses hyperfine when it is installed, otherwise a shell loop of `calls` runs (default 1000).
set -euo pipefail
zettlix=${1:-build/default/bin/zettlix}
calls=${2:-1000}
[ -x "$zettlix" ] || { echo "no executable $zettlix (build first)" >&2; exit 1; }
export LC_ALL=C

commands=("$zettlix --calc '2^10+\$FF'")
names=("zettlix --calc")
if command -v bc >/dev/null; then
    commands+=("echo '2^10+255' | bc -l"); names+=("bc -l")
fi
if command -v qalc >/dev/null; then
    commands+=("qalc -t '2^10+255'"); names+=("qalc -t")
fi

echo "== results"
for c in "${commands[@]}"; do printf '%-40s -> %s\n' "$c" "$(bash -c "$c")"; done

echo "== shared libraries loaded (LD_DEBUG=libs)"
libs() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c 'calling init:' || true; }
printf '%-16s %s\n' "zettlix --calc" "$(libs "$zettlix" --calc '2^10+$FF')"
command -v bc >/dev/null && printf '%-16s %s\n' "bc -l" "$(echo '2^10+255' | libs bc -l)"
command -v qalc >/dev/null && printf '%-16s %s\n' "qalc -t" "$(libs qalc -t '2^10+255')"
gui="$(dirname "$zettlix")/zettlix-gui"
[ -x "$gui" ] && printf '%-16s %s\n' "zettlix-gui" "$(libs "$gui" --calc '2^10+$FF')"

echo "== time per call"
if command -v hyperfine >/dev/null; then
    # Through a shell for all, since bc needs its pipe; hyperfine subtracts the shell's start.
    hyperfine --warmup 20 --runs "$calls" "${commands[@]}"
    # Without a shell, where no pipe is needed: the plain cost of one process.
    direct=("$zettlix --calc 2^10+\$FF")
    command -v qalc >/dev/null && direct+=("qalc -t 2^10+255")
    hyperfine -N --warmup 20 --runs "$calls" "${direct[@]}"
else
    for i in "${!commands[@]}"; do
        start=$(date +%s%N)
        for _ in $(seq "$calls"); do bash -c "${commands[$i]}" >/dev/null; done
        end=$(date +%s%N)
        awk -v n="${names[$i]}" -v t=$((end - start)) -v c="$calls" \
            'BEGIN { printf "%-16s %8.3f ms per call (%d calls, with a bash each)\n",
                     n, t / c / 1e6, c }'
    done
fi
