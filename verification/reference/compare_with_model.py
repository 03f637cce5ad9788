#!/usr/bin/env python3
"""Runs seeded random expressions through calc-cli --raw and through the
independent Python model (verification/reference/reference_model.py) and reports every line
where they differ. Exit status 1 on any difference.

    verification/reference/compare_with_model.py [--count N] [--seed S] [--emulator CMD] CALC_CLI"""

import argparse
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_model  # noqa: E402

OPERATORS = ["||", "&&", "|", "^", "&", "!=", "==", ">>", "<<", ">", "<", "+", "-",
             "*", "/", "%", "pow", "~", "!"]
ONE_ARGUMENT = ["Sin", "Cos", "Tg", "Ctg", "ArcTg", "ArcSin", "ArcCos", "Sqrt", "Sqr",
                "Ln", "Lg", "Rad", "Grad"]
LITERALS = ["0", "1", "2", "3", "7", "10", "0.5", ".25", "5.", "1e3", "1.5e-3", "2E+2",
            "0x1F", "1Fh", "$FF", "17o", "017", "101b", "12d", "Pi", "e", "x", "X",
            "2147483647", "2147483648", "0.3", "1e308", "170", "31", "32", "-1", "1e-13"]
JUNK = ["(", ")", ",", " ", "=", "q", "1.2.3", "0x", "$", "\t", "Sin", "ы"]


def literal(rng):
    if rng.random() < 0.3:
        return str(rng.randint(0, 1000)) + rng.choice(["", ".", ".5", "e1", "e-2"])
    return rng.choice(LITERALS)


def expression(rng, depth):
    roll = rng.random()
    if depth <= 0 or roll < 0.3:
        return literal(rng)
    if roll < 0.6:
        op = rng.choice(OPERATORS)
        left = "" if rng.random() < 0.1 else expression(rng, depth - 1)
        right = "" if rng.random() < 0.1 else expression(rng, depth - 1)
        return left + op + right
    if roll < 0.72:
        return "(" + expression(rng, depth - 1) + ")"
    if roll < 0.88:
        return rng.choice(ONE_ARGUMENT) + "(" + expression(rng, depth - 1) + ")"
    if roll < 0.95 or depth == 1:
        name = rng.choice(["Sum", "Avr", "Log", "Log", "Derived"])
        count = rng.randint(0, 4)
        args = [expression(rng, depth - 2) if rng.random() < 0.9 else "" for _ in range(count)]
        return name + "(" + ",".join(args) + ")"
    if depth >= 2 and rng.random() < 0.3:
        # The integrand holds no further Integral: 8000 samples each nest.
        return "Integral(" + literal(rng) + "," + literal(rng) + "," + \
            expression(rng, 1) + ")"
    return expression(rng, depth - 1) + rng.choice(JUNK)


def corpus(count, seed):
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        text = expression(rng, rng.randint(1, 5))
        if "\n" not in text:
            out.append(text)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("cli")
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--emulator", default="")
    args = parser.parse_args()
    if reference_model.mpmath is None:
        print("warning: no mpmath (python3-mpmath); the model takes the C library's "
              "elementary functions, which may differ in the last bit", file=sys.stderr)
    inputs = corpus(args.count, args.seed)
    command = ([args.emulator] if args.emulator else []) + [args.cli, "--raw"]
    result = subprocess.run(command, input=("\n".join(inputs) + "\n").encode("utf-8"),
                            stdout=subprocess.PIPE, check=False)
    blocks = result.stdout.decode("utf-8").split("\n\n")
    differences = 0
    for text, block in zip(inputs, blocks):
        got = block.strip("\n").split("\n")
        want = reference_model.evaluate_lines(text)
        if got != want:
            differences += 1
            if differences <= 20:
                print("input %r\n  calc-cli: %s\n  model:    %s" % (text, got, want))
    if len(blocks) != len(inputs):
        print("calc-cli printed %d blocks for %d inputs" % (len(blocks), len(inputs)))
        differences += 1
    print("%d expressions, %d differences" % (len(inputs), differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
