#!/usr/bin/python3
"""CHIRP's own generic CSV driver (Debian's chirp package), run headless for
the frequency-list tests.

  chirp_csv.py check            exit 0 when the driver can be loaded
  chirp_csv.py load FILE        one line per memory CHIRP reads from FILE:
                                LOCATION<TAB>FREQ_HZ<TAB>MODE<TAB>NAME
  chirp_csv.py save FILE        memories from standard input, one a line in
                                the same form, saved by CHIRP into FILE
"""
import builtins
import sys

# CHIRP 20221106 opens its files with mode "rU", which Python 3.11 no longer
# takes ("U" was the default behaviour anyway): drop the letter.
_open = builtins.open


def _open_without_u(file, mode="r", *args, **kwargs):
    return _open(file, mode.replace("U", ""), *args, **kwargs)


builtins.open = _open_without_u

from chirp import chirp_common  # noqa: E402
from chirp.drivers import generic_csv  # noqa: E402


def load(path):
    radio = generic_csv.CSVRadio(path)
    low, high = radio.get_features().memory_bounds
    for number in range(low, high + 1):
        mem = radio.get_memory(number)
        if mem.empty:
            continue
        print("%d\t%d\t%s\t%s" % (mem.number, mem.freq, mem.mode, mem.name))


def save(path):
    radio = generic_csv.CSVRadio(None)
    for line in sys.stdin.read().splitlines():
        if not line.strip():
            continue
        number, freq, mode, name = line.split("\t", 3)
        mem = chirp_common.Memory()
        mem.number = int(number)
        mem.freq = int(freq)
        mem.mode = mode
        mem.name = name
        radio.set_memory(mem)
    radio.save(path)


if __name__ == "__main__":
    if sys.argv[1] == "check":
        sys.exit(0)
    {"load": load, "save": save}[sys.argv[1]](sys.argv[2])
