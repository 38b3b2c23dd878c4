#!/usr/bin/python3
"""The built program on a terminal as a person sees it: a pseudo-terminal whose other end is
pyte, a terminal emulator that keeps a screen, answers where its cursor is, and draws the
characters of ambiguous width one column wide. A shell script stands before the program as
a user's does (a clear, its own line of text), and keys are typed before the program
starts, or several lines at once at a prompt; the screen is then read line by line. Every step waits for a state (bytes seen,
text on the screen, a script let go on through a FIFO), never for a time.

Run by CTest with ISHIOKI_PROGRAM set to the program; exits 77 (skipped) with one line
saying why where pyte or a pseudo-terminal cannot be had.
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import tempfile
import termios
import time
import unittest

try:
    import pyte
except ImportError:
    print("skipped: python3-pyte is not installed (it is the terminal whose screen is read)")
    sys.exit(77)

try:
    for end in os.openpty():
        os.close(end)
except OSError:
    print("skipped: no pseudo-terminal can be opened here (is /dev/pts mounted?)")
    sys.exit(77)

PROGRAM = os.environ.get("ISHIOKI_PROGRAM", "")
PROMPT = "どこに置きますか [11～58] ? "
HEADER = "　　　-1  -2  -3  -4  -5  -6  -7  -8"
CLEAR = b"\x1b[H\x1b[2J"
ROWS, COLUMNS = 60, 80
# How long a state is waited for before the test fails: not a time the test depends on.
PATIENCE = 60


class Terminal:
    """A terminal running `script` (sh -c) in its foreground, shown on a pyte screen."""

    def __init__(self, script):
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.screen.write_process_input = self._answer
        self.stream = pyte.ByteStream(self.screen)
        self.received = b""
        environment = {"PATH": "/usr/bin:/bin", "TERM": "xterm", "LC_ALL": "C.UTF-8",
                       "ISHIOKI": PROGRAM}
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            os.execve("/bin/sh", ["sh", "-c", script], environment)
        self.pid, self.fd = pid, fd
        self.status = None

    def _answer(self, text):
        os.write(self.fd, text.encode())

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            block = os.read(self.fd, 4096)
        except OSError:  # the terminal's other end is closed: the program has gone
            block = b""
        if not block:
            return False
        self.received += block
        self.stream.feed(block)
        return True

    def wait_for(self, state, what):
        """Reads what comes until state() holds; fails the test if it never does."""
        deadline = time.monotonic() + PATIENCE
        while not state():
            left = deadline - time.monotonic()
            if left <= 0 or not self._read(min(left, 1.0)):
                if state():
                    return
                raise AssertionError(f"never came: {what}\n{self.shown()}")

    def lines(self):
        return [line.rstrip() for line in self.screen.display]

    def shown(self):
        return "\n".join(f"{n:2}|{line}" for n, line in enumerate(self.lines()) if line)

    def prompts(self):
        return [n for n, line in enumerate(self.lines()) if line.startswith(PROMPT.rstrip())]

    def finish(self):
        """Ends the game with Ctrl-C and waits for the program."""
        self.type("\x03")
        while self._read(1.0):
            pass
        _, self.status = os.waitpid(self.pid, 0)
        os.close(self.fd)


def let_go(fifo):
    """Lets a script waiting in `cat FIFO` go on."""
    os.close(os.open(fifo, os.O_WRONLY))


class TypedBeforeTheStartTest(unittest.TestCase):
    def setUp(self):
        if not PROGRAM:
            self.skipTest("ISHIOKI_PROGRAM names no program")
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.fifo = os.path.join(folder.name, "go")
        os.mkfifo(self.fifo)

    def run_typed(self, script, keys, then="", written_first=b""):
        """Runs `script`, types `keys` once it has written `written_first`, lets it go on,
        types `then` at the first prompt, and gives the terminal with the second prompt on
        screen."""
        terminal = Terminal(script.replace("FIFO", self.fifo))
        self.addCleanup(lambda: terminal.status is not None or terminal.finish())
        terminal.wait_for(lambda: written_first in terminal.received, "the script's text")
        terminal.type(keys)
        echo = keys.replace("\r", "")
        terminal.wait_for(lambda: echo in "".join(terminal.lines()), "the keys' echo")
        let_go(self.fifo)
        terminal.wait_for(lambda: len(terminal.prompts()) >= 1, "the first prompt")
        terminal.type(then)
        terminal.wait_for(lambda: len(terminal.prompts()) >= 2, "the second prompt")
        return terminal

    def assert_played_where_shown(self, terminal):
        """The first prompt shows the move 23, and it was played (row 2 of the next board);
        that board starts a line of its own, and the second prompt shows nothing typed."""
        lines = terminal.lines()
        first, second = terminal.prompts()[:2]
        self.assertEqual(lines[first], PROMPT + "23", terminal.shown())
        self.assertEqual(lines[first + 1], HEADER, terminal.shown())
        row_2 = [line for line in lines[first:second] if line.startswith("  2-")]
        self.assertIn("●", "".join(row_2), terminal.shown())
        self.assertEqual(lines[second], PROMPT.rstrip(), terminal.shown())

    def test_a_line_typed_before_a_scripts_own_text_stays_and_plays_at_the_prompt(self):
        # clear; sleep 2; echo loading...; sleep 2; ishioki, with 23 Enter typed during the
        # first sleep: the script's line stays, and so does the terminal's echo above it.
        terminal = self.run_typed(
            'printf "\\033[H\\033[2J"; cat FIFO >/dev/null; echo loading...; exec "$ISHIOKI"',
            "23\r", written_first=CLEAR)
        lines = terminal.lines()
        self.assertEqual(lines[:3], ["23", "loading...", HEADER], terminal.shown())
        self.assert_played_where_shown(terminal)

    def test_a_line_typed_before_a_clear_shows_at_the_first_prompt(self):
        # sleep 3; clear; ishioki (or ssh -t host 'clear; sleep 3; ishioki' while ssh logs
        # in), with 23 Enter typed during the sleep; the terminal asked, or the width said
        # and the line read as the terminal edited it.
        for said in ["", " --ambiguous-width=1"]:
            with self.subTest(said=said):
                terminal = self.run_typed(
                    'cat FIFO >/dev/null; printf "\\033[H\\033[2J"; exec "$ISHIOKI"' + said,
                    "23\r")
                self.assertEqual(terminal.lines()[0], HEADER, terminal.shown())
                self.assert_played_where_shown(terminal)
                terminal.finish()

    def test_keys_typed_before_a_clear_show_at_the_first_prompt(self):
        # The same without Enter: the keys show at the first prompt, where Enter plays them.
        terminal = self.run_typed('cat FIFO >/dev/null; printf "\\033[H\\033[2J"; exec "$ISHIOKI"',
                                  "23", then="\r")
        self.assertEqual(terminal.lines()[0], HEADER, terminal.shown())
        self.assert_played_where_shown(terminal)

    def test_keys_typed_before_a_scripts_text_on_their_line_stay_and_play_at_the_prompt(self):
        # sleep 2; printf loading...; ishioki, with 23 typed during the sleep: the script's
        # text follows them on their line, and stays whole; the board starts on the next.
        terminal = self.run_typed('cat FIFO >/dev/null; printf loading...; exec "$ISHIOKI"',
                                  "23", then="\r")
        lines = terminal.lines()
        self.assertEqual(lines[:2], ["23loading...", HEADER], terminal.shown())
        self.assert_played_where_shown(terminal)


class LinesTypedAtOnceTest(unittest.TestCase):
    def test_after_two_lines_at_once_each_board_follows_its_prompt_line(self):
        # The terminal edits the lines itself (the width is said, nothing asked). Two moves
        # typed at once at the first prompt: the second shows under the first, before the
        # next board, and again at its own prompt, where it plays.
        # The moves after, typed at their prompts, are followed by their board at once,
        # with no blank line between.
        if not PROGRAM:
            self.skipTest("ISHIOKI_PROGRAM names no program")
        terminal = Terminal('exec "$ISHIOKI" --ambiguous-width=1')
        self.addCleanup(lambda: terminal.status is not None or terminal.finish())
        terminal.wait_for(lambda: len(terminal.prompts()) == 1, "the first prompt")
        terminal.type("23\r45\r")
        terminal.wait_for(lambda: len(terminal.prompts()) == 3, "the third prompt")
        terminal.type("11\r")
        terminal.wait_for(lambda: len(terminal.prompts()) == 4, "the fourth prompt")
        lines = terminal.lines()
        first, second, third, fourth = terminal.prompts()
        self.assertEqual(lines[first:first + 3], [PROMPT + "23", "45", HEADER], terminal.shown())
        self.assertEqual(lines[second:second + 2], [PROMPT + "45", HEADER], terminal.shown())
        self.assertEqual(lines[third:third + 2], [PROMPT + "11", HEADER], terminal.shown())
        self.assertEqual(lines[fourth], PROMPT.rstrip(), terminal.shown())

if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
