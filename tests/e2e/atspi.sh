# SPDX-License-Identifier: MIT
# Sourced by tests that drive the program through AT-SPI: a session bus of its own, so nothing of
# the machine's desktop is reached or needed, and the accessibility bus with its registry, found
# by the program and the client through it. Appends what it starts to the caller's `pids`.
start_atspi() {
    local fifo address
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" 2>/dev/null &
    pids=("$!" "${pids[@]}")
    read -r -t 20 address <"$fifo" || { rm -f "$fifo"; echo "the session bus did not start" >&2; return 1; }
    rm -f "$fifo"
    export DBUS_SESSION_BUS_ADDRESS=$address
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 2>/dev/null &
    pids=("$!" "${pids[@]}")
    for _ in $(seq 100); do atspi_bus_up && return 0; sleep 0.1; done
    echo "the accessibility bus did not start" >&2
    return 1
}

atspi_bus_up() {
    timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# Ends, newest first, what start_atspi and the caller put in `pids`, and forgets them.
stop_pids() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
}
