#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: made by tools/make-deb.sh in a folder of its own (kept,
# so the next run only rebuilds what changed), passed through lintian where it is installed,
# checked field by field and file by file, unpacked, asked for --help, and started once under a
# private Xvfb. Nothing is installed on this system. As root, the unpacked tree is laid over /usr
# in a private mount namespace, so the program finds its sounds and modules where the package
# puts them; otherwise it runs from the unpacked tree without them (it only complains on stderr).
# Usage: test-deb.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e

source "$e2e/steps.sh"
# Runs a step quietly into a log; shows the log's end if the step fails.
logged() {
    local log=$work/$1.log
    step "$1"
    shift
    "$@" >"$log" 2>&1 || { tail -40 "$log" >&2; fail "$* (log: $log)"; }
}

# The package is built as players get it, with warnings as errors; beside other tests, it takes
# what they leave of the processors.
FORCA_CMAKE_OPTIONS="-DFORCA_WERROR=ON ${FORCA_CMAKE_OPTIONS:-}" \
    logged make-deb nice -n 10 "$source_dir/tools/make-deb.sh" "$work"
deb=$(tail -1 "$work/make-deb.log")
build=$work/forca/build/deb
[ -f "$deb" ] || fail "tools/make-deb.sh made no package: $deb"

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
app_id=$(cache FORCA_APP_ID)
site=$(cache FORCA_SITE_URL)
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
[ "$(basename "$deb")" = "forca_${version}_${arch}.deb" ] ||
    fail "package file is named $(basename "$deb"), not after the project's version $version"

# --- lintian, as strict as it goes ---
step "lintian"
status=0
# (As root it also says that root should not run it, on stderr.)
lintian -EIL +pedantic --fail-on error,warning "$deb" >"$work/lintian.log" || status=$?
echo "lintian -EIL +pedantic: $(grep -c '^[A-Z]: ' "$work/lintian.log") tag(s)"
cat "$work/lintian.log"
[ $status = 0 ] || fail "lintian reports errors or warnings (above)"

# --- Control fields ---
step "the control fields"
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package=forca" "Version=$version" "Architecture=$arch" "Section=games" \
    "Homepage=$site"; do
    [ "$(field "${expected%%=*}")" = "${expected#*=}" ] ||
        fail "${expected%%=*} is '$(field "${expected%%=*}")', not '${expected#*=}'"
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends)
recommends=$(field Recommends)
# The libraries the program links (from dpkg-shlibdeps) and the platform plugins it cannot see.
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 qt6-qpa-plugins; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# The web engine serves only the banner, which the game can do without.
grep -qi webengine <<<"$depends" && fail "Depends names the web engine: $depends"
modules=$(cd "$build/modules" 2>/dev/null && ls -- *.so 2>/dev/null || true)
if grep -qx libforca_banner.so <<<"$modules"; then
    grep -qi libqt6webenginequick <<<"$recommends" ||
        fail "Recommends lacks the web engine's library: $recommends"
