# Shared steps of the real-window tests: an X server of our own with openbox on it, and the
# clock started from a folder of its own. Sourced by each test; $1 is the pomelk executable,
# $2 the folder where artifacts (screenshots) are kept.
set -euo pipefail

POMELK_EXE=$1
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
PIDS=()

# KEEP_WORK=1 keeps the scratch folder for a look afterwards.
cleanup() {
    # A window manager that a test stopped takes its end only once it goes on.
    [[ -z "${WM_PID:-}" ]] || signal_window_manager -CONT 2>/dev/null || true
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # Processes that are not this shell's children (a compositor's XWayland) are waited for
    # too: one that lingers would still answer on its display when the next test's server
    # takes the number.
    for pid in "${PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    if [[ -n "${DISK:-}" ]] && mountpoint -q "$DISK"; then
        umount "$DISK" || umount --lazy "$DISK"
    fi
    [[ -n "${KEEP_WORK:-}" ]] || rm -rf "$WORK"
}
trap cleanup EXIT

# Says what failed, with what the clock said and what the screen showed then, for a failure
# seen only on a loaded machine.
fail() {
    echo "FAIL: $*" >&2
    [[ ! -s "$WORK/pomelk.log" ]] || { echo "the clock's output:"; tail -n 20 "$WORK/pomelk.log"; } >&2
    [[ -z "${DISPLAY:-}" ]] ||
        import -window root "$ARTIFACTS/failed-$(basename "$0" .sh).png" 2>/dev/null || true
    exit 1
}

# The window manager of the tests: openbox unless POMELK_TEST_WM names another (metacity,
# xfwm4, fluxbox).
WM=${POMELK_TEST_WM:-openbox}

# Starts Xvfb on a free display and the window manager on it, and waits until it manages
# windows.
start_desktop() {
    # A window manager that could not connect to the server that had just said it was ready
    # was seen once (fluxbox, on CI, while other tests' servers came and went): it gets a new
    # server, twice at the most.
    local attempt
    for attempt in 1 2 3; do
        start_x_server
        start_window_manager && return 0
        echo "attempt $attempt: $WM did not start on $DISPLAY: $(cat "$WORK/wm.log")" \
            "(X server: $(cat "$WORK/x-server.log"))" >&2
        kill "$X_SERVER_PID" "$WM_PID" 2>/dev/null || true
    done
    fail "$WM did not start"
}

# The X server picks a free display itself and writes its number to fd 3. X_SCREEN_SIZE may
# give the screen's size in pixels (1280x1024 unless given). Xvfb has one monitor; X_MONITORS
# side by side (1 unless given), each of that size, are Xorg's with its dummy driver.
start_x_server() {
    : >"$WORK/display"
    if ((${X_MONITORS:-1} > 1)); then
        start_dummy_x_server
    else
        Xvfb -displayfd 3 -screen 0 "${X_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp \
            3>"$WORK/display" >"$WORK/x-server.log" 2>&1 &
    fi
    X_SERVER_PID=$!
    PIDS+=("$X_SERVER_PID")
    local display=""
    for _ in $(seq 100); do
        display=$(cat "$WORK/display")
        [[ -n "$display" ]] && break
        sleep 0.1
    done
    [[ -n "$display" ]] || fail "the X server did not start: $(cat "$WORK/x-server.log")"
    export DISPLAY=":$display"
    ((${X_MONITORS:-1} == 1)) || add_dummy_monitors
}

# Xorg with the dummy driver, whose RandR outputs DUMMY0 to DUMMY15 are monitors that xrandr
# switches on, as on a desk with several. With the test's own configuration Xorg takes no
# input devices (xdotool's pointer is the XTEST one); it shares the console's terminal rather
# than switching to one of its own, and stays in the test's session. Only root may name a
# configuration by its absolute path.
start_dummy_x_server() {
    cat >"$WORK/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 8192 4096
    EndSubSection
EndSection
CONF
    Xorg -config "$WORK/xorg.conf" -logfile "$WORK/xorg.log" -displayfd 3 -noreset -nolisten tcp \
        -sharevts -novtswitch -keeptty 3>"$WORK/display" >"$WORK/x-server.log" 2>&1 &
}

