# SPDX-License-Identifier: MIT
# Sourced by ./play and ./check: installs whatever Debian package is still missing, unattended.
# Run those as your own user; only the installation asks for sudo.
#   forca_setup play       what building and playing need (tools/packages-play.txt)
#   forca_setup check      that and what the tests add (tools/packages-check.txt)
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
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}
