#!/usr/bin/env python3
"""The live view of calc-cli through a real pseudo-terminal: real key
sequences go in, the screen is read back through a terminal emulator (pyte).
The five texts are checked against calc-cli --raw (line mode) and, for a few
inputs, against texts written out here.

    live_view_test.py CALC_CLI CASE      run one case
    live_view_test.py --list             the cases' names"""

import curses
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

try:
    import pyte
except ImportError:
    pyte = None

LABELS = ["Dec", "Hex", "Oct", "Bin", "Exp"]
ESC = b"\x1b"
# What the terminal sends for each key: the function keys as its description
# (xterm's, the same for vt100 where both have them) tells; the rest are
# control characters, and Alt+key is Esc and the key.
FUNCTION_KEYS = {
    "shift_tab": "kcbt", "f1": "kf1", "up": "kcuu1", "down": "kcud1", "right": "kcuf1",
    "left": "kcub1", "home": "khome", "end": "kend", "delete": "kdch1", "page_down": "knp",
    "ctrl_left": "kLFT5", "ctrl_right": "kRIT5",
}
KEYS = {
    "tab": b"\t", "enter": b"\r", "esc": b"\x1b", "backspace": b"\x7f",
    "ctrl_a": b"\x01", "ctrl_b": b"\x02", "ctrl_c": b"\x03", "ctrl_d": b"\x04", "ctrl_e": b"\x05",
    "ctrl_f": b"\x06", "ctrl_k": b"\x0b", "ctrl_u": b"\x15", "ctrl_w": b"\x17",
    "alt_b": b"\x1bb", "alt_f": b"\x1bf", "alt_d": b"\x1bd", "alt_backspace": b"\x1b\x7f",
}
CLEAR = b"\x05\x15"  # Ctrl+E, Ctrl+U: the whole input line
NESTED = "Integral(0,1,Integral(0,x,Sin(x)))"
# Takes many minutes: only a view that abandons it shows what follows.
ENDLESS = "Integral(0,1,Integral(0,x,Integral(0,x,Sin(x))))"


