# SPDX-License-Identifier: MIT
# Sourced first by the end-to-end scripts that start the program on an X server of their own:
# strict mode; the program under test ($program, the script's first argument) and these scripts'
# folder ($here); the steps, the X server and the accessibility bus; a scratch folder ($work).
# On exit, what the script started (in `pids`, newest first) and the X server are ended and the
# folder removed. A failure shows the X server's state and what the program said on standard
# error, which the script sends to $work/game.log.
set -euo pipefail
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"
source "$here/atspi.sh"
work=$(mktemp -d)
pids=()
fail_details() {
    xvfb_state
    echo "--- the program's standard error:"
    cat "$work/game.log" 2>/dev/null || true
}
close_e2e() {
    stop_pids
    stop_xvfb
    rm -rf "$work"
}
trap close_e2e EXIT
