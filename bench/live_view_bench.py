#!/usr/bin/env python3
"""Key-to-redraw time of calc-cli's live view, through a pseudo-terminal
read back by pyte (Debian's python3-pyte): from writing a key to the
terminal until the emulated screen shows the new lines. The figures include
the emulator's own work on what arrives.

    bench/live_view_bench.py [--runs N] CALC_CLI

Typical input: a digit typed after 2pow10+Sin(Pi/6) and taken back again,
each key timed to the first and the last byte of the redraw on the
terminal, and (in a second round) to the emulated screen showing it. Nested integral: the closing bracket of
Integral(0,1,Integral(0,x,Sin(x))), timed until the lines say "computing"
and until they show the value."""

import argparse
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "cli"))
import live_view_test as view  # noqa: E402

TYPICAL = "2pow10+Sin(Pi/6)"
NESTED = view.NESTED


def time_until(t, key, predicate, answer=None):
    """Seconds from writing `key` until `predicate` holds of the screen. With
    `answer`, the times until the first and the last byte of the redraw
    (the last one followed by 5 ms of quiet) go to its two lists, read
    before the emulator sees them."""
    t.pump(0.005)  # whatever is still on its way belongs to the key before
    start = time.perf_counter()
    t.send(key)
    if answer is not None:
        data, first, last = b"", None, None
        while True:
            ready, _, _ = select.select([t.fd], [], [], 0.005 if data else 30)
            if not ready:
                break
            data += os.read(t.fd, 65536)
            last = time.perf_counter() - start
            first = first if first is not None else last
        answer[0].append(first)
        answer[1].append(last)
        t.stream.feed(data)
    t.wait_for(predicate, f"the screen after {key!r}", timeout=30)
    return time.perf_counter() - start


def lines_of(cli, text):
    return view.raw_lines(cli, text)


def typical(t, cli, runs):
    t.send(view.CLEAR + TYPICAL.encode())
    base = lines_of(cli, TYPICAL)
    t.wait_for(view.shows(base), "the typical input")
    extended = lines_of(cli, TYPICAL + "1")
    times, answer = [], ([], [])
    for _ in range(runs):
        time_until(t, b"1", view.shows(extended), answer)
        time_until(t, view.KEYS["backspace"], view.shows(base), answer)
    for _ in range(runs):
        times.append(time_until(t, b"1", view.shows(extended)))
        times.append(time_until(t, view.KEYS["backspace"], view.shows(base)))
    return times, answer


def nested(t, cli, runs):
    value = lines_of(cli, NESTED)
    busy, done = [], []
    for _ in range(runs):
        t.send(view.CLEAR + NESTED[:-1].encode())
        t.wait_for(view.typed(NESTED[:-1]), "the integral without its last bracket")
        t.wait_for(lambda t: "computing" not in t.field(0), "the lines of the unfinished text")
        start = time.perf_counter()
        t.send(")")
        t.wait_for(lambda t: "computing" in t.field(0), "the lines saying computing")
        busy.append(time.perf_counter() - start)
        t.wait_for(view.shows(value), "the integral's value", timeout=30)
        done.append(time.perf_counter() - start)
    return busy, done


def report(name, seconds):
    ms = sorted(s * 1e3 for s in seconds)
    p90 = ms[int(len(ms) * 0.9)]
    print(f"  {name:<52} median {statistics.median(ms):8.3f} ms   p90 {p90:8.3f} ms   "
          f"min {ms[0]:8.3f} ms   ({len(ms)} keys)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("cli")
    args = parser.parse_args()
    if view.pyte is None:
        sys.exit(f"{sys.executable} has no pyte module (Debian: python3-pyte)")
    view.KEYS.update(view.function_keys("xterm-256color"))
    alone = subprocess.run(["/usr/bin/time", "-f", "%e", args.cli, NESTED], capture_output=True)
    with tempfile.TemporaryDirectory() as home:
        t = view.open_view(args.cli, env={"XDG_STATE_HOME": home})
        try:
            print("calc-cli live view, key to redraw (pseudo-terminal, pyte)")
            times, (first, last) = typical(t, args.cli, args.runs)
            print(f"  typical input: a digit typed after {TYPICAL}, then Backspace")
            report("  until the first byte of the redraw", first)
            report("  until its last byte (5 ms of quiet after it)", last)
            report("  until pyte's screen shows it", times)
            busy, done = nested(t, args.cli, max(3, args.runs // 40))
            report("nested integral: last key to 'computing'", busy)
            report("nested integral: last key to its value", done)
            print(f"  the nested integral alone in line mode: {alone.stderr.decode().split()[-1]} s")
        finally:
            t.close()


if __name__ == "__main__":
    main()
