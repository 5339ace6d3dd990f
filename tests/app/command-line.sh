#!/usr/bin/env bash
# The command line is answered without a display: --help and --version print and end the
# program, anything unknown is refused before a window could open.
#   $1: the pomelk executable   $2: the version it must print
set -euo pipefail
exe=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program with no display of any kind; "$code" is its exit status.
run() {
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$exe" "$@" >"$out" 2>"$err" ||
        code=$?
}

run --version
[[ $code == 0 && "$(cat "$out")" == "pomelk $version" ]] ||
    fail "--version: status $code, printed '$(cat "$out" "$err")'"

for help in --help -h; do
    run "$help"
    [[ $code == 0 ]] || fail "$help: status $code: $(cat "$err")"
    grep -q -- '-v, --version' "$out" || fail "$help does not list --version: $(cat "$out")"
    grep -q '使い方' "$out" || fail "$help is not in Japanese: $(cat "$out")"
    ! grep -q -- 'platform' "$out" || fail "$help lists Qt's own options: $(cat "$out")"
done

# Qt's own options are left to the application object.
run -platform offscreen --version
[[ $code == 0 && "$(cat "$out")" == "pomelk $version" ]] || fail "-platform: status $code"

run --no-such-option
[[ $code != 0 && $code != 124 ]] || fail "unknown option: status $code"
grep -q "no-such-option" "$err" || fail "unknown option: no error: $(cat "$err")"
[[ ! -s "$out" ]] || fail "unknown option printed: $(cat "$out")"

run stray-argument
[[ $code != 0 && $code != 124 ]] || fail "argument: status $code"
grep -q "stray-argument" "$err" || fail "argument: no error: $(cat "$err")"
echo "ok"
