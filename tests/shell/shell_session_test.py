#!/usr/bin/env python3
"""Whole sessions of Calc.exe under Wine, driven as a user drives it: real
keystrokes and mouse drags through xdotool on a private Xvfb display, in a
private Wine prefix with a clean registry. A small Windows helper
(shell_probe.exe) reads the window's texts and place from outside.

    shell_session_test.py make-template PREFIX
    shell_session_test.py --calc CALC --probe PROBE --template PREFIX SCENARIO

make-template prepares a prefix once per test run (fonts, no crash dialog,
no window manager); every scenario works on its own copy of it.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HELP_LOG = "C:\\help.log"
PROBE_COPY = "C:\\probe.exe"
SETTINGS_KEY = "HKCU\\Software\\Brevandolix\\Calculator"
# The one Wine setup of the project, shared with every other runner.
WINE_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                            "wine-session.sh")

# Cyrillic, CJK and accented letters: no system code page holds them all.
FOREIGN_FOLDER = "C:\\Справка 帮助 café"
# Texts the window shows, as read back in UTF-16.
OVERFLOW = "Переполнение"
DIVISION_BY_ZERO = "Ошибка деления на ноль"
EXPRESSION_ERROR = "Ошибка выражения"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(predicate, seconds, message):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(message)


class Display:
    """A private Xvfb; the server picks a free display number itself."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        check(number, "Xvfb did not start")
        self.name = ":" + number
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(10)


def wine_session(prefix, commands, env=None):
    """Runs the shell `commands` with the functions of scripts/wine-session.sh
    and its settings for `prefix`; returns their standard output."""
    script = '. "$0" && wine_environment "$1" && ' + commands
    return subprocess.run(["bash", "-c", script, WINE_SESSION, prefix], env=env, check=True,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=120).stdout


