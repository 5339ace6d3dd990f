#!/usr/bin/env bash
# The packaged clock, installed and started as a normal user under a desktop, opens, closes
# without an error and keeps its two files in that user's data folder, never in the program's.
#   $1: the .deb   $2: the folder for screenshots
#   $3: "scratch" (default) unpacks the package into a scratch root; "apt" installs it for
#       real with apt-get, runs it as a new user pomelk-tester, and removes both afterwards.
#       It changes the system, so it runs only as root with POMELK_TEST_APT=1 and no pomelk
#       installed; otherwise it is skipped (status 77).
# As root, the scratch copy runs as the user nobody.
if [[ ${3:-} == apt ]] && [[ $(id -u) != 0 || ${POMELK_TEST_APT:-} != 1 ||
    "$(dpkg-query -W -f='${Status}' pomelk 2>/dev/null)" == *installed* ]]; then
    echo "skipped: installing with apt needs root, POMELK_TEST_APT=1 and no pomelk installed"
    exit 77
fi
source "$(dirname "$0")/../x11/lib.sh"
deb=$(realpath "$1")
mode=${3:-scratch}
chmod 755 "$WORK"

as_user=()
if [[ $mode == apt ]]; then
    apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300)
    # A process of the user's that is still running would keep userdel from removing it.
    remove_tester() {
        pkill -KILL -u pomelk-tester 2>/dev/null || true
        userdel --remove pomelk-tester 2>/dev/null || true
    }
    undo() {
        remove_tester
        "${apt[@]}" purge pomelk >/dev/null 2>&1 || true
    }
    # Set before anything is changed, so that every way out leaves the system as it was.
    trap 'cleanup; undo' EXIT
    "${apt[@]}" install "$deb" >"$WORK/apt.log" 2>&1 ||
        fail "apt-get install: $(tail -5 "$WORK/apt.log")"
    # A user left by a run that was cut short goes first.
    id pomelk-tester >/dev/null 2>&1 && remove_tester
    useradd --create-home pomelk-tester
    as_user=(setpriv --reuid=pomelk-tester --regid=pomelk-tester --init-groups)
    program=/usr/bin/pomelk
    [[ "$(command -v pomelk)" == "$program" ]] || fail "pomelk is not on the PATH"
    "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY pomelk --version | grep -q '^pomelk ' ||
        fail "pomelk --version"
    program_folder=/usr/lib/pomelk
    user_home=/home/pomelk-tester
else
    dpkg-deb --extract "$deb" "$WORK/root"
    program=$WORK/root/usr/bin/pomelk
    program_folder=$WORK/root/usr/lib/pomelk
    user_home=$WORK/home
    mkdir -p "$user_home"
    if [[ $(id -u) == 0 ]]; then
        chown nobody:nogroup "$user_home"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
        chmod a-w "$program_folder" # as a system folder is for the user
        trap 'chmod u+w "$program_folder"; cleanup' EXIT
    fi
fi
data=$user_home/.local/share/pomelk

# Starts the installed clock as the user with the home folder, waits for its window, and
# gives its process in CLOCK_PID.
start_installed() {
    local home=$1
    shift
    "$@" env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=xcb "$program" \
        >>"$WORK/pomelk.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
    WIN=$(wait_for_window "the clock's window" --pid "$CLOCK_PID" --name '^Pomelk ver\.1\.10$')
    wait_until "the window is mapped" is_viewable "$WIN"
}

close_installed() {
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
    wait_until "the clock has ended" bash -c "! kill -0 $CLOCK_PID 2>/dev/null"
    wait "$CLOCK_PID" || fail "the clock ended with status $?: $(cat "$WORK/pomelk.log")"
}

# The installed program's folder holds what the package put there and nothing else.
program_folder_untouched() {
    [[ "$(ls -A "$program_folder")" == $'AlarmSound.mp3\ninstalled-copy\npomelk' ]] ||
        fail "files in the program's folder: $(ls -A "$program_folder")"
}

start_desktop
start_installed "$user_home" "${as_user[@]}"

# The memo's context menu, kept as a screenshot.
xdotool mousemove --window "$WIN" 150 200 click 3
sleep 0.5
screenshot installed-memo-menu
xdotool key Escape
close_installed

[[ -f "$data/pomelk_ユーザー設定.ini" ]] ||
    fail "no settings file in $data: $(ls -la "$data" 2>&1)"
[[ -f "$data/pomelk_ユーザーメモ.txt" ]] || fail "no memo file in $data"
[[ "$(stat -c %U "$data")" == "$(stat -c %U "$user_home")" ]] || fail "the data folder's owner"
program_folder_untouched

# Root may write the program's folder, yet an installed copy keeps root's files in root's
# data folder too.
if [[ $(id -u) == 0 ]]; then
    root_home=$WORK/root-home
    mkdir -p "$root_home"
    start_installed "$root_home"
    close_installed
    [[ -f "$root_home/.local/share/pomelk/pomelk_ユーザーメモ.txt" ]] ||
        fail "root's memo is not in root's data folder: $(ls -laR "$root_home" 2>&1)"
    program_folder_untouched
fi
! grep -q '^pomelk:' "$WORK/pomelk.log" || fail "failures logged: $(cat "$WORK/pomelk.log")"
echo "ok ($mode)"