def function_keys(term):
    curses.setupterm(term, sys.stdout.fileno() if sys.stdout.isatty() else os.open(os.devnull, os.O_WRONLY))
    return {name: curses.tigetstr(cap) for name, cap in FUNCTION_KEYS.items()}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Terminal:
    """calc-cli on the slave side of a pseudo-terminal of cols x rows."""

    def __init__(self, cli, args=(), env=None, cols=60, rows=12, term="xterm-256color"):
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        environment = dict(os.environ, TERM=term)
        environment.pop("NO_COLOR", None)
        environment.update(env or {})
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
            os.execve(cli, [cli, *args], environment)
        self.modes_before = termios.tcgetattr(self.fd)
        self.status = None

    def pump(self, seconds):
        """Feeds the emulator what arrives during `seconds`."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0 or not self.read_some(left):
                return

    def read_some(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return False
        self.stream.feed(data)
        return bool(data)

    def wait_for(self, predicate, what, timeout=10.0):
        end = time.monotonic() + timeout
        while not predicate(self):
            left = end - time.monotonic()
            check(left > 0, f"timed out waiting for {what}; the screen:\n{self.text()}")
            self.read_some(min(left, 0.05))

    def send(self, data):
        os.write(self.fd, data if isinstance(data, bytes) else data.encode())

    def type(self, text):
        for c in text:
            self.send(c)

    def row(self, n):
        return self.screen.display[n]

    def text(self):
        return "\n".join(self.screen.display)

    def input_text(self):
        return self.row(0)[4:].rstrip()

    def field(self, line):
        return self.row(1 + line)[4:].strip()

    def fields(self):
        return [self.field(i) for i in range(5)]

    def resize(self, cols, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.screen.resize(rows, cols)

    def wait_exit(self, timeout=5.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.read_some(0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                return self.status
        os.kill(self.pid, signal.SIGKILL)
        raise Failure("calc-cli did not leave")

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except OSError:
                pass
        os.close(self.fd)


def raw_lines(cli, expression):
    out = subprocess.run([cli, "--raw", "--", expression], capture_output=True).stdout
    return out.decode().splitlines()


def shows(lines):
    return lambda t: t.fields() == lines


def typed(text):
    return lambda t: t.input_text() == text


def open_view(cli, **kwargs):
    t = Terminal(cli, **kwargs)
    t.wait_for(lambda t: t.field(0) == "0", "the view with the empty input's lines")
    return t


# Each case starts the view, drives it and raises Failure on a fault.

def case_typing_shows_the_five_lines(cli, home):
    known = {
        "0x1F": ["31", "1F", "37", "11111", "3.10000000000000000E+001"],
        "2147483648": ["2147483648", "Переполнение", "Переполнение", "Переполнение",
                       "2.14748364800000000E+009"],
        "1/0": ["Ошибка деления на ноль"] * 5,
        "Sin(": ["Ошибка в скобках"] * 5,
    }
    others = ["2pow10+Sin(Pi/6)", "-2pow2", "1 2", "Log(2, 8)", "Integral(0, 1, x)", "abc",
              "Sqrt(2)", "~0", "7!"]
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        for expression in [*known, *others]:
            t.send(CLEAR)
            t.type(expression)
            expected = known.get(expression, raw_lines(cli, expression))
            check(raw_lines(cli, expression) == expected, f"line mode disagrees on {expression}")
            t.wait_for(shows(expected), f"the lines of {expression!r}: {expected}")
            check(t.input_text() == expression, f"input line shows {t.input_text()!r}")
            check([t.row(1 + i)[:3] for i in range(5)] == LABELS, "the five labels")
        # Every key recalculates: each prefix of a text shows its own lines.
        t.send(CLEAR)
        for i, c in enumerate("1+2*3"):
            t.send(c)
            t.wait_for(shows(raw_lines(cli, "1+2*3"[: i + 1])), f"the lines after {c!r}")
    finally:
        t.close()


def case_hidden_message(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        for name in ["dark matter", "BLUE PLANET"]:
            t.send(CLEAR)
            t.type(name)
            expected = raw_lines(cli, name)
            check(len(set(expected)) == 1 and expected[0] != raw_lines(cli, "abc")[0],
                  "line mode shows the hidden message")
            t.wait_for(shows(expected), f"the hidden message for {name!r}")
        t.type(" ")
        t.wait_for(shows(raw_lines(cli, "abc")), "the error message after a trailing blank")
    finally:
        t.close()


def focused_row(t):
    rows = [r for r in range(1, 6) if t.screen.buffer[r][0].reverse]
    return rows[0] if len(rows) == 1 else (0 if not rows and not t.screen.cursor.hidden else None)


def case_tab_and_shift_tab_move_the_focus(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        check(focused_row(t) == 0, "the input line has the focus at start")
        for expected in [1, 2, 3, 4, 5, 0, 1]:
            t.send(KEYS["tab"])
            t.wait_for(lambda t: focused_row(t) == expected, f"Tab to row {expected}")
        for expected in [0, 5, 4]:
            t.send(KEYS["shift_tab"])
            t.wait_for(lambda t: focused_row(t) == expected, f"Shift+Tab to row {expected}")
        # Up and Down move between result lines too; typing there changes nothing.
        t.send(KEYS["down"])
        t.wait_for(lambda t: focused_row(t) == 5, "Down to the Exp line")
        t.send(KEYS["up"])
        t.wait_for(lambda t: focused_row(t) == 4, "Up to the Bin line")
        t.type("12")
        t.pump(0.2)
        check(t.input_text() == "", "typing on a result line leaves the input alone")
    finally:
        t.close()


def case_enter_copies_a_line_into_the_input(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type("2pow10+0.5")
        t.wait_for(shows(raw_lines(cli, "2pow10+0.5")), "the value")
        t.send(KEYS["enter"])  # from the input line: the Dec line
        t.wait_for(typed("1024.5"), "the Dec text in the input line")
        t.wait_for(shows(raw_lines(cli, "1024.5")), "the copied value's lines")
        check(t.screen.buffer[0][4].reverse, "the copied text is selected")
        t.send(KEYS["tab"] * 2 + KEYS["enter"])  # the Hex line
        t.wait_for(typed("401"), "the Hex text in the input line")
        t.wait_for(lambda t: focused_row(t) == 0, "the focus back on the input line")
        t.type("7")  # typing replaces the selection
        t.wait_for(typed("7"), "the selection replaced by 7")
        t.type("/0")
        t.wait_for(shows(raw_lines(cli, "7/0")), "the error message")
        t.send(KEYS["enter"])  # an error message is copied as it stands
        t.wait_for(typed(raw_lines(cli, "7/0")[0]), "the message in the input line")
        t.send(CLEAR)
        t.send(KEYS["enter"])  # the empty line's Dec is 0
        t.wait_for(typed("0"), "0 from the empty line")
        # Enter right after a long text copies that text's value, once it is there.
        t.send(CLEAR)
        t.send(NESTED + "\r")
        nested = raw_lines(cli, NESTED)
        t.wait_for(typed(nested[0]), "the nested integral's Dec text", timeout=20)
    finally:
        t.close()


def case_f1_shows_the_help(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home}, rows=20)
    try:
        t.type("1+1")
        t.send(KEYS["f1"])
        t.wait_for(lambda t: "The language" in t.text() and "Integral(a, b, f)" in t.text(),
                   "the help page with the functions")
        t.send(KEYS["page_down"])
        t.wait_for(lambda t: "Editing the input line" in t.text(), "the help scrolled to the keys")
        t.send(KEYS["esc"])  # back, not out
        t.wait_for(shows(raw_lines(cli, "1+1")), "the view again")
        check(t.input_text() == "1+1", "the input kept")
    finally:
        t.close()


def case_each_leaving_key_restores_the_terminal(cli, home):
    for key in ["esc", "ctrl_c", "ctrl_d"]:
        t = open_view(cli, env={"XDG_STATE_HOME": home})
        try:
            if key == "ctrl_d":  # Ctrl+D on a line with text deletes
                t.type("12")
                t.send(KEYS["home"] + KEYS["ctrl_d"])
                t.wait_for(typed("2"), "Ctrl+D deleting the 1")
                t.send(CLEAR)
                t.wait_for(typed(""), "an empty line")
            t.send(KEYS[key])
            check(t.wait_exit() == 0, f"{key} leaves with status 0")
            check(termios.tcgetattr(t.fd) == t.modes_before, f"{key}: terminal modes restored")
            check(not t.screen.cursor.hidden, f"{key}: the cursor is visible again")
        finally:
            t.close()
    # Leaving while a long evaluation runs kills it as well.
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type(ENDLESS)
        t.wait_for(lambda t: "computing" in t.field(0), "the lines saying computing")
        t.wait_for(lambda t: evaluating(t.pid), "an evaluation computing")
        busy = evaluating(t.pid)
        check(len(busy) == 1, f"one evaluation runs, not {busy}")
        children = child_processes(t.pid)
        t.send(KEYS["esc"])
        check(t.wait_exit() == 0, "Esc during a long evaluation leaves")
        time.sleep(0.2)
        check(all(process_state(c) == "gone" for c in children),
              f"the view's processes ended with it: {[process_state(c) for c in children]}")
    finally:
        t.close()


def child_processes(pid):
    path = f"/proc/{pid}/task/{pid}/children"
    return [int(p) for p in open(path).read().split()]


def process_state(pid):
    try:
        return open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return "gone"


def cpu_seconds(pid):
    try:
        fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def evaluating(pid):
    """The view's children that have computed for a while; a spare one
    waiting for its text has used next to no processor time."""
    return [c for c in child_processes(pid) if cpu_seconds(c) >= 0.05]


EDITS = [
    # keys typed (names of KEYS or text), the input line afterwards, the cursor column
    (["12345", "left", "left", "backspace"], "1245", 2),
    (["12345", "home", "delete"], "2345", 0),
    (["12345", "ctrl_a", "ctrl_f", "ctrl_f", "ctrl_k"], "12", 2),
    (["12345", "ctrl_b", "ctrl_b", "ctrl_u"], "45", 0),
    (["12345", "home", "end", "9"], "123459", 6),
    (["12345", "home", "ctrl_e", "ctrl_b", "9"], "123495", 5),
    (["Sin(12)+Cos(3)", "ctrl_left", "ctrl_left", "x"], "Sin(12)+xCos(3)", 9),
    (["Sin(12)+Cos(3)", "home", "ctrl_right", "ctrl_right", "x"], "Sin(12x)+Cos(3)", 7),
    (["Sin(12)+Cos(3)", "alt_b", "alt_b", "alt_b", "x"], "Sin(x12)+Cos(3)", 5),
    (["Sin(12)+Cos(3)", "home", "alt_f", "x"], "Sinx(12)+Cos(3)", 4),
    (["1.5e3+ArcTg(2)", "ctrl_w"], "1.5e3+ArcTg(", 12),
    (["1.5e3+ArcTg(2)", "left", "left", "alt_backspace"], "1.5e3+2)", 6),
    (["1.5e3+ArcTg(2)", "home", "alt_d"], "+ArcTg(2)", 0),
    (["12", "right", "right", "left", "3"], "132", 2),
]


def case_editing_keys(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        for keys, text, cursor in EDITS:
            t.send(CLEAR)
            for k in keys:
                t.send(KEYS.get(k, k.encode()))
            t.wait_for(shows(raw_lines(cli, text)), f"{keys}: the lines of {text!r}")
            t.wait_for(lambda t: t.input_text() == text and
                       (t.screen.cursor.x, t.screen.cursor.y) == (4 + cursor, 0),
                       f"{keys}: the input {text!r} with the cursor at {cursor}")
    finally:
        t.close()


def case_pasting_a_long_text(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home}, cols=40)
    try:
        long_text = "+".join(["1"] * 300)  # 599 characters at once, as a paste sends them
        t.send(long_text)
        t.wait_for(shows(raw_lines(cli, long_text)), "the value of the pasted sum, 300")
        check(t.row(0)[4] == "…" and t.row(0)[4:].rstrip().endswith("+1"),
              f"the input line cut at its start with a mark: {t.row(0)!r}")
        t.send(KEYS["home"])
        t.wait_for(lambda t: t.row(0).rstrip().endswith("…") and t.row(0)[4:6] == "1+",
                   "the start of the text, cut at its end")
        # 200,001 characters: evaluated once, shown without work per character.
        chain = "1" + "-1" * 100000
        t.send(CLEAR)
        for i in range(0, len(chain), 4096):
            t.send(chain[i:i + 4096])
            t.read_some(0)
        t.wait_for(lambda t: t.field(0) == "-99999" and t.input_text().endswith("1-1"),
                   "the value of the pasted chain", timeout=60)
    finally:
        t.close()


def case_history_across_two_runs(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type("1+1")
        t.wait_for(shows(raw_lines(cli, "1+1")), "1+1")
        t.send(KEYS["enter"])  # records 1+1, copies 2
        t.wait_for(typed("2"), "the copied 2")
        t.type("3*3")  # replaces the selected 2
        t.wait_for(shows(raw_lines(cli, "3*3")), "3*3")
        t.send(KEYS["esc"])  # records 3*3 when leaving
        check(t.wait_exit() == 0, "Esc leaves")
    finally:
        t.close()
    stored = open(os.path.join(home, "calc", "history"), encoding="utf-8").read()
    check(stored == "1+1\n3*3\n", f"the history file holds {stored!r}")
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type("5")
        steps = [("up", "3*3"), ("up", "1+1"), ("up", "1+1"), ("down", "3*3"), ("down", "5")]
        for key, text in steps:
            t.send(KEYS[key])
            t.wait_for(typed(text), f"{key} to {text!r}")
            t.wait_for(shows(raw_lines(cli, text)), f"the lines of {text!r}")
    finally:
        t.close()


def case_resize_redraws(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home}, cols=60)
    try:
        t.type("1e20")
        t.wait_for(shows(raw_lines(cli, "1e20")), "1e20")
        t.resize(20, 12)
        expected = raw_lines(cli, "1e20")
        # 16 cells: the Dec text (21 digits) and the Exp text are cut with a mark.
        t.wait_for(lambda t: t.field(0) == expected[0][:15] + "…" and
                   t.field(4) == expected[4][:15] + "…" and t.field(1) == expected[1],
                   "the lines cut to 20 columns")
        check(all(len(r) == 20 for r in t.screen.display), "nothing wraps")
        t.resize(70, 14)
        t.wait_for(lambda t: t.fields() == expected and "Esc leave" in t.row(13),
                   "the whole lines at 70 columns, the keys row at the new bottom")
    finally:
        t.close()


def case_a_cut_line_scrolls_when_focused(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home}, cols=40)
    try:
        t.type("1e300")
        dec = raw_lines(cli, "1e300")[0]
        t.wait_for(lambda t: t.field(0) == dec[:35] + "…", "the Dec line cut at its end")
        t.send(KEYS["tab"] + KEYS["end"])
        t.wait_for(lambda t: t.field(0) == "…" + dec[-35:], "the Dec line's end")
        t.send(KEYS["home"] + KEYS["right"])
        t.wait_for(lambda t: t.field(0) == "…" + dec[1:35] + "…", "one character on")
    finally:
        t.close()


def colour_of(t, row, col):
    cell = t.screen.buffer[row][col]
    return cell.fg, cell.bg


def case_colours_and_no_color(cli, home):
    runs = [({}, "xterm-256color", ("d70000", "444444"), "af0000"),
            ({"NO_COLOR": "1"}, "xterm-256color", ("default", "default"), "default"),
            ({}, "vt100", ("default", "default"), "default")]
    for env, term, field, label in runs:
        t = open_view(cli, env={"XDG_STATE_HOME": home, **env}, term=term)
        try:
            t.type("7")
            t.wait_for(shows(raw_lines(cli, "7")), "7")
            what = f"{env} TERM={term}"
            check(colour_of(t, 1, 59) == field, f"{what}: field {colour_of(t, 1, 59)}")
            check(colour_of(t, 0, 10) == field, f"{what}: input {colour_of(t, 0, 10)}")
            check(t.screen.buffer[1][0].fg == label, f"{what}: label {t.screen.buffer[1][0].fg}")
        finally:
            t.close()


def case_a_long_evaluation_does_not_hold_keys_back(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.send(ENDLESS)
        t.wait_for(lambda t: t.fields() == ["computing…"] * 5, "the lines saying computing")
        t.wait_for(lambda t: evaluating(t.pid), "an evaluation computing")
        # Keys keep coming while it runs: each shows at once and abandons it.
        shown = ENDLESS
        for c in "+1":
            t.send(c)
            shown += c
            t.wait_for(lambda t: t.input_text().endswith(shown[-20:]),
                       f"the key {c!r} shown while the value is computed", timeout=2)
            check(t.fields() == ["computing…"] * 5, "still computing after a key")
            check(len(evaluating(t.pid)) <= 1, "abandoned evaluations are gone")
        t.send(CLEAR + b"Sqrt(16)")
        t.wait_for(shows(raw_lines(cli, "Sqrt(16)")), "the next text's value", timeout=5)
        busy = evaluating(t.pid)
        check(busy == [], f"no evaluation left running: {busy}")
        # The nested integral, with keys arriving while it is computed.
        t.send(CLEAR + NESTED.encode())
        time.sleep(0.1)
        t.send("*2")
        t.wait_for(typed(NESTED + "*2"), "the keys after the integral", timeout=2)
        t.wait_for(shows(raw_lines(cli, NESTED + "*2")), "the doubled integral", timeout=20)
    finally:
        t.close()


def case_line_mode_without_a_terminal(cli, home):
    # Standard input a pipe, output a terminal: line mode, as scripts expect.
    t = Terminal(cli, args=["--lines"], env={"XDG_STATE_HOME": home})
    try:
        t.send("0x1F\r")
        t.wait_for(lambda t: "Dec  31" in t.text(), "line mode's block with --lines")
        t.send(KEYS["ctrl_d"])
        check(t.wait_exit() == 0, "line mode ends at the end of input")
    finally:
        t.close()
    # --raw is a form of line mode's output: on a terminal too.
    t = Terminal(cli, args=["--raw"], env={"XDG_STATE_HOME": home})
    try:
        t.send("0x1F\r")
        t.wait_for(lambda t: "3.10000000000000000E+001" in t.text() and "Dec" not in t.text(),
                   "line mode's raw block")
        t.send(KEYS["ctrl_d"])
        check(t.wait_exit() == 0, "line mode ends at the end of input")
    finally:
        t.close()
    piped = subprocess.run([cli], input=b"0x1F\n", capture_output=True, env=dict(
        os.environ, TERM="xterm"))
    check(piped.stdout == b"Dec  31\nHex  1F\nOct  37\nBin  11111\nExp  3.10000000000000000E+001\n",
          f"piped input gives line mode: {piped.stdout!r}")
    t = Terminal(cli, env={"XDG_STATE_HOME": home}, term="dumb")
    try:
        t.send("0x1F\r")
        t.wait_for(lambda t: "Dec  31" in t.text(), "line mode on a dumb terminal")
        t.send(KEYS["ctrl_d"])
        check(t.wait_exit() == 0, "line mode ends at the end of input")
    finally:
        t.close()


def case_the_end_of_the_keys_leaves(cli, home):
    # --live with keys that end (here none): the view leaves instead of
    # waiting for keys that cannot come.
    t = Terminal("/bin/sh", args=["-c", f"exec {cli} --live </dev/null"],
                 env={"XDG_STATE_HOME": home})
    try:
        check(t.wait_exit() == 0, "the view leaves at the end of its keys")
        check(termios.tcgetattr(t.fd) == t.modes_before, "terminal modes restored")
    finally:
        t.close()


def case_ctrl_z_suspends_and_fg_resumes(cli, home):
    # Job control needs a shell on the terminal.
    t = Terminal("/bin/bash", args=["--norc", "--noprofile", "-i"],
                 env={"PS1": "shell$ ", "XDG_STATE_HOME": home})
    try:
        t.wait_for(lambda t: "shell$" in t.text(), "the shell's prompt")
        t.send(f"{cli}\r")
        t.wait_for(lambda t: t.field(0) == "0", "the view")
        t.type("1+2")
        t.wait_for(shows(raw_lines(cli, "1+2")), "1+2")
        t.send(b"\x1a")
        t.wait_for(lambda t: "Stopped" in t.text() and t.screen.display[t.screen.cursor.y]
                   .startswith("shell$"), "the shell back with the view stopped")
        t.screen.reset()
        t.send("fg\r")
        t.wait_for(lambda t: t.input_text() == "1+2" and t.fields() == raw_lines(cli, "1+2"),
                   "the whole view drawn again")
        t.send(KEYS["esc"])
        t.wait_for(lambda t: "shell$" in t.row(t.screen.cursor.y), "the prompt after leaving")
        t.send("exit\r")
        t.wait_exit()
    finally:
        t.close()


def case_failures_are_told_on_the_last_row(cli, home):
    # An evaluation that dies: its lines stay empty and the last row says why.
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.send(ENDLESS)
        t.wait_for(lambda t: evaluating(t.pid), "an evaluation computing")
        os.kill(evaluating(t.pid)[0], signal.SIGTERM)  # ends it as it would end the view
        t.wait_for(lambda t: "The evaluation stopped by Terminated." in t.row(11) and
                   t.fields() == [""] * 5, "the failure told")
        t.send(CLEAR + b"7")
        t.wait_for(lambda t: t.fields() == raw_lines(cli, "7") and "Esc leave" in t.row(11),
                   "the next value, the note gone")
    finally:
        t.close()
    # A history that cannot be written: a file stands where its folder should.
    open(os.path.join(home, "calc"), "w").close()
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type("1+1")
        t.send(KEYS["enter"])
        t.wait_for(lambda t: "The history could not be written" in t.row(11), "the history's note")
        t.wait_for(typed("2"), "the copied value")
        t.send(KEYS["up"])
        t.wait_for(typed("1+1"), "the entry still kept for this run")
    finally:
        t.close()


def case_random_expressions_against_the_model(cli, home):
    # The independent model of the language (verification/reference/) gives the five texts.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "verification", "reference"))
    import compare_with_model
    import reference_model
    check(reference_model.mpmath is not None,
          f"{sys.executable} has no mpmath module (Debian: python3-mpmath) for the model")
    texts = [x for x in compare_with_model.corpus(80, 12) if "\t" not in x]  # Tab moves the focus
    t = open_view(cli, env={"XDG_STATE_HOME": home}, cols=330, rows=8)
    try:
        for text in texts:
            t.send(CLEAR + text.encode())
            want = reference_model.evaluate_lines(text)
            t.wait_for(lambda t: t.fields() == want and
                       (len(text) > 300 or t.input_text() == text.rstrip()),
                       f"{text!r} and the model's lines of it: {want}")
    finally:
        t.close()


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES))
        return 0
    if pyte is None:
        print(f"{sys.executable} has no pyte module: install python3-pyte (Debian) to run the "
              "live view's tests", file=sys.stderr)
        return 1
    cli, name = sys.argv[1], sys.argv[2]
    KEYS.update(function_keys("xterm-256color"))
    with tempfile.TemporaryDirectory() as home:
        try:
            CASES[name](cli, home)
        except Failure as failure:
            print(f"{name}: {failure}", file=sys.stderr)
            return 1
    print(f"{name}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
