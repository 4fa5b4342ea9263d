# SPDX-License-Identifier: MIT
# Sourced by the tests that need the game's web engine running without the banner's real origin:
# the game starts its engine only once that origin, or the proxy named for it, answers a
# connection. A local listener named as the https proxy takes connections and answers nothing,
# so the engine starts and the page never comes.
#   answering_origin   starts it (for at most ten minutes), exports https_proxy, sets origin_pid
answering_origin() {
    local port_file
    port_file=$(mktemp)
    timeout 600 python3 -c '
import socket, sys
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(64)
with open(sys.argv[1], "w") as port:
    port.write(str(listener.getsockname()[1]))
while True:
    listener.accept()[0].close()' "$port_file" </dev/null >/dev/null 2>&1 &
    origin_pid=$!
    for _ in $(seq 100); do
        [ -s "$port_file" ] && break
        sleep 0.05
    done
    [ -s "$port_file" ] || { rm -f "$port_file"; fail "no local stand-in for the banner's origin"; }
    export https_proxy="http://127.0.0.1:$(cat "$port_file")"
    rm -f "$port_file"
}
