# SPDX-License-Identifier: MIT
# Sourced by the tests that run the program under sway's headless back-end.
#   start_sway FOLDER CONFIG [OUTPUTS]  sway on CONFIG with OUTPUTS headless outputs (1); as root
#                                       it runs as nobody, in FOLDER, made for it. Sets `sway` (its
#                                       pid) and `socket` (its Wayland socket's full path). Tried
#                                       three times, then fails with its log.
#   swaymsg_json ARGS...                swaymsg's raw JSON answer, asked as sway's own user
start_sway() {
    local folder=$1 config=$2 outputs=${3:-1} try
    sway_folder=$folder
    mkdir -m 700 "$folder"
    chmod 755 "$(dirname "$folder")"
    sway_user=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody:nogroup "$folder"
        sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    for try in 1 2 3; do
        sway_try "$config" "$outputs" && return 0
        echo "sway, try $try: no socket; it said:" >&2
        sed 's/^/  /' "$folder.log" >&2
    done
    fail "sway did not start"
}

# sway says it is ready by making its socket; one that ends or makes none within a minute fails.
sway_try() {
    "${sway_user[@]}" env -i HOME="$sway_folder" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$sway_folder" \
        WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS="$2" WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$1" >"$sway_folder.log" 2>&1 &
    sway=$!
    socket=
    for _ in $(seq 600); do
        socket=$(find "$sway_folder" -maxdepth 1 -type s -name 'wayland-*' 2>/dev/null | head -1)
        [ -n "$socket" ] && return 0
        kill -0 "$sway" 2>/dev/null || break
        sleep 0.1
    done
    kill "$sway" 2>/dev/null
    wait "$sway" 2>/dev/null
    return 1
}

swaymsg_json() {
    local ipc
    ipc=$(find "$sway_folder" -maxdepth 1 -type s -name 'sway-ipc.*' | head -1)
    "${sway_user[@]}" env SWAYSOCK="$ipc" swaymsg -r "$@"
}
