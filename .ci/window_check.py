#!/usr/bin/env python3
"""Checks the calculator's window as a user meets it, in the fresh system of
.ci/fresh-debian: through the README's own command, or from the zip users
download. Types an expression for real and reads the five result lines back
with the session tests' probe, their display, Wine and keyboard helpers.

    window_check.py lines       xvfb-run -a scripts/run, and the five lines of
                                a typed expression in its window
    window_check.py zip ZIP     the zip's Calc.exe, unpacked, under Wine

Run from the top of a clone, after scripts/test (which builds the probe
and installs python3 and xdotool).
"""

import json
import os
import subprocess
import sys
import tempfile
import time
import zipfile

EXPRESSION = "2pow10+Sin(Pi/6)"
EXPECTED = ["1024.5", "401", "2001", "10000000001", "1.02450000000000000E+003"]
# Calc.exe is built by then: Wine only starts it.
WINDOW_SECONDS = 120


def session_module():
    """The session tests, wherever the tests folder keeps them."""
    for top, _, files in os.walk("tests"):
        if "shell_session_test.py" in files:
            sys.path.insert(0, top)
            import shell_session_test
            return shell_session_test
    sys.exit("window_check: no shell_session_test.py under tests/")


session = session_module()
check, Failure = session.check, session.Failure


def built_probe():
    """The probe of the Windows test build, as its session tests name it."""
    listing = subprocess.run(["ctest", "--preset", "windows", "--show-only=json-v1"],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
    for test in json.loads(listing)["tests"]:
        command = test.get("command", [])
        if "--probe" in command:
            return command[command.index("--probe") + 1]
    raise Failure("no session test of the Windows build names its probe")


class StartedCalculator(session.Calculator):
    """A Calc.exe that scripts/run started: the same reader and keys, but
    the process is not ours."""

    def __init__(self, wine, probe, runner):
        self.wine, self.probe, self.process = wine, probe, None
        session.wait_until(lambda: self.try_state() or runner.poll() is not None,
                           WINDOW_SECONDS, "the calculator's window did not appear")
        check(runner.poll() is None, f"scripts/run ended with {runner.poll()} before its window")


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if entry.isdigit() and int(fields[1]) == pid:
            found.append(int(entry))
    return found


def virtual_display(runner):
    """DISPLAY and XAUTHORITY of the Xvfb that xvfb-run started."""
    def find():
        for child in children(runner.pid):
            try:
                with open(f"/proc/{child}/cmdline", "rb") as f:
                    args = f.read().decode().split("\0")
            except OSError:
                continue
            if os.path.basename(args[0]) == "Xvfb" and "-auth" in args:
                display = next(arg for arg in args if arg.startswith(":"))
                return display, args[args.index("-auth") + 1]
        return None
    return session.wait_until(find, 60, "xvfb-run started no Xvfb")


def start_run():
    """The README's command, exactly; its output goes to ours."""
    return subprocess.Popen(["xvfb-run", "-a", "scripts/run"], stdin=subprocess.DEVNULL)


def end_run(runner, closer):
    """Closes the window with Esc; scripts/run must end with status 0."""
    closer()
    try:
        status = runner.wait(30)
    except subprocess.TimeoutExpired:
        runner.kill()
        raise Failure("scripts/run did not end after Esc")
    check(status == 0, f"scripts/run ended with status {status}")


def prefix_of_run():
    data = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    return os.environ.get("CALC_WINEPREFIX") or os.path.join(data, "calc", "wine")


def expect_expression(calc, what):
    calc.type(EXPRESSION)
    session.expect_lines(calc, EXPECTED, f"{what}: {EXPRESSION}")
    print(f"window_check: {what}: {EXPRESSION} reads back as "
          + ", ".join(EXPECTED))


def check_lines(probe):
    runner = start_run()
    try:
        display, auth = virtual_display(runner)
        os.environ["XAUTHORITY"] = auth
        wine = session.Wine(prefix_of_run(), display)
        calc = StartedCalculator(wine, probe, runner)
        expect_expression(calc, "scripts/run")
        end_run(runner, lambda: calc.keys("Escape"))
    finally:
        if runner.poll() is None:
            runner.kill()


def check_zip(archive, probe):
    """What users download: unpacked where nothing else lies, started under
    Wine in a prefix of its own."""
    with tempfile.TemporaryDirectory(prefix="calc-zip.") as work:
        unpacked = os.path.join(work, "Calc")
        with zipfile.ZipFile(archive) as z:
            names = sorted(z.namelist())
            check(names == ["Calc.exe", "Calc.htm"], f"{archive} holds {names}")
            z.extractall(unpacked)
        prefix = os.path.join(work, "prefix")
        with session.Display() as display, session.Wine(prefix, display.name) as wine:
            session.wine_session(prefix, "wine_copy_fonts && wine_test_settings", wine.env)
            calc = session.Calculator(wine, probe, os.path.join(unpacked, "Calc.exe"),
                                      cwd=unpacked)
            expect_expression(calc, os.path.basename(archive))
            calc.keys("Escape")
            check(calc.wait_exit() == 0, "Calc.exe from the zip: exit status")


def main(args):
    try:
        if args == ["lines"]:
            check_lines(built_probe())
        elif args[:1] == ["zip"] and len(args) == 2:
            check_zip(os.path.abspath(args[1]), built_probe())
        else:
            sys.exit(__doc__)
    except Failure as failure:
        print(f"window_check: FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
