#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as Debian's build machines do: in a fresh Debian 12 chroot holding
# only build-essential and the Build-Depends of debian/control, from the archive this machine's
# apt uses, as an ordinary user with no home, no runtime folder and no session bus, with the
# quick tests. Proves the Build-Depends complete.
#   tools/clean-build.sh [WORK_DIR]     default build/clean; the .deb and build.log land there
# Needs mmdebstrap; runs as root or, through user namespaces, as your own user. Downloaded
# packages are kept in WORK_DIR/cache for the next run; the chroot itself is thrown away.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/clean}
mkdir -p "$work/cache"
work=$(cd "$work" && pwd)
command -v mmdebstrap >/dev/null || { echo "needs mmdebstrap (apt-get install mmdebstrap)" >&2; exit 1; }

# This machine's Debian 12 sources, and nothing else it may have added.
mirrors=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qE '^[^#]*\bbookworm\b' "$f" && mirrors+=("$f")
done
[ ${#mirrors[@]} -gt 0 ] || mirrors=(http://deb.debian.org/debian)

src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT
rsync -a --exclude=/.git --exclude=/build/ "$root/" "$src/forca/"
rm -f "$work"/forca_*.deb "$work"/forca-dbgsym_*.deb

build='cd /build/forca && dpkg-buildpackage -b -us -uc'
start=$SECONDS
mmdebstrap --mode=auto --variant=buildd \
    --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\"" \
    --setup-hook="sync-in $work/cache /var/cache/apt/archives" \
    --customize-hook='mkdir "$1/build"' \
    --customize-hook="copy-in $src/forca /build" \
    --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q /build/forca' \
    --customize-hook="sync-out /var/cache/apt/archives $work/cache" \
    --customize-hook='chroot "$1" chown -R nobody:nogroup /build' \
    --customize-hook="chroot \"\$1\" setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/bin:/bin HOME=/nonexistent LC_ALL=C.UTF-8 \
        DEB_BUILD_OPTIONS=parallel=$(nproc) sh -c '$build' >$work/build.log 2>&1 \
        || { tail -50 $work/build.log; exit 1; }" \
    --customize-hook="cp \"\$1\"/build/forca_*.deb $work/" \
    bookworm /dev/null "${mirrors[@]}"
echo "clean build passed in $((SECONDS - start)) s; log in $work/build.log" >&2
ls "$work"/forca_*.deb
