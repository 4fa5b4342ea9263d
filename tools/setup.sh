# Sourced by ./play and ./check: installs whatever Debian package is still missing, unattended.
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

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}
