#!/usr/bin/env python3
"""Packs the hard-to-round cases (text, one case a line: x [y] result in C's
hexadecimal form, '#' comments) into tests/elementary/<family>/hard-cases/<fn>.bin: each
case as two or three (pow) 64-bit little-endian words, the doubles' bits.
Both builds read these without a text parser or a decompressor.

Usage: verification/elementary/pack_hard_cases.py [source dir]   (default ../shared/hard-cases)
"""

import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT.parent / "shared" / "hard-cases"
OUT = ROOT / "tests" / "elementary"
# The folder of each function's family, as in mathlib/.
FAMILY = {"sin": "trig", "cos": "trig", "tan": "trig", "atan": "atan", "log": "log", "log10": "log",
          "pow": "exp_pow"}
FUNCTIONS = {"sin": 2, "cos": 2, "tan": 2, "atan": 2, "log": 2, "log10": 2, "pow": 3}


def main():
    for fn, width in FUNCTIONS.items():
        folder = OUT / FAMILY[fn] / "hard-cases"
        folder.mkdir(parents=True, exist_ok=True)
        words = []
        for line in (SOURCE / f"{fn}.txt").read_text().splitlines():
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            assert len(fields) == width, (fn, line)
            words += [float.fromhex(f) for f in fields]
        (folder / f"{fn}.bin").write_bytes(struct.pack(f"<{len(words)}d", *words))
        print(f"{fn}: {len(words) // width} cases")


if __name__ == "__main__":
    main()
