# SPDX-License-Identifier: MIT
# Sourced by ./play and ./check: installs whatever Debian package is still missing, unattended.
# Run those as your own user; only the installation asks for sudo.
#   forca_setup play       what building and playing need (tools/packages-play.txt)
#   forca_setup check      that and what the tests add (tools/packages-check.txt)
# How long the set-up waits for a package lock another program holds.
forca_lock_seconds=600

forca_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

forca_setup() {
    local root missing=() lists=(play)
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    [ "${1:-play}" = check ] && lists+=(check)
    # A line "a | b" is met by any of them; when none is installed, the first is.
    local line alternative alternatives met
    while read -r line; do
        met=
        read -ra alternatives <<<"${line//|/ }"
        for alternative in "${alternatives[@]}"; do
            forca_installed "$alternative" && met=1
        done
        [ -n "$met" ] || missing+=("${alternatives[0]}")
    done < <(for list in "${lists[@]}"; do grep -vE '^\s*(#|$)' "$root/tools/packages-$list.txt"; done)
    [ ${#missing[@]} -eq 0 ] && return 0

    # Only this step needs root: as your own user it goes through sudo.
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "Missing Debian packages; install them as root: apt-get install ${missing[*]}" >&2
            return 1
        }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Another apt (a desktop's update service, another terminal) may hold the package lock: wait
    # for it, saying so, rather than fail. apt-get install waits by itself and says it is waiting;
    # its update does not wait for the lists' lock, so it is tried again here as long.
    local wait=(-o "DPkg::Lock::Timeout=$forca_lock_seconds") waited=0 output
    until output=$("${sudo[@]}" apt-get update -q "${wait[@]}" 2>&1); do
        if ! grep -q 'Could not get lock' <<<"$output" || [ "$waited" -ge "$forca_lock_seconds" ]; then
            echo "$output" >&2
            return 1
        fi
        [ "$waited" -gt 0 ] || echo "Waiting for another program's package lock ..."
        sleep 5
        waited=$((waited + 5))
    done
    echo "$output" | tail -n 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${wait[@]}" "${missing[@]}"
}
