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
    "ctrl_f": b"\x06", "ctrl_g": b"\x07", "ctrl_k": b"\x0b", "ctrl_n": b"\x0e", "ctrl_p": b"\x10",
    "ctrl_r": b"\x12", "ctrl_s": b"\x13", "ctrl_u": b"\x15", "ctrl_w": b"\x17", "ctrl_y": b"\x19",
    "ctrl_undo": b"\x1f", "alt_w": b"\x1bw",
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

    def __init__(self, cli, args=(), env=None, cols=60, rows=12, term="xterm-256color", unset=()):
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.output = bytearray()  # all that came, for the sequences pyte does not keep
        environment = dict(os.environ, TERM=term)
        for name in ("NO_COLOR", "TMUX", "ESCDELAY", *unset):
            environment.pop(name, None)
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
        self.output += data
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
    # The last row is drawn last: then the whole view is there.
    t.wait_for(lambda t: t.field(0) == "0" and t.row(t.screen.lines - 1).strip(),
               "the view with the empty input's lines")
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
    t = open_view(cli, env={"XDG_STATE_HOME": home}, cols=80, rows=20)
    try:
        t.type("1+1")
        t.send(KEYS["f1"])
        t.wait_for(lambda t: "The language" in t.text() and "Integral(a, b, f)" in t.text(),
                   "the help page with the functions")
        t.send(KEYS["page_down"] * 2)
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
        # Up and Down go through the entries that start with the text before
        # the cursor, which stays there; from an empty line through all.
        t.type("3")
        steps = [("up", "3*3", 1), ("up", "3*3", 1), ("down", "3", 1), ("ctrl_u", "", 0),
                 ("up", "3*3", 3), ("up", "1+1", 3), ("up", "1+1", 3), ("down", "3*3", 3),
                 ("down", "", 0), ("ctrl_p", "3*3", 3), ("ctrl_p", "1+1", 3)]
        for key, text, cursor in steps:
            t.send(KEYS[key])
            t.wait_for(lambda t: t.input_text() == text and t.screen.cursor.x == 4 + cursor,
                       f"{key} to {text!r} with the cursor at {cursor}")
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


