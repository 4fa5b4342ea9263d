#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test where its tools are installed; elsewhere reports it skipped (77) and names them.
#   needs-tools.sh PROGRAM... -- COMMAND [ARGUMENT...]
missing=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    command -v "$1" >/dev/null 2>&1 || missing="$missing $1"
    shift
done
[ $# -gt 0 ] && shift
if [ -n "$missing" ]; then
    echo "SKIP: not installed:$missing"
    exit 77
fi
exec "$@"
