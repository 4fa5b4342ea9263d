#!/usr/bin/env bash
# The Debian package as a user gets it: made from the "package" preset in a build folder of its
# own, checked field by field and file by file, unpacked, and started once under a private Xvfb.
# Nothing is installed on this system. As root, the unpacked tree is laid over /usr in a private
# mount namespace, so the program finds its sounds and banner where the package puts them;
# otherwise it runs from the unpacked tree without them (it only complains on stderr).
# Usage: test-deb.sh SOURCE_DIR WORK_DIR    (WORK_DIR is emptied first and kept for inspection)
set -euo pipefail
source_dir=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e

fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs a step quietly into a log; shows the log's end if the step fails.
step() {
    local log=$work/$1.log
    shift
    "$@" >"$log" 2>&1 || { tail -40 "$log" >&2; fail "$* (log: $log)"; }
}

rm -rf "${work:?}"/*
cd "$source_dir"
step configure cmake --preset package -B "$work/build"
step build cmake --build "$work/build"
step cpack cpack --config "$work/build/CPackConfig.cmake" -G DEB -B "$work/out"

cache() { sed -n "s/^$1:[A-Z]*=//p" "$work/build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
banner=$(cache FORCA_BANNER)
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
app_id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$source_dir/packaging/forca.metainfo.xml")

debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $work/out: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "forca_${version}_${arch}.deb" ] || fail "package file is named $(basename "$deb")"

# --- Control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package=forca" "Version=$version" "Architecture=$arch" "Section=games"; do
    [ "$(field "${expected%%=*}")" = "${expected#*=}" ] ||
        fail "${expected%%=*} is '$(field "${expected%%=*}")', not '${expected#*=}'"
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends)
recommends=$(field Recommends)
# The libraries the program links (from dpkg-shlibdeps) and the platform plugins it cannot see.
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# The web engine serves only the banner, which the game can do without.
grep -qi webengine <<<"$depends" && fail "Depends names the web engine: $depends"
if [ "$banner" = ON ]; then
    grep -qi webengine <<<"$recommends" || fail "Recommends lacks the web engine: $recommends"
fi
# Package names in a Depends-like field, one a line.
names() { tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/[[:space:]]//g; /^$/d' | sort -u; }
# Every package named in Depends exists under that name (this system has them all: it built them).
for package in $(names "$depends"); do
    dpkg-query -W "$package" >/dev/null 2>&1 || fail "Depends names '$package', which is no package here"
done
# Nothing the program needs is merely recommended, nor anything the banner alone needs required.
both=$(comm -12 <(names "$depends") <(names "$recommends"))
[ -z "$both" ] || fail "in both Depends and Recommends: $both"

# --- Files ---
root=$work/root
dpkg-deb -x "$deb" "$root"
expected=(
    usr/bin/forca
    usr/share/applications/forca.desktop
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/icons/hicolor/128x128/apps/forca.png
    usr/share/icons/hicolor/scalable/apps/forca.svg
    usr/share/forca/sons/aplausos5.wav
    usr/share/forca/sons/certa.wav
    usr/share/forca/sons/erro.wav
    usr/share/forca/sons/vaia2.wav
    "usr/lib/$multiarch/forca/libforca_sound.so"
)
[ "$banner" = ON ] && expected+=("usr/lib/$multiarch/forca/libforca_banner.so")
actual=$(cd "$root" && find . ! -type d | sed 's:^\./::' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$actual") || true)"

# Each file is the project's own, unchanged.
same() { cmp -s "$source_dir/$1" "$root/$2" || fail "$2 is not $1"; }
for clip in aplausos5 certa erro vaia2; do same "assets/sons/$clip.wav" "usr/share/forca/sons/$clip.wav"; done
same assets/forca-icon.png usr/share/icons/hicolor/128x128/apps/forca.png
same assets/forca-icon.svg usr/share/icons/hicolor/scalable/apps/forca.svg
same packaging/forca.desktop usr/share/applications/forca.desktop
same packaging/forca.metainfo.xml "usr/share/metainfo/$app_id.metainfo.xml"
[ -x "$root/usr/bin/forca" ] || fail "usr/bin/forca is not executable"
file -b "$root/usr/bin/forca" | grep -q 'ELF.*, stripped' || fail "usr/bin/forca is not a stripped program"

# Each library a binary links, by the package holding it, is among the given package names.
links_within() {
    local binary=$1 allowed=$2 library owner
    for library in $(readelf -d "$root/$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        owner=$(dpkg-query --search "*/$library" 2>/dev/null | sed -n '1s/[:,].*//p')
        [ -n "$owner" ] || fail "$binary links $library, which no package holds"
        grep -qx "$owner" <<<"$allowed" || fail "$binary links $library from $owner, not a dependency"
    done
}
links_within usr/bin/forca "$(names "$depends")"
[ "$banner" = ON ] &&
    links_within "usr/lib/$multiarch/forca/libforca_banner.so" "$(names "$depends, $recommends")"

