# SPDX-License-Identifier: MIT
"""Orca, with its debug log written line by line instead of in blocks, so that a test can wait for
a line as soon as Orca has sent it to speech; on SIGUSR1 it prints where each of its threads is,
so that a test that finds it silent can say where it stands. Usage: orca-logged.py ORCA [ORCA's
options]"""

import builtins
import faulthandler
import runpy
import signal
import sys

_open = builtins.open


def _line_buffered(file, mode="r", *args, **kwargs):
    if mode == "w" and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_buffered
faulthandler.register(signal.SIGUSR1, all_threads=True)
orca = sys.argv[1]
sys.argv = [orca] + sys.argv[2:]
runpy.run_path(orca, run_name="__main__")