class Wine:
    """One prefix with its persistent server, warmed up before any window."""

    def __init__(self, prefix, display):
        self.prefix = prefix
        self.env = dict(os.environ, DISPLAY=display or "")
        if display is None:  # the whole session, server included, without one
            del self.env["DISPLAY"]
        settings = wine_session(prefix, "env -0", self.env)
        self.env = dict(item.split("=", 1) for item in settings.decode().split("\0") if item)

    def __enter__(self):
        os.makedirs(self.prefix, exist_ok=True)  # the server needs the directory
        self.run(["wineserver", "-p"], wine=False)
        self.run(["cmd", "/c", "exit"])
        return self

    def __exit__(self, *exc):
        self.run(["wineserver", "-k"], wine=False, check_status=False)

    def run(self, args, wine=True, check_status=True, cwd=None):
        command = (["wine"] if wine else []) + args
        result = subprocess.run(command, env=self.env, cwd=cwd, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        if check_status:
            check(result.returncode == 0, f"{' '.join(command)} failed: {result.returncode}")
        return result.returncode

    def start(self, args, cwd=None):
        return subprocess.Popen(["wine"] + args, env=self.env, cwd=cwd, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def unix_path(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        check(drive.upper() == "C", windows_path)
        return os.path.join(self.prefix, "drive_c", *rest.strip("\\").split("\\"))

    def reg_add(self, name, kind, data):
        self.run(["reg", "add", SETTINGS_KEY, "/v", name, "/t", kind, "/d", data, "/f"])

    def reg_value(self, name):
        """(type, data text) of a settings value, or None when it is missing."""
        out = os.path.join(self.prefix, "query.txt")
        with open(out, "wb") as f:
            status = subprocess.run(["wine", "reg", "query", SETTINGS_KEY, "/v", name],
                                    env=self.env, stdin=subprocess.DEVNULL, stdout=f,
                                    stderr=subprocess.DEVNULL, timeout=60).returncode
        if status != 0:
            return None
        for line in open(out, encoding="utf-8", errors="replace"):
            fields = line.strip().split("    ")  # reg separates by four blanks
            if len(fields) >= 2 and fields[0] == name:
                return (fields[1], fields[2] if len(fields) > 2 else "")
        return None


class Calculator:
    """A running Calc.exe, seen through the probe and driven through xdotool."""

    def __init__(self, wine, probe, exe, cwd=None, args=()):
        self.wine, self.probe = wine, probe
        self.process = wine.start([exe, *args], cwd=cwd)
        wait_until(self.try_state, 20, "the calculator's window did not appear")

    def try_state(self):
        out = os.path.join(self.wine.prefix, "state.txt")
        if os.path.exists(out):
            os.remove(out)
        if self.wine.run([self.probe, "state", out], check_status=False) != 0:
            return None
        state = {"texts": {}}
        for line in open(out):
            key, *values = line.split()
            if key == "text":
                hexadecimal = values[1] if len(values) > 1 else ""
                state["texts"][int(values[0])] = bytes.fromhex(hexadecimal).decode("utf-16-le")
            else:
                state[key] = [int(v) for v in values]
        return state

    def state(self):
        state = self.try_state()
        check(state is not None, "the probe could not read the window")
        return state

    def lines(self):
        texts = self.state()["texts"]
        return [texts[i] for i in range(1001, 1006)]

    def input_text(self):
        return self.state()["texts"][1000]

    def origin(self):
        return tuple(self.state()["rect"][:2])

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.wine.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def point_at_window(self):
        """X focus follows the pointer without a window manager: rest it on the skin."""
        x, y = self.origin()
        self.xdotool("mousemove", str(x + 380), str(y + 248))

    def type(self, text):
        self.point_at_window()
        self.xdotool("type", "--delay", "15", text)

    def keys(self, *names):
        self.point_at_window()
        self.xdotool("key", "--delay", "30", *names)

    def settle(self, predicate, message):
        return wait_until(predicate, 10, message)

    def wait_exit(self):
        try:
            return self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the calculator did not exit")


def expect_lines(calc, expected, what):
    calc.settle(lambda: calc.lines() == expected,
                f"{what}: lines {calc.lines()!r}, expected {expected!r}")


def make_template(prefix, probe):
    """Fonts, no crash dialog, no window manager, and the help association
    pointed at the recorder: F1 never starts a real browser."""
    with Display() as display:
        wine = Wine(prefix, display.name)
        with wine:
            shutil.copy(probe, wine.unix_path(PROBE_COPY))
            wine.run(["reg", "add", "HKCR\\htmlfile\\shell\\open\\command", "/ve", "/d",
                      f'{PROBE_COPY} record {HELP_LOG} "%1"', "/f"])
            wine.run(["reg", "add", "HKCR\\.htm", "/ve", "/d", "htmlfile", "/f"])
            wine_session(prefix, "wine_test_settings", wine.env)
        wine.run(["wineserver", "-w"], wine=False, check_status=False)
    wine_session(prefix, "wine_copy_fonts")


# The scenarios. Each starts from a fresh copy of the template.

def first_start(wine, probe, exe):
    """No key yet: top-left corner, the key created; typing fills the lines."""
    check(wine.reg_value("Options") is None, "the prefix is not clean")
    calc = Calculator(wine, probe, exe)
    state = calc.state()
    check(state["rect"] == [0, 0, 396, 257], f"window at {state['rect']}")
    check(wine.reg_value("Options") == ("REG_DWORD", "0x0"), wine.reg_value("Options"))
    check(wine.reg_value("Version") == ("REG_SZ", "2.0"), wine.reg_value("Version"))
    check(wine.reg_value("Product Name") == ("REG_SZ", "Calculator by Brevandolix"),
          wine.reg_value("Product Name"))
    check(wine.reg_value("CoorX1") is None, "CoorX1 written before the close")
    check(state["focus"] == [1000], f"focus on {state['focus']}")
    calc.type("12*(3+4)")
    expect_lines(calc, ["84", "54", "124", "1010100", "8.40000000000000000E+001"], "12*(3+4)")
    calc.keys("Escape")
    check(calc.wait_exit() == 0, "exit status")
    for name in ("CoorX1", "CoorY1", "Options"):
        check(wine.reg_value(name) == ("REG_DWORD", "0x0"), f"{name}: {wine.reg_value(name)}")


def keyboard(wine, probe, exe):
    """The loop's keys, typed for real."""
    calc = Calculator(wine, probe, exe)
    calc.type("2pow31")
    expect_lines(calc, ["2147483648", OVERFLOW, OVERFLOW, OVERFLOW,
                        "2.14748364800000000E+009"], "2pow31")
    calc.keys("BackSpace", "BackSpace", "8", "minus", "1")
    expect_lines(calc, ["255", "FF", "377", "11111111", "2.55000000000000000E+002"],
                 "2pow8-1")
    steps = [("Tab", 1001), ("Tab", 1002), ("Down", 1003), ("Up", 1002), ("shift+Tab", 1001),
             ("shift+Tab", 1000), ("Up", 1005), ("Tab", 1000), ("Down", 1001), ("Down", 1002)]
    for key, focus in steps:
        calc.keys(key)
        calc.settle(lambda: calc.state()["focus"] == [focus], f"{key}: focus not on {focus}")
    calc.keys("Down", "Return")  # from the Oct line
    calc.settle(lambda: calc.input_text() == "377", "Enter did not copy the Oct line")
    check(calc.state()["focus"] == [1000], "Enter left the focus elsewhere")
    expect_lines(calc, ["377", "179", "571", "101111001", "3.77000000000000000E+002"], "377")
    calc.keys("BackSpace")  # the whole text was selected
    calc.settle(lambda: calc.input_text() == "", "the copied text was not selected")
    calc.type("1/0")
    expect_lines(calc, [DIVISION_BY_ZERO] * 5, "1/0")
    calc.keys("Return")  # from the input line: the Dec line's message
    calc.settle(lambda: calc.input_text() == DIVISION_BY_ZERO, "Enter in the input line")
    expect_lines(calc, [EXPRESSION_ERROR] * 5, "a message as input")
    log = wine.unix_path(HELP_LOG)
    calc.keys("F1", "Tab", "F1")  # from the input line and from the Dec line
    wait_until(lambda: os.path.exists(log) and open(log).read().count("Calc.htm") == 2, 10,
               "F1 did not open the help page twice")
    check(calc.input_text() == DIVISION_BY_ZERO, "F1 reached the input line")
    calc.keys("Escape")
    check(calc.wait_exit() == 0, "exit status")


def drag_by(calc, grab, offset, steps=5):
    """Presses at `grab` (client coordinates), moves by `offset` in steps and
    releases. Returns where the window must end: the release puts it back
    where the last move found it, one step short of the whole offset."""
    x, y = calc.origin()
    gx, gy = x + grab[0], y + grab[1]
    calc.xdotool("mousemove", str(gx), str(gy))
    calc.xdotool("mousedown", "1")
    for step in range(1, steps + 1):
        calc.xdotool("mousemove", str(gx + offset[0] * step // steps),
                     str(gy + offset[1] * step // steps))
        time.sleep(0.05)
    time.sleep(0.2)
    calc.xdotool("mouseup", "1")
    return (x + offset[0] * (steps - 1) // steps, y + offset[1] * (steps - 1) // steps)


def drag(wine, probe, exe):
    """Dragged by the skin and by a label; a press on an edit moves nothing;
    the place is stored at close and restored at the next start."""
    calc = Calculator(wine, probe, exe)
    end = drag_by(calc, (200, 245), (150, 120))
    calc.settle(lambda: calc.origin() == end, f"skin drag ended at {calc.origin()}, not {end}")
    end = drag_by(calc, (20, 90), (40, 30))  # the Dec label
    calc.settle(lambda: calc.origin() == end, f"label drag ended at {calc.origin()}, not {end}")
    drag_by(calc, (100, 45), (60, 60))  # the input line
    time.sleep(0.3)
    check(calc.origin() == end, f"a press on the input line moved to {calc.origin()}")
    calc.keys("Escape")
    calc.wait_exit()
    check(wine.reg_value("CoorX1") == ("REG_DWORD", hex(end[0])), wine.reg_value("CoorX1"))
    check(wine.reg_value("CoorY1") == ("REG_DWORD", hex(end[1])), wine.reg_value("CoorY1"))
    calc = Calculator(wine, probe, exe)
    check(calc.origin() == end, f"restored at {calc.origin()}, not {end}")
    calc.keys("Escape")
    calc.wait_exit()


def minimised(wine, probe, exe):
    """A close while minimised stores the normal position."""
    wine.reg_add("CoorX1", "REG_DWORD", "120")
    wine.reg_add("CoorY1", "REG_DWORD", "90")
    calc = Calculator(wine, probe, exe)
    check(calc.origin() == (120, 90), f"started at {calc.origin()}")
    wine.run([probe, "minimise"])
    calc.settle(lambda: calc.state()["iconic"] == [1], "not minimised")
    wine.run([probe, "close"])
    calc.wait_exit()
    check(wine.reg_value("CoorX1") == ("REG_DWORD", "0x78"), wine.reg_value("CoorX1"))
    check(wine.reg_value("CoorY1") == ("REG_DWORD", "0x5a"), wine.reg_value("CoorY1"))


def options_type(wine, probe, exe):
    """An Options value of another type: left alone at start, its first 4
    bytes (or 0 when longer) written back as a REG_DWORD at close."""
    cases = [("REG_SZ", "ab", "0x6261"), ("REG_SZ", "a longer text", "0x0"),
             ("REG_BINARY", "01020304", "0x4030201"), ("REG_DWORD", "305419896", "0x12345678")]
    for kind, data, word in cases:
        wine.reg_add("Options", kind, data)
        calc = Calculator(wine, probe, exe)
        check(wine.reg_value("Options")[0] == kind, f"Options changed at start: {kind}")
        calc.keys("Escape")
        calc.wait_exit()
        check(wine.reg_value("Options") == ("REG_DWORD", word), f"{kind} {data}: "
              f"{wine.reg_value('Options')}")


def help_key(wine, probe, exe):
    """F1 opens Calc.htm beside the program through the shell's association,
    else Calc.Htm from the current directory. The program is started with
    exact command lines, quoted and unquoted."""
    log = wine.unix_path(HELP_LOG)
    page = os.path.join(os.path.dirname(exe), "Calc.htm")
    work = "C:\\work"
    os.makedirs(wine.unix_path(work))

    def place(directory, *files):
        os.makedirs(wine.unix_path(directory), exist_ok=True)
        for source, name in files:
            shutil.copy(source, wine.unix_path(directory + "\\" + name))

    def opened_after_f1(command, cwd=work):
        if os.path.exists(log):
            os.remove(log)
        calc = Calculator(wine, probe, PROBE_COPY, cwd=wine.unix_path(cwd),
                          args=["launch", *command])
        calc.keys("F1")
        try:
            wait_until(lambda: os.path.exists(log) and open(log).read(), 5, "")
        except Failure:
            pass
        calc.keys("Escape")
        check(calc.wait_exit() == 0, f"{command}: exit status")
        return open(log, encoding="utf-8").read() if os.path.exists(log) else ""

    place("C:\\Program Files\\Calc Test", (exe, "Calc.exe"), (page, "Calc.htm"))
    place("C:\\Tools", (exe, "Calc.exe"), (page, "Calc.htm"))
    cases = [
        # (command line words, current directory, what the shell must be given)
        (["C:\\Program Files\\Calc Test\\Calc.exe"], work,
         '"C:\\Program Files\\Calc Test\\Calc.htm"'),
        (["C:\\Tools\\Calc.exe"], work, "C:\\Tools\\Calc.htm"),
        (["Calc.exe"], "C:\\Tools", "C:\\Tools\\Calc.htm"),
    ]
    # A folder named in scripts of no single code page, quoted and not.
    place(FOREIGN_FOLDER, (exe, "Calc.exe"), (page, "Calc.htm"))
    cases += [
        ([FOREIGN_FOLDER + "\\Calc.exe"], work, FOREIGN_FOLDER + "\\Calc.htm"),
        (["Calc.exe"], FOREIGN_FOLDER, FOREIGN_FOLDER + "\\Calc.htm"),
    ]
    for command, cwd, wanted in cases:
        seen = opened_after_f1(command, cwd)
        check(wanted.strip('"') in seen, f"{command}: {seen!r}")
    os.remove(wine.unix_path("C:\\Tools\\Calc.htm"))
    check(opened_after_f1(["C:\\Tools\\Calc.exe"]) == "", "opened something without help")
    place(work, (page, "Calc.Htm"))
    seen = opened_after_f1(["C:\\Tools\\Calc.exe"])
    check("C:\\work\\Calc.Htm" in seen, f"fallback: {seen!r}")
    # A directory part longer than the 256-byte buffer: the fallback name at
    # once (the shell may find it beside the program), never a path cut short.
    place("C:\\Tools", (page, "Calc.htm"))
    seen = opened_after_f1(["C:\\Tools\\Calc.exe", "C:\\" + "d" * 300 + "\\x"])
    check("\\Calc.Htm" in seen and "ddd" not in seen, f"long command line: {seen!r}")


def no_display(wine, probe, exe):
    """With no display the window cannot be made: the program must end with
    a failure status, not wait for ever for a window that never came."""
    process = wine.start([exe])
    try:
        status = process.wait(20)
    except subprocess.TimeoutExpired:
        process.kill()
        raise Failure("the calculator kept running without a window")
    check(status == 1, f"exit status {status} without a display")
    check(wine.reg_value("CoorX1") is None, "a position was stored without a window")


SCENARIOS = {"first-start": first_start, "keyboard": keyboard, "drag": drag,
             "minimised": minimised, "options-type": options_type, "help": help_key,
             "no-display": no_display}
# Scenarios whose Wine session starts with no display at all.
WITHOUT_DISPLAY = {"no-display"}


def run_scenario(args):
    work = tempfile.mkdtemp(prefix="calc-session.")
    prefix = os.path.join(work, "prefix")
    try:
        subprocess.run(["cp", "-a", args.template, prefix], check=True)
        scenario = SCENARIOS[args.scenario]
        calc, probe = os.path.abspath(args.calc), os.path.abspath(args.probe)
        if args.scenario in WITHOUT_DISPLAY:
            with Wine(prefix, None) as wine:
                scenario(wine, probe, calc)
        else:
            with Display() as display, Wine(prefix, display.name) as wine:
                scenario(wine, probe, calc)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--calc")
    parser.add_argument("--probe")
    parser.add_argument("--template")
    parser.add_argument("scenario", choices=sorted(SCENARIOS) + ["make-template"])
    parser.add_argument("prefix", nargs="?")
    args = parser.parse_args()
    try:
        if args.scenario == "make-template":
            shutil.rmtree(args.prefix, ignore_errors=True)
            make_template(os.path.abspath(args.prefix), os.path.abspath(args.probe))
        else:
            run_scenario(args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
