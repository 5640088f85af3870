"""Runs Orca with its debug log written out line by line, so that a test reads each line as it is
spoken and none is lost when Orca ends. Usage: /usr/bin/python3 tests/orca_log_flushed.py ARGS"""

import runpy
import sys

from orca import debug

print_line = debug.println


def print_line_flushed(*args, **kwargs):
    print_line(*args, **kwargs)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = print_line_flushed
sys.argv[0] = "/usr/bin/orca"
runpy.run_path(sys.argv[0], run_name="__main__")
