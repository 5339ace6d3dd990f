#!/usr/bin/env bash
# The clock as a session and a terminal end it: one signal saves and ends it normally; a
# second one while the first is being handled ends it at once. The options a session manager
# restarts it with are Qt's and are taken.
#   $1: the pomelk executable
set -euo pipefail
exe=$1
work=$(mktemp -d)
pid=""
trap '[[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cp "$exe" "$work/pomelk"
settings="$work/pomelk_ユーザー設定.ini"

# Starts the clock with the arguments given and waits until its window exists: the tick's
# first refresh has run by then, so it is in its event loop.
start() {
    rm -f "$settings"
    QT_QPA_PLATFORM=offscreen "$work/pomelk" "$@" >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        grep -q . "/proc/$pid/comm" 2>/dev/null || fail "the clock ended at start: $(cat "$work/log")"
        [[ "$(ls "/proc/$pid/fd" | wc -l)" -gt 3 ]] && sleep 1 && return 0
        sleep 0.1
    done
    fail "the clock did not start"
}

# Waits for the clock to end, within ten seconds, and sets $status to its exit status.
wait_for_end() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the clock is still running"
    status=0
    wait "$pid" || status=$?
    pid=""
}

# Restarted by a session manager with Qt's own options; then one Ctrl+C: a normal end that
# stores the placement.
start -session 10d2a3f4e5-1 -name pomelk -title Pomelk -style Fusion -reverse
kill -0 "$pid" 2>/dev/null || fail "the session manager's options were refused: $(cat "$work/log")"
kill -INT "$pid"
wait_for_end
[[ $status == 0 ]] || fail "one Ctrl+C: status $status: $(cat "$work/log")"
grep -q '^Form1Left2=' "$settings" || fail "one Ctrl+C stored no placement"

# Two signals arrive together, before the event loop could handle the first: the process ends
# by the signal at once, without saving.
start
kill -STOP "$pid"
kill -INT "$pid"
kill -TERM "$pid"
kill -CONT "$pid"
wait_for_end
((status > 128)) || fail "a second signal did not end the clock at once: status $status"
[[ ! -f "$settings" ]] || fail "the clock saved although it was ended at once"
echo "ok"