fi
# A native window on Wayland, and Qt's own texts in Portuguese.
for package in qt6-wayland qt6-translations-l10n; do
    grep -qE "(^|, )$package( |,|$)" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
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
step "the files"
root=$work/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
expected=(
    usr/games/forca
    usr/share/man/man6/forca.6.gz
    usr/share/doc/forca/copyright
    usr/share/doc/forca/changelog.gz
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/128x128/apps/$app_id.png"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
)
clips=$(cd "$source_dir/assets/sons" && ls -- *.wav)
for clip in $clips; do expected+=("usr/share/forca/sons/$clip"); done
# Every module the build made, and nothing else, in the folder the program reads.
for module in $modules; do expected+=("usr/lib/$multiarch/forca/$module"); done
actual=$(cd "$root" && find . ! -type d | sed 's:^\./::' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$actual") || true)"

# Each file is the project's own, unchanged.
same() { cmp -s "$1" "$root/$2" || fail "$2 is not $1"; }
for clip in $clips; do same "$source_dir/assets/sons/$clip" "usr/share/forca/sons/$clip"; done
same "$source_dir/assets/forca-icon.png" "usr/share/icons/hicolor/128x128/apps/$app_id.png"
same "$source_dir/assets/forca-icon.svg" "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
same "$build/packaging/$app_id.desktop" "usr/share/applications/$app_id.desktop"
same "$build/packaging/$app_id.metainfo.xml" "usr/share/metainfo/$app_id.metainfo.xml"
same "$source_dir/debian/copyright" usr/share/doc/forca/copyright
[ -x "$root/usr/games/forca" ] || fail "usr/games/forca is not executable"
file -b "$root/usr/games/forca" | grep -q 'ELF.*, stripped' || fail "usr/games/forca is not a stripped program"

# Each library a binary links, by the package holding it, is among the given package names.
links_within() {
    local binary=$1 allowed=$2 library owner
    for library in $(readelf -d "$root/$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        # This architecture's copy: another's (libc6-i386's /lib32/libm.so.6) may be listed first.
        owner=$(dpkg-query --search "*/$multiarch/$library" 2>/dev/null | sed -n '1s/[:,].*//p')
        [ -n "$owner" ] || fail "$binary links $library, which no package holds"
        grep -qx "$owner" <<<"$allowed" || fail "$binary links $library from $owner, not a dependency"
    done
}
links_within usr/games/forca "$(names "$depends")"
for module in $modules; do
    links_within "usr/lib/$multiarch/forca/$module" "$(names "$depends, $recommends")"
done

# The desktop entry, its icon, the metainfo and the program share one id.
desktop=$root/usr/share/applications/$app_id.desktop
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"
grep -qx 'Exec=forca' "$desktop" || fail "the desktop entry does not start forca"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch $app_id.desktop"
logged validate-tree appstreamcli validate-tree --no-net "$root"

# The program looks for its files where the package puts them, and names itself by the id.
# Qt string literals are UTF-16.
texts=$( { strings -a "$root/usr/games/forca"; strings -a -e l "$root/usr/games/forca"; } )
for text in /usr/share/forca/sons "/usr/lib/$multiarch/forca/" "$app_id"; do
    grep -qF -- "$text" <<<"$texts" || fail "the program does not hold $text"
done

# --- It answers on the command line, display or not ---
step "the command line"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/forca" --help) || fail "forca --help failed"
grep -q '^Uso: forca' <<<"$help" || fail "forca --help says: $help"
[ "$(env -u DISPLAY "$root/usr/games/forca" --version)" = "forca $version" ] ||
    fail "forca --version does not say forca $version"

# --- The program, started once ---
step "the program, started once"
source "$e2e/xvfb.sh"
source "$e2e/origin.sh"
start_xvfb
answering_origin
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
if [ "$(id -u)" = 0 ] && "${overlay[@]}" cmp -s /usr/games/forca "$root/usr/games/forca" 2>/dev/null; then
    installed=yes
    # The web engine refuses to run as root with its sandbox on; the program then skips the banner.
    QTWEBENGINE_DISABLE_SANDBOX=1 "${overlay[@]}" /usr/games/forca 2>"$work/stderr" &
else
    echo "note: not root or no mount namespace; running the unpacked program without its files"
    "$root/usr/games/forca" 2>"$work/stderr" &
fi
pid=$!
window=$(wait_for_window "Forca da Zubeca") || fail "no window titled 'Forca da Zubeca'"

if [ $installed = yes ] && grep -qx libforca_banner.so <<<"$modules"; then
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
kill "$origin_pid" 2>/dev/null
[ $status = 0 ] || fail "the program exited with status $status: $(cat "$work/stderr")"

if [ $installed = yes ]; then
    # Its own complaints start with its categories: a clip it could not open, a banner it could not
    # load.
    # A machine without a sound server gets the one line that says so; nothing else.
    no_audio_output='^forca.sound: sem saída de áudio'
    grep -E '^forca[.:]' "$work/stderr" | grep -v "$no_audio_output" && fail "the installed program complained (above)"
fi
echo "$deb: fields, files and a start of the program (installed: $installed) are right"
