#!/usr/bin/env bash
# Runs a Windows program under Wine with the given Wine prefix, making the prefix first if it
# does not exist yet; the program's exit code is this script's. Without a program it only
# makes the prefix.
#   tools/windows/wine-run.sh PREFIX [PROGRAM.exe [ARGUMENT...]]
set -euo pipefail

export WINEPREFIX=$1
shift
# No prompts to install Wine's .NET and browser engine: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=${WINEDEBUG:--all}
# A machine without a sound card still plays: to a null device.
here=$(cd "$(dirname "$0")" && pwd)
export ALSA_CONFIG_PATH=$here/alsa-null.conf
wine=/usr/lib/wine/wine64

wineserver=/usr/lib/wine/wineserver

# CTest may start several programs at once; one of them readies the prefix, the others wait.
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX.lock"
flock 9
if [[ ! -e $WINEPREFIX/.ready ]]; then
    "$wine" wineboot --init >/dev/null 2>&1 </dev/null 9>&-
    "$wineserver" -w
    touch "$WINEPREFIX/.ready"
fi
# The first program of a Wine server starts the server and Windows' own background programs,
# which inherit its standard output and keep it open after it ends: CTest would wait for them
# until its timeout. So they are started here, with no output of theirs (nor the lock), and
# the server stays for a minute after the last program ends.
# A start that fails here is only a start that the program makes itself.
if "$wineserver" -p60 >/dev/null 2>&1 9>&-; then
    "$wine" wineboot >/dev/null 2>&1 </dev/null 9>&- || true
fi
exec 9>&-
[[ $# -eq 0 ]] || exec "$wine" "$@"