# The desktop entry, its icon and the metainfo agree with each other and with the program.
grep -qx 'Icon=forca' "$root/usr/share/applications/forca.desktop" || fail "the desktop entry's icon is not forca"
grep -qx 'StartupWMClass=forca' "$root/usr/share/applications/forca.desktop" ||
    fail "the desktop entry's window class is not forca"
grep -q '<launchable type="desktop-id">forca.desktop</launchable>' \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch forca.desktop"
step validate-tree appstreamcli validate-tree --no-net "$root"

# The program looks for its files where the package puts them. Qt string literals are UTF-16.
texts=$( { strings -a "$root/usr/bin/forca"; strings -a -e l "$root/usr/bin/forca"; } )
grep -qx /usr/share/forca/sons <<<"$texts" || fail "the program does not look for its sounds in /usr/share/forca/sons"
grep -qx "/usr/lib/$multiarch/forca/libforca_sound.so" <<<"$texts" ||
    fail "the program does not look for its sound module in /usr/lib/$multiarch/forca"
if [ "$banner" = ON ]; then
    grep -qx "/usr/lib/$multiarch/forca/libforca_banner.so" <<<"$texts" ||
        fail "the program does not look for its banner in /usr/lib/$multiarch/forca"
fi

# --- The program, started once ---
source "$e2e/xvfb.sh"
start_xvfb
# A home of its own, so the web engine's profile and any settings stay in the work folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
       XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"

# Qt opens QML modules by folder at run time: those of packages the .deb neither depends on nor
# recommends are hidden from the program, as on a system that has only what the .deb asks for.
qml=/usr/lib/$multiarch/qt6/qml
wanted_packages=$(names "$depends, $recommends")
hidden=()
while read -r qmldir; do
    owner=$(dpkg-query --search "$qmldir" 2>/dev/null | sed -n '1s/[:,].*//p')
    grep -qx "$owner" <<<"$wanted_packages" || hidden+=("$(dirname "$qmldir")")
done < <(find "$qml" -name qmldir 2>/dev/null | sort)
# Runs its arguments with the unpacked tree over /usr and those QML folders emptied, seen by them
# alone; each step execs the next, so the program keeps the process id this script started.
# (A folder inside one already emptied is gone: its mount fails, harmlessly.)
overlay=(unshare --mount sh -c '
    root=$1; shift
    mount -t overlay forca-deb -o "lowerdir=$root/usr:/usr" /usr || exit 1
    while [ "$1" != -- ]; do mount -t tmpfs forca-hidden "$1" 2>/dev/null; shift; done
    shift; exec "$@"' sh "$root" "${hidden[@]}" --)
installed=no
if [ "$(id -u)" = 0 ] && "${overlay[@]}" cmp -s /usr/bin/forca "$root/usr/bin/forca" 2>/dev/null; then
    installed=yes
    # The web engine refuses to run as root with its sandbox on; the program then skips the banner.
    QTWEBENGINE_DISABLE_SANDBOX=1 "${overlay[@]}" /usr/bin/forca 2>"$work/stderr" &
else
    echo "note: not root or no mount namespace; running the unpacked program without its files"
    "$root/usr/bin/forca" 2>"$work/stderr" &
fi
pid=$!
window=$(wait_for_window "Forca da Zubeca") || fail "no window titled 'Forca da Zubeca'"

if [ $installed = yes ] && [ "$banner" = ON ]; then
    # The banner starts the web engine's helper processes; it may also give the window a new id.
    for _ in $(seq 300); do
        pgrep -P "$pid" -f QtWebEngineProcess >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    pgrep -P "$pid" -f QtWebEngineProcess >/dev/null ||
        fail "the packaged banner module did not start the web engine: $(cat "$work/stderr")"
fi
# Close the window the program shows now, once its id has held for a second.
previous=$window
for _ in $(seq 100); do
    sleep 1
    window=$(wait_for_window "Forca da Zubeca") || fail "the window went away: $(cat "$work/stderr")"
    [ "$window" = "$previous" ] && break
    previous=$window
done

python3 "$e2e/close-window.py" "$window"
for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the program did not exit when its window was closed"; }
status=0
wait "$pid" || status=$?
[ $status = 0 ] || fail "the program exited with status $status: $(cat "$work/stderr")"

if [ $installed = yes ]; then
    # Its only complaints start with "forca:": a clip it could not open, a banner it could not load.
    grep '^forca:' "$work/stderr" && fail "the installed program complained (above)"
    grep '^forca.sound: som recusado' "$work/stderr" && fail "the installed program refused its own clips (above)"
fi
echo "$deb: fields, files and a start of the program (installed: $installed) are right"