# Switches on X_MONITORS outputs of the dummy driver at X_SCREEN_SIZE: DUMMY0 the primary one
# at the left, each next one right of the one before.
add_dummy_monitors() {
    local width height mode i
    IFS=x read -r width height <<<"${X_SCREEN_SIZE:-1280x1024}"
    read -ra mode <<<"$(gtf "$width" "$height" 60 | sed -n 's/^ *Modeline "[^"]*" *//p')"
    xrandr --newmode monitor "${mode[@]}"
    for ((i = 0; i < X_MONITORS; i++)); do
        xrandr --addmode "DUMMY$i" monitor
        if ((i == 0)); then
            xrandr --output DUMMY0 --mode monitor --pos 0x0 --primary
        else
            xrandr --output "DUMMY$i" --mode monitor --right-of "DUMMY$((i - 1))"
        fi
    done
    [[ $(xrandr --listmonitors | sed -n 's/^Monitors: //p') == "$X_MONITORS" ]] ||
        fail "not $X_MONITORS monitors: $(xrandr --listmonitors)"
}

# Starts the window manager and waits until it manages windows; false when it ends or does
# not within ten seconds.
start_window_manager() {
    # Whatever the window manager keeps of its own goes into the test's folder.
    mkdir -p "$WORK/home"
    case $WM in
    openbox) openbox --sm-disable ;;
    metacity) metacity --sm-disable --no-composite ;;
    # xfwm4 reads its settings through xfconfd on the session bus, and ends at once without
    # one, as on a fresh machine where nothing else has started a bus.
    xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable ;;
    fluxbox) HOME="$WORK/home" fluxbox ;;
    *) fail "unknown window manager $WM" ;;
    esac >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    PIDS+=("$WM_PID")
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Stops the window manager, with whatever it started (xfwm4's session bus), as a busy one that
# answers late; and lets it go on.
window_manager_pids() {
    local pid=$1
    echo "$pid"
    for child in $(pgrep -P "$pid"); do window_manager_pids "$child"; done
}
signal_window_manager() {
    local pids
    mapfile -t pids < <(window_manager_pids "$WM_PID")
    kill "$1" "${pids[@]}"
}
stop_window_manager() {
    signal_window_manager -STOP
}
continue_window_manager() {
    signal_window_manager -CONT
}

# Milliseconds since the epoch, and a sleep until such a moment.
now_ms() {
    date +%s%3N
}
sleep_until_ms() {
    local left=$(($1 - $(now_ms)))
    ((left <= 0)) || sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
}

# Copies the clock and its sound into a fresh folder, so its settings and memo start anew.
install_clock() {
    APP_DIR="$WORK/app"
    mkdir -p "$APP_DIR"
    cp "$POMELK_EXE" "$APP_DIR/pomelk"
    cp "$(dirname "$POMELK_EXE")/AlarmSound.mp3" "$APP_DIR/" 2>/dev/null || true
    SETTINGS="$APP_DIR/pomelk_ユーザー設定.ini"
    MEMO="$APP_DIR/pomelk_ユーザーメモ.txt"
}

# A small disk of its own (a tmpfs) with the clock on it, as a portable copy on a stick that
# fills up: room for the program and a little more. Needs root; false without it.
mount_small_disk() {
    [[ $(id -u) == 0 ]] || return 1
    DISK="$WORK/disk"
    mkdir -p "$DISK"
    local size
    size=$(($(stat -c %s "$POMELK_EXE") / 1024 + 2048))
    mount -t tmpfs -o "size=${size}k,mode=0755" tmpfs "$DISK" || return 1
    APP_DIR="$DISK/app"
    mkdir -p "$APP_DIR"
    cp "$POMELK_EXE" "$APP_DIR/pomelk"
    SETTINGS="$APP_DIR/pomelk_ユーザー設定.ini"
    MEMO="$APP_DIR/pomelk_ユーザーメモ.txt"
}

# Fills the small disk to its last byte, and frees it again.
fill_disk() {
    dd if=/dev/zero of="$DISK/filler" bs=4k >/dev/null 2>&1 || true
    ! printf x >>"$DISK/probe" 2>/dev/null || fail "the disk is not full"
}
free_disk() {
    rm -f "$DISK/filler" "$DISK/probe"
}

# CLOCK_ENV may hold variables that the clock alone is started with (a time zone, say).
CLOCK_ENV=()

# Has the clock start with its wall clock standing still at `$1` (libfaketime), so that the game
# time at start-up is known exactly; its timers still run on the real monotonic clock.
clock_at_still_time() {
    local libfaketime
    libfaketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
    [[ -n "$libfaketime" ]] || fail "libfaketime is not installed"
    CLOCK_ENV=(LD_PRELOAD="$libfaketime" FAKETIME="$1" DONT_FAKE_MONOTONIC=1)
}

start_clock() {
    env "${CLOCK_ENV[@]}" QT_QPA_PLATFORM=xcb "$APP_DIR/pomelk" >>"$WORK/pomelk.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
    WIN=$(wait_for_window "the clock's window" --pid "$CLOCK_PID" --name '^Pomelk ver\.1\.10$')
    wait_until "the window is mapped" is_viewable "$WIN"
}

# The first visible window that `xdotool search` finds with the given criteria, waiting up to
# 30 seconds for one to appear.
wait_for_window() {
    local what=$1
    shift
    local found
    for _ in $(seq 300); do
        found=$(xdotool search --all --onlyvisible "$@" 2>/dev/null | head -n1)
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "timed out after 30 s waiting for $what"
}

# A box of the program's own: captioned with the application title.
wait_for_box() {
    wait_for_window "a box captioned Pomelk ($1)" --pid "$CLOCK_PID" --name '^Pomelk$'
}

# Answers the box that has the focus with its default button.
dismiss() {
    xdotool key --clearmodifiers Return
    wait_until "the box is dismissed" is_gone "$1"
}

# Whether the window stands above the clock's window and has the focus.
is_over_clock_with_focus() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g')
    local clock_at over_at
    clock_at=$(grep -nx "$(printf '0x%x' "$WIN")" <<<"$stacking" | cut -d: -f1)
    over_at=$(grep -nx "$(printf '0x%x' "$1")" <<<"$stacking" | cut -d: -f1)
    [[ -n "$clock_at" && -n "$over_at" && "$over_at" -gt "$clock_at" ]] &&
        xprop -root _NET_ACTIVE_WINDOW | grep -qi "$(printf '0x%x' "$1")\$"
}

