# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: each names its steps as it goes, so that a failure, or a
# timeout that stops the script from outside, shows where it was.
#   step WHAT      prints "step: WHAT" (with the time) and remembers it
#   fail WHY       prints "FAIL at step WHAT: WHY", then whatever the script's fail_details
#                  function prints (the program's stderr, say), and exits 1
FORCA_STEP="start"
# What the Python drivers print shows at once, even when a timeout stops them.
export PYTHONUNBUFFERED=1
step() {
    FORCA_STEP=$*
    echo "step [$(date +%T)]: $FORCA_STEP"
}

fail() {
    echo "FAIL at step \"$FORCA_STEP\": $*" >&2
    if declare -F fail_details >/dev/null; then fail_details >&2; fi
    exit 1
}
