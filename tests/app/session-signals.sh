#!/usr/bin/env bash
# The clock as a session and a terminal end it: the signals that come together save and end
# it normally; a second Ctrl+C while the first is being handled ends it at once. The options
# a session manager restarts it with are Qt's and are taken.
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

# Signals that arrive together, before the event loop could handle the first (at a shutdown,
# and at a logout under systemd-logind, SIGTERM and at once SIGHUP): all are taken, and the
# clock saves and ends normally.
for signals in TERM,HUP HUP,TERM INT,TERM TERM,HUP,INT; do
    start
    kill -STOP "$pid"
    for signal in ${signals//,/ }; do kill -"$signal" "$pid"; done
    kill -CONT "$pid"
    wait_for_end
    [[ $status == 0 ]] || fail "SIG$signals together: status $status: $(cat "$work/log")"
    grep -q '^Form1Left2=' "$settings" || fail "SIG$signals together stored no placement"
done

# A second Ctrl+C while the first is being handled ends the clock at once. This script holds
# the settings file, so the end waits for it; the first is being handled once the clock
# lets Ctrl+C through again (SigBlk, in hexadecimal, no longer has SIGINT's bit, 2). The
# clock is stopped while the second comes, so that its end cannot come first.
start
exec 9>"$settings"
flock --exclusive 9
kill -INT "$pid"
lets_ctrl_c_through() {
    local blocked
    blocked=$(sed -n 's/^SigBlk:\s*//p' "/proc/$pid/status" 2>/dev/null)
    [[ -n $blocked ]] && (((16#$blocked & 2) == 0))
}
for _ in $(seq 100); do lets_ctrl_c_through && break; sleep 0.01; done
kill -STOP "$pid"
lets_ctrl_c_through || fail "the first Ctrl+C was not being handled: $(cat "$work/log")"
kill -INT "$pid"
kill -CONT "$pid"
wait_for_end
exec 9>&-
((status == 128 + 2)) || fail "a second Ctrl+C did not end the clock at once: status $status"
echo "ok"