is_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
}

# Settings whose enabled alarm is `$1` game minutes after the game time that the real clock
# gives now at the default start offset (a game day begins at 00:22:00 real time, every two
# hours, and a game minute lasts five seconds). `$2` is the sound switch, 0 or -1; `$3` the
# wall-clock time HH:MM:SS of a clock whose time stands still, now unless given.
write_alarm_ahead() {
    local now seconds minute
    now=${3:-$(date +%H:%M:%S)}
    IFS=: read -r h m s <<<"$now"
    seconds=$((10#$h * 3600 + 10#$m * 60 + 10#$s))
    minute=$(((((seconds - 1320) % 7200 + 7200) % 7200 / 5 + $1) % 1440))
    printf '\xef\xbb\xbf[System]\r\ni_cb_A1=%d\r\ni_cb_A2=%d\r\ni_cb_A3=%d\r\nbl_ch_Alarm=-1\r\nbl_ch_Sound=%d\r\n' \
        $((minute / 720)) $((minute % 720 / 60)) $((minute % 60)) "${2:-0}" >"$SETTINGS"
}

# The game time's label as shown on the screen, saved as an image.
grab_game_time() {
    read -r x y _ _ <<<"$(client_rect)"
    import -window root -crop "104x24+$((x + 4))+$((y + 3))" "$WORK/$1.png"
}

is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Runs a check again until it holds, for up to five seconds: the window manager works
# asynchronously.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out waiting until $what"
}

# The client area on the screen: "x y width height".
client_rect() {
    xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

client_rect_is() {
    [[ "$(client_rect)" == "$1" ]]
}

net_wm_state() {
    xprop -id "$1" _NET_WM_STATE
}

is_on_top() {
    net_wm_state "$1" | grep -q _NET_WM_STATE_ABOVE
}

is_not_on_top() {
    ! is_on_top "$1"
}

frame_extents() {
    xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= //p'
}

# Whether the clock asks for no decoration (compact mode) and the window manager has taken the
# frame away: handed the window back to the root window (Mutter, which leaves the frame's
# extents as they were) or set its extents to nothing.
is_frameless() {
    xprop -id "$WIN" _MOTIF_WM_HINTS | grep -q '= 0x2, 0x1, 0x0' &&
        { is_child_of_root || [[ "$(frame_extents)" == "0, 0, 0, 0" ]]; }
}

# Whether the clock asks for decoration and the window manager draws its frame around it.
is_framed() {
    ! xprop -id "$WIN" _MOTIF_WM_HINTS | grep -q '= 0x2, 0x1, 0x0' && ! is_child_of_root &&
        [[ -n "$(frame_extents)" && "$(frame_extents)" != "0, 0, 0, 0" ]]
}

is_child_of_root() {
    xwininfo -tree -id "$WIN" | grep -q 'Parent window id: .*(the root window)'
}

# The outer top-left corner of the clock's frame: "x y".
frame_top_left() {
    local x y left top
    read -r x y _ _ <<<"$(client_rect)"
    IFS=', ' read -r left _ top _ <<<"$(frame_extents)"
    echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}

wait_for_end() {
    wait_until "the clock has ended" bash -c "! kill -0 $CLOCK_PID 2>/dev/null"
}

# Asks the window manager to close the clock, as a taskbar's Close does.
close_clock() {
    wmctrl -i -c "$WIN"
    wait_for_end
}

setting() {
    sed -n "s/^$1=\\(-\\?[0-9]*\\)\\r\$/\\1/p" "$SETTINGS"
}

frame_top_left_is() {
    [[ "$(frame_top_left)" == "$1" ]]
}

# A left double-click at a point of the client area.
double_click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2" click --repeat 2 --delay 80 1
}

screenshot() {
    import -window root "$ARTIFACTS/$1.png"
}

# The memo and the boxes, as the tests of the memo drive and read them.

type_into_memo() {
    xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+End type "$1"
}

boxes_of_clock() {
    xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Pomelk$' 2>/dev/null || true
}

# Answers the clock's boxes one after another, as a user does, until none has come for half
# a second; the default button of a question keeps the window.
dismiss_boxes() {
    local box quiet=0
    for _ in $(seq 100); do
        kill -0 "$CLOCK_PID" 2>/dev/null || return 0
        box=$(boxes_of_clock | head -n1)
        if [[ -n "$box" ]]; then
            xdotool windowactivate --sync "$box" 2>/dev/null || true
            dismiss "$box"
            quiet=0
        else
            ((++quiet < 5)) || return 0
        fi
        sleep 0.1
    done
}

# Closes the clock as a taskbar's Close does, answering its boxes, until it ends: no more than
# a few closes, as no close may trap the user.
close_until_ended() {
    for _ in 1 2 3; do
        kill -0 "$CLOCK_PID" 2>/dev/null || break
        wmctrl -i -c "$WIN" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$CLOCK_PID" 2>/dev/null || break
            [[ -z "$(boxes_of_clock)" ]] || break
            sleep 0.1
        done
        dismiss_boxes
    done
    wait_for_end
}

# The memo's first line as the screen shows it, right of where the text cursor blinks.
grab_memo() {
    read -r x y _ _ <<<"$(client_rect)"
    import -window root -crop "150x20+$((x + 20))+$((y + 60))" "$WORK/$1.png"
}

memo_differs_from() {
    grab_memo memo-now
    [[ "$(compare -metric AE "$WORK/$1.png" "$WORK/memo-now.png" null: 2>&1)" != 0 ]]
}
