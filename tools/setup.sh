# SPDX-License-Identifier: MIT
# Sourced by ./play and ./check: installs whatever Debian package is still missing, unattended.
# Run those as your own user; only the installation asks for sudo.
forca_setup() {
    local root list missing=()
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    list=$(grep -vE '^\s*(#|$)' "$root/tools/debian-packages.txt")
    for pkg in $list; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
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