def luminance(rgb):
    """The relative luminance of a colour given as six hexadecimal digits (WCAG 2)."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(rgb[i:i + 2], 16)) for i in (0, 2, 4))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(fg, bg):
    high, low = sorted([luminance(fg), luminance(bg)], reverse=True)
    return (high + 0.05) / (low + 0.05)


def case_colours_and_no_color(cli, home):
    # The shades are xterm's 256-colour values; texts need 4.5:1, labels 3:1.
    runs = [({}, "xterm-256color", ("ff5f5f", "262626"), ("ff0000", "262626"), False),
            ({}, "screen", ("red", "black"), ("red", "black"), True),  # 8 colours: bold is bright
            ({"NO_COLOR": "1"}, "xterm-256color", ("default", "default"), ("default", "default"),
             False),
            ({}, "vt100", ("default", "default"), ("default", "default"), False)]
    for env, term, field, label, bold in runs:
        t = open_view(cli, env={"XDG_STATE_HOME": home, **env}, term=term)
        try:
            t.type("7")
            t.wait_for(shows(raw_lines(cli, "7")), "7")
            what = f"{env} TERM={term}"
            check(colour_of(t, 1, 59) == field, f"{what}: field {colour_of(t, 1, 59)}")
            check(colour_of(t, 0, 10) == field, f"{what}: input {colour_of(t, 0, 10)}")
            check(colour_of(t, 1, 0) == label, f"{what}: label {colour_of(t, 1, 0)}")
            check(t.screen.buffer[1][59].bold == bold, f"{what}: bold {not bold}")
            if term == "xterm-256color" and not env:
                check(contrast(*field) >= 4.5, f"the texts' contrast {contrast(*field):.2f}")
                check(contrast(*label) >= 3, f"the labels' contrast {contrast(*label):.2f}")
                footer = colour_of(t, 11, 0)
                check(contrast(*footer) >= 3, f"the last row's contrast {footer}")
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


# Each key in the forms terminals send it, whatever TERM says: xterm's in
# both cursor-key modes, VT220's, rxvt's, the Linux console's, screen's and
# tmux's, with Shift, Ctrl and Alt. From the end of KEY_TEXT (or from its
# start where `home` is set): where the cursor goes, or what the text becomes.
KEY_TEXT = "Sin(12)+Cos(3)"
KEY_FORMS = [
    # name, forms, from the start, the text afterwards, the cursor afterwards
    ("left", [b"\x1b[D", b"\x1bOD", b"\x1b[1;2D", b"\x02"], False, KEY_TEXT, 13),
    ("word left", [b"\x1b[1;5D", b"\x1b[1;3D", b"\x1b[5D", b"\x1bOd", b"\x1b\x1b[D",
                   b"\x1bO5D", b"\x1bb"], False, KEY_TEXT, 12),
    ("home", [b"\x1b[H", b"\x1bOH", b"\x1b[1~", b"\x1b[7~", b"\x1b[1;5H", b"\x1b[7$", b"\x01"],
     False, KEY_TEXT, 0),
    ("right", [b"\x1b[C", b"\x1bOC", b"\x1b[1;2C", b"\x06"], True, KEY_TEXT, 1),
    ("word right", [b"\x1b[1;5C", b"\x1b[1;3C", b"\x1bOc", b"\x1b\x1b[C", b"\x1bf"], True,
     KEY_TEXT, 3),
    ("end", [b"\x1b[F", b"\x1bOF", b"\x1b[4~", b"\x1b[8~", b"\x1b[1;5F", b"\x1b[8^", b"\x05"],
     True, KEY_TEXT, 14),
    ("delete", [b"\x1b[3~", b"\x1b[3;2~", b"\x1b[3$"], True, KEY_TEXT[1:], 0),
    ("ctrl+delete", [b"\x1b[3;5~", b"\x1b[3^"], True, KEY_TEXT[3:], 0),
    ("backspace", [b"\x7f", b"\x08"], False, KEY_TEXT[:-1], 13),
    # Keys the view has no use for, and reports: nothing happens, nothing is typed.
    ("nothing", [b"\x1b[2~", b"\x1b[2;5~", b"\x1b[5~", b"\x1b[6~", b"\x1bOQ", b"\x1b[1;2R",
                 b"\x1b[15~", b"\x1b[24;5~", b"\x1b[E", b"\x1bOE", b"\x1b[?1;2c", b"\x1b[I",
                 b"\x1b[201~", b"\x1b[[E", b"\x1b[0 q", b"\x1b[?2004;1$y"], False, KEY_TEXT, 14),
]
HELP_FORMS = [b"\x1bOP", b"\x1b[11~", b"\x1b[[A", b"\x1b[1;2P", b"\x1b[11;5~", b"\x07"]
# On a result line Up and Down move the focus, in every form.
FOCUS_FORMS = [(b"\x1b[A", 4), (b"\x1bOA", 3), (b"\x1b[1;5A", 2), (b"\x1b[a", 1),
               (b"\x1b[B", 2), (b"\x1bOB", 3), (b"\x1b[1;2B", 4), (b"\x1b[Z", 3)]
# The numeric keypad in application mode (SS3 and a letter) types what is on its keys.
KEYPAD = {"0": b"\x1bOp", "1": b"\x1bOq", "2": b"\x1bOr", "3": b"\x1bOs", "4": b"\x1bOt",
          "5": b"\x1bOu", "6": b"\x1bOv", "7": b"\x1bOw", "8": b"\x1bOx", "9": b"\x1bOy",
          "+": b"\x1bOk", "-": b"\x1bOm", "*": b"\x1bOj", "/": b"\x1bOo", ".": b"\x1bOn",
          ",": b"\x1bOl"}
KEYPAD_ENTER = b"\x1bOM"


def help_shown(t):
    """The help page drawn whole: its first line on top, its keys at the bottom."""
    return (t.row(0).startswith("calc-cli: the calculator") and
            t.row(t.screen.lines - 1).startswith("Up, Down, PgUp, PgDn"))


def cursor_at(text, cursor):
    return lambda t: t.input_text() == text and (t.screen.cursor.x, t.screen.cursor.y) == (
        4 + cursor, 0)


def case_keys_in_every_form_under_every_term(cli, home):
    for term in ["xterm-256color", "tmux-256color", "screen", "linux", "vt100"]:
        t = open_view(cli, env={"XDG_STATE_HOME": home}, term=term)
        try:
            for name, forms, from_start, text, cursor in KEY_FORMS:
                for form in forms:
                    what = f"TERM={term}: {name} as {form!r}"
                    t.send(CLEAR)
                    t.wait_for(typed(""), f"{what}: the line cleared")
                    t.send(KEY_TEXT.encode() + (b"\x01" if from_start else b"") + form)
                    t.wait_for(cursor_at(text, cursor), f"{what}: {text!r}, cursor at {cursor}")
            for form in HELP_FORMS:
                t.send(form)
                t.wait_for(help_shown, f"TERM={term}: help by {form!r}")
                t.send(KEYS["esc"])
                t.wait_for(lambda t: t.field(0) == raw_lines(cli, KEY_TEXT)[0] and
                           "Esc leave" in t.row(11),
                           f"TERM={term}: back from the help opened by {form!r}")
            t.send(KEYS["tab"] * 5)
            t.wait_for(lambda t: focused_row(t) == 5, f"TERM={term}: the Exp line focused")
            for form, row in FOCUS_FORMS:
                t.send(form)
                t.wait_for(lambda t: focused_row(t) == row, f"TERM={term}: {form!r} to row {row}")
            t.send(KEYS["tab"] * 3)
            t.wait_for(lambda t: focused_row(t) == 0, f"TERM={term}: back on the input line")
            typed_text = "12+3*4-5/6.7"
            t.send(CLEAR + b"".join(KEYPAD[c] for c in typed_text))
            t.wait_for(shows(raw_lines(cli, typed_text)), f"TERM={term}: the keypad's {typed_text}")
            check(t.input_text() == typed_text, f"TERM={term}: keypad typed {t.input_text()!r}")
            t.send(CLEAR + b"Log(2" + KEYPAD[","] + b"8)" + KEYPAD_ENTER)
            t.wait_for(typed(raw_lines(cli, "Log(2,8)")[0]), f"TERM={term}: keypad Enter copies")
        finally:
            t.close()


def case_esc_waits_for_the_rest_of_a_sequence(cli, home):
    # The rest of a key's sequence may come late on a slow link: within the
    # wait (300 ms unless ESCDELAY says) it is still the key.
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.send(b"12\x1b")
        time.sleep(0.15)
        t.send(b"[1;5")
        time.sleep(0.1)
        t.send(b"D")
        t.wait_for(cursor_at("12", 0), "Ctrl+Left in three pieces")
        t.send(b"\x1b")
        time.sleep(0.1)
        t.send(b"OF")
        t.wait_for(cursor_at("12", 2), "End in two pieces")
        check(t.status is None and os.waitpid(t.pid, os.WNOHANG)[0] == 0, "the view is still open")
    finally:
        t.close()
    for delay, least, most in [("40", 0.03, 0.25), ("1000", 0.9, 2.5)]:
        t = open_view(cli, env={"XDG_STATE_HOME": home, "ESCDELAY": delay})
        try:
            start = time.monotonic()
            t.send(KEYS["esc"])
            check(t.wait_exit() == 0, "Esc alone leaves")
            took = time.monotonic() - start
            check(least <= took <= most, f"ESCDELAY={delay}: Esc took {took:.3f} s")
        finally:
            t.close()


PASTE_ON, PASTE_OFF = b"\x1b[?2004h", b"\x1b[?2004l"


def case_pastes_are_text(cli, home):
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        check(PASTE_ON in t.output, "bracketed paste turned on")
        pastes = [
            # what the terminal sends, the input line afterwards
            (b"\x1b[200~10*10\r+5\t*2\x1b[201~", "10*10 +5 *2"),
            (b"\x1b[200~1\r\n2\n3\x1b[201~", "1 2 3"),
            (b"\x1b[200~\x1b[A\x03\x1b[201~", None),  # keys in a paste are text too
            (b"10*10\r+5", "10*10 +5"),  # a burst without the marks, as tmux may send it
        ]
        for data, text in pastes:
            t.send(CLEAR)
            t.wait_for(typed(""), "the line cleared")
            t.send(data)
            if text is None:
                text = "\ufffd[A\ufffd"  # Esc and Ctrl+C shown as characters without a glyph
                t.wait_for(lambda t: t.input_text() == text, f"the paste {data!r} as text")
                expected = raw_lines(cli, "\x1b[A\x03")
            else:
                t.wait_for(typed(text), f"the paste {data!r} as {text!r}")
                expected = raw_lines(cli, text)
            t.wait_for(shows(expected), f"the lines of the paste {data!r}")
            check(focused_row(t) == 0, f"the focus stays on the input line after {data!r}")
        # A paste in pieces, its end mark cut between two reads.
        t.send(CLEAR)
        t.wait_for(typed(""), "the line cleared")
        for part in [b"\x1b[200~2pow", b"10\r\x1b[20", b"1~+1"]:
            t.send(part)
            time.sleep(0.05)
        t.wait_for(typed("2pow10 +1"), "the paste in pieces, then a key")
        t.send(KEYS["esc"])
        check(t.wait_exit() == 0, "Esc leaves")
        check(t.output.rfind(PASTE_OFF) > t.output.rfind(PASTE_ON), "bracketed paste turned off")
    finally:
        t.close()


# What the view turns on and must turn off, as xterm-256color's description says.
MODES_OFF = [(b"\x1b[?1l\x1b>", "keypad mode"), (PASTE_OFF, "bracketed paste"),
             (b"\x1b[?1049l", "the alternate screen")]


def case_signals_restore_the_terminal_and_keep_the_draft(cli, home):
    for number, sig in enumerate([signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGTERM,
                                  signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE]):
        state = os.path.join(home, sig.name)
        t = open_view(cli, env={"XDG_STATE_HOME": state})
        try:
            draft = f"{number + 2}*6"
            t.type(draft)
            t.wait_for(shows(raw_lines(cli, draft)), draft)
            t.send(KEYS["enter"])  # the copied result is not a draft; 6*7 is
            t.wait_for(typed(raw_lines(cli, draft)[0]), "the copied value")
            t.send(KEYS["ctrl_u"] + b"6*7")
            t.wait_for(typed("6*7"), "the draft")
            seen = len(t.output)
            os.kill(t.pid, sig)
            status = t.wait_exit()
            check(status == -sig, f"{sig.name}: the view ends by the signal, not {status}")
            check(termios.tcgetattr(t.fd) == t.modes_before, f"{sig.name}: terminal modes restored")
            after = bytes(t.output[seen:])
            for sequence, mode in MODES_OFF:
                check(sequence in after, f"{sig.name}: {mode} turned off: {after!r}")
            check(not t.screen.cursor.hidden, f"{sig.name}: the cursor is visible again")
        finally:
            t.close()
        stored = open(os.path.join(state, "calc", "history"), encoding="utf-8").read()
        check(stored == f"{draft}\n6*7\n", f"{sig.name}: the history holds {stored!r}")
    # The terminal gone (its other side closed): the draft is kept all the same.
    state = os.path.join(home, "hangup")
    t = open_view(cli, env={"XDG_STATE_HOME": state})
    t.type("8*8")
    t.wait_for(shows(raw_lines(cli, "8*8")), "8*8")
    os.close(t.fd)
    for _ in range(100):
        if os.waitpid(t.pid, os.WNOHANG)[0]:
            break
        time.sleep(0.05)
    else:
        os.kill(t.pid, signal.SIGKILL)
        raise Failure("the view stayed on after its terminal went")
    stored = open(os.path.join(state, "calc", "history"), encoding="utf-8").read()
    check(stored == "8*8\n", f"after the hang-up the history holds {stored!r}")


def case_history_keeps_only_what_was_typed(cli, home):
    folder = os.path.join(home, "calc")
    os.makedirs(folder)
    path = os.path.join(folder, "history")
    with open(path, "w") as f:
        f.write("10+10")  # no line break at its end
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.send(KEYS["up"])
        t.wait_for(typed("10+10"), "the last line of a file without a final line break")
        t.send(KEYS["ctrl_u"] + b"11*11" + KEYS["enter"])
        t.wait_for(typed("121"), "the copied 121")
        t.send(KEYS["esc"])  # the copied result left as it is is no entry
        check(t.wait_exit() == 0, "Esc leaves")
    finally:
        t.close()
    stored = open(path, encoding="utf-8").read()
    check(stored == "10+10\n11*11\n", f"the history holds {stored!r}")
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type("1/0")
        t.wait_for(shows(raw_lines(cli, "1/0")), "the error")
        t.send(KEYS["enter"])
        t.wait_for(typed(raw_lines(cli, "1/0")[0]), "the error text copied")
        t.send(KEYS["end"])  # a move changes nothing
        t.send(KEYS["ctrl_c"])
        check(t.wait_exit() == 0, "Ctrl+C leaves")
    finally:
        t.close()
    stored = open(path, encoding="utf-8").read()
    check(stored == "10+10\n11*11\n1/0\n", f"the history holds {stored!r}")
    # Neither HOME nor XDG_STATE_HOME: the last row says so.
    t = open_view(cli, unset=("HOME", "XDG_STATE_HOME"))
    try:
        t.wait_for(lambda t: "History off" in t.row(11), "the note that history is off")
        t.type("1+1")
        t.wait_for(shows(raw_lines(cli, "1+1")), "1+1 without a history")
        check("History off" in t.row(11), "the note stays")
    finally:
        t.close()


def case_search_undo_and_yank(cli, home):
    folder = os.path.join(home, "calc")
    os.makedirs(folder)
    with open(os.path.join(folder, "history"), "w") as f:
        f.write("Sin(1)\n2+2\nSin(2)\n3*3\n")
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        t.type("7")
        t.send(KEYS["ctrl_r"] + b"Sin")
        t.wait_for(lambda t: cursor_at("Sin(2)", 0)(t) and "(reverse-i-search)`Sin'" in t.row(11),
                   "Ctrl+R Sin: the newest entry holding Sin")
        t.wait_for(shows(raw_lines(cli, "Sin(2)")), "its value shown at once")
        t.send(KEYS["ctrl_r"])
        t.wait_for(cursor_at("Sin(1)", 0), "Ctrl+R again: the next older")
        t.send(KEYS["ctrl_r"])
        t.wait_for(lambda t: "failed reverse-i-search" in t.row(11), "no older one")
        t.send(KEYS["ctrl_s"])
        t.wait_for(cursor_at("Sin(2)", 0), "Ctrl+S: newer again")
        t.send(KEYS["enter"])  # takes the entry, copies nothing
        t.wait_for(lambda t: "Esc leave" in t.row(11) and t.input_text() == "Sin(2)", "taken")
        t.send(KEYS["ctrl_r"] + b"+")
        t.wait_for(cursor_at("2+2", 1), "Ctrl+R +")
        t.send(KEYS["ctrl_g"])
        t.wait_for(lambda t: cursor_at("Sin(2)", 0)(t) and "Esc leave" in t.row(11),
                   "Ctrl+G gives the line back")
        t.send(KEYS["ctrl_r"] + b"3" + KEYS["right"])  # another key takes it and acts
        t.wait_for(cursor_at("3*3", 1), "a move ends the search")
        # Yank and undo.
        t.send(CLEAR + b"12+34" + KEYS["ctrl_w"])
        t.wait_for(typed("12+"), "Ctrl+W")
        t.send(KEYS["ctrl_a"] + KEYS["ctrl_y"])
        t.wait_for(cursor_at("3412+", 2), "Ctrl+Y puts back what Ctrl+W took")
        steps = [("12+", 3), ("12+34", 5), ("", 0), ("3*3", 1)]
        for text, cursor in steps:
            t.send(KEYS["ctrl_undo"])
            t.wait_for(lambda t: t.input_text() == text, f"Ctrl+_ back to {text!r}")
    finally:
        t.close()


def case_clipboard_through_the_terminal(cli, home):
    import base64
    runs = [("xterm-256color", {}, True), ("tmux-256color", {}, True),
            ("screen", {"TMUX": "/tmp/tmux-0/default,1,0"}, True), ("screen", {}, False),
            ("vt100", {}, False), ("linux", {}, False)]
    for term, env, takes in runs:
        t = open_view(cli, env={"XDG_STATE_HOME": home, **env}, term=term)
        try:
            check("Alt+W clipboard" in t.row(11), f"TERM={term}: the key named on the last row")
            t.type("2pow10+0.5")
            t.wait_for(shows(raw_lines(cli, "2pow10+0.5")), "the value")
            for keys, text in [(b"", "1024.5"), (KEYS["tab"] * 2, "401")]:
                seen = len(t.output)
                t.send(keys + KEYS["alt_w"])
                sequence = b"\x1b]52;c;" + base64.b64encode(text.encode()) + b"\x07"
                if takes:
                    t.wait_for(lambda t: f"Copied to the clipboard: {text}" in t.row(11),
                               f"TERM={term}: the word on the last row")
                    check(sequence in t.output[seen:], f"TERM={term}: {sequence!r} sent")
                else:
                    t.wait_for(lambda t: "Not copied: this terminal" in t.row(11),
                               f"TERM={term}: the word that it cannot")
                    check(b"\x1b]52" not in t.output, f"TERM={term}: nothing sent")
            t.send(b"x")  # the next key ends the word
            t.wait_for(lambda t: "Esc leave" in t.row(11), "the keys back on the last row")
        finally:
            t.close()


def help_pages(t):
    """Every line of the help page, scrolled by Down from its start to its end."""
    t.send(KEYS["home"])
    t.wait_for(help_shown, "the help's start")
    lines = [t.row(r) for r in range(t.screen.lines - 1)]
    while True:
        before = t.text()
        t.send(KEYS["down"])
        t.pump(0.03)
        if t.text() == before:
            t.pump(0.2)
            if t.text() == before:
                return lines
        t.wait_for(lambda t: t.row(t.screen.lines - 1).startswith("Up, Down"), "the page drawn")
        lines.append(t.row(t.screen.lines - 2))


def case_help_wraps_to_the_terminal_and_scrolls(cli, home):
    wide = open_view(cli, env={"XDG_STATE_HOME": home}, cols=120, rows=90)
    try:
        wide.send(KEYS["f1"])
        wide.wait_for(lambda t: "abandons it." in t.text(), "the whole help at 120 columns")
        words = " ".join(wide.row(r) for r in range(89)).split()
    finally:
        wide.close()
    t = open_view(cli, env={"XDG_STATE_HOME": home}, cols=56, rows=12)
    try:
        check("F1/Ctrl+G help" in t.row(11), f"both help keys named: {t.row(11)!r}")
        t.send(KEYS["ctrl_g"])
        t.wait_for(lambda t: "The language" in t.text() or "calc-cli" in t.text(), "the help")
        rows = help_pages(t)
        check(all("…" not in r for r in rows), "nothing cut at 56 columns")
        check(" ".join(rows).split() == words, "every word, in order, none cut apart")
        check(t.row(11).startswith("Up, Down, PgUp, PgDn: scroll"), f"its keys: {t.row(11)!r}")
        def page_words(t):
            return " ".join(t.row(r) for r in range(t.screen.lines - 1)).split()
        end = page_words(t)
        check(end == words[-len(end):], "the last page shows the end")
        t.send(KEYS["up"])
        t.wait_for(lambda t: page_words(t) != end and page_words(t)[-1] != words[-1],
                   "Up scrolls back one line")
        t.send(b"\x1b[5~" * 30)
        t.wait_for(lambda t: t.row(0).startswith("calc-cli: the calculator"), "Page Up to the start")
        t.send(KEYS["down"])
        t.wait_for(lambda t: not t.row(0).startswith("calc-cli"), "Down one line")
        t.send(KEYS["tab"])
        t.wait_for(lambda t: t.field(0) == "0", "any other key goes back")
    finally:
        t.close()


def case_text_without_a_glyph_as_in_line_mode(cli, home):
    # A combining mark, a zero-width space, a character no font has: the
    # view evaluates the text line mode is given, and shows each mark in a cell.
    t = open_view(cli, env={"XDG_STATE_HOME": home})
    try:
        for text, shown in [("1+e\u0301", "1+e\u25cc\u0301"), ("1\u200b2", "1\ufffd2"),
                            ("2*\u0378", "2*\ufffd")]:
            t.send(CLEAR)
            t.wait_for(typed(""), "the line cleared")
            t.type(text)
            expected = raw_lines(cli, text)
            check(expected != raw_lines(cli, text.encode("ascii", "ignore").decode()),
                  f"line mode calls {text!r} an error")
            t.wait_for(shows(expected), f"the lines of {text!r} as line mode gives them")
            t.wait_for(lambda t: "".join(c.data for c in [t.screen.buffer[0][x] for x in range(4, 4 + len(text))]) == shown and t.screen.cursor.x == 4 + len(text),
                       f"{text!r} shown as {shown!r}, a cell each")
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
