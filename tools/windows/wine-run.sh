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
wine=/usr/lib/wine/wine64

# CTest may start several programs at once; one of them makes the prefix, the others wait.
if [[ ! -e $WINEPREFIX/.ready ]]; then
    mkdir -p "$WINEPREFIX"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [[ ! -e $WINEPREFIX/.ready ]]; then
        "$wine" wineboot --init >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.ready"
    fi
    exec 9>&-
fi
[[ $# -eq 0 ]] || exec "$wine" "$@"
