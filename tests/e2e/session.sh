# SPDX-License-Identifier: MIT
# Sourced by whatever starts the program outside ctest (whose test environment does the same): a
# session of its own, whatever the caller's session is or lacks.
# private_session [USER]   a fresh runtime folder (0700, owned by USER if given, for a program
#                          run as that user), no session bus and no sound server, and none
#                          started on demand; the folder goes on exit.
private_session() {
    FORCA_RUNTIME_DIR=$(mktemp -d)
    [ -n "${1:-}" ] && chown "$1:" "$FORCA_RUNTIME_DIR"
    chmod 700 "$FORCA_RUNTIME_DIR"
    export XDG_RUNTIME_DIR=$FORCA_RUNTIME_DIR
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    export PULSE_CLIENTCONFIG
    PULSE_CLIENTCONFIG=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/pulse-client.conf
    trap 'rm -rf "$FORCA_RUNTIME_DIR"' EXIT
}
