# SPDX-License-Identifier: MIT
"""Orca, with its debug log written line by line instead of in blocks, so that a test can wait for
a line as soon as Orca has sent it to speech. Usage: orca-logged.py ORCA [ORCA's options]"""

import builtins
import runpy
import sys

_open = builtins.open


def _line_buffered(file, mode="r", *args, **kwargs):
    if mode == "w" and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_buffered
orca = sys.argv[1]
sys.argv = [orca] + sys.argv[2:]
runpy.run_path(orca, run_name="__main__")
