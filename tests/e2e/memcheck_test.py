"""fourwindows under valgrind's memcheck in a virtual X server, driven with
real mouse and keys through more than 300 frames: no memory errors and no
definite leaks.

Two SDL settings keep memcheck's run short: the software renderer and a
plain X11 window surface. Otherwise SDL draws through Mesa's JIT-compiled
rasteriser, and under memcheck a frame takes seconds instead of tens of
milliseconds. The program's own code runs the same either way: it hands SDL
a streaming texture each frame whichever renderer shows it.

Frames are counted by the X server, not guessed from time: count_frames
watches the screen window's damage reports, and every flip puts the whole
window's picture in one request (see count_frames.c)."""

import os
import re
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from fourwindows_test import opened_windows  # noqa: E402

MIN_FRAMES = 300
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "valgrind.supp")
SOFTWARE_SCREEN = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
# Everything is some 30 times slower under memcheck: long waits, and input
# held for several frames even at a few frames a second.
SLOW = 120.0
HOLD = 0.3


class FrameCounter:
    """count_frames running on a window; frames() is the count so far."""

    def __init__(self, display, window):
        self.process = subprocess.Popen([harness.program("VANTREL_COUNT_FRAMES"), str(window)],
                                        env=display.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.count = 0
        self.ready = threading.Event()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        if not self.ready.wait(harness.TIMEOUT):
            self.close()
            raise AssertionError("count_frames did not start")

    def read(self):
        for line in self.process.stdout:
            if line.strip() == "ready":
                self.ready.set()
            elif line.strip().isdigit():
                self.count = int(line)

    def frames(self):
        return self.count

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=harness.TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(harness.TIMEOUT)
        self.process.stdout.close()


def summary(log, pid):
    """Memcheck's figures for one process of the log: errors and the bytes
    definitely, indirectly and possibly lost."""
    mine = "\n".join(line[len(f"=={pid}== "):] for line in log.splitlines()
                     if line.startswith(f"=={pid}== "))
    errors = re.search(r"ERROR SUMMARY: ([\d,]+) errors", mine)
    if not errors:
        raise AssertionError(f"no error summary for process {pid}; did valgrind finish?")
    figures = {"errors": int(errors.group(1).replace(",", ""))}
    for kind in ("definitely", "indirectly", "possibly"):
        lost = re.search(rf"{kind} lost: ([\d,]+) bytes", mine)
        # With nothing left at the end valgrind prints no leak summary.
        figures[kind] = int(lost.group(1).replace(",", "")) if lost else 0
    return figures


class MemcheckTest(unittest.TestCase):
    def setUp(self):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.mouse = (0, 0)

    def move_mouse(self, x, y, steps=3):
        self.display.move_mouse(x - self.mouse[0], y - self.mouse[1], steps)
        self.mouse = (x, y)

    def drag(self, start, end):
        self.move_mouse(*start)
        self.display.press(HOLD)
        self.move_mouse(*end, steps=4)
        self.display.release(HOLD, settle=HOLD)

    def drive_once(self):
        """One round of everything the program reacts to; it ends with the
        windows as they opened, none of them active."""
        display = self.display
        self.drag((150, 110), (190, 130))  # window 1 by its title bar
        self.drag((190, 130), (150, 110))
        self.drag((503, 500), (563, 500))  # window 2 by its right edge
        self.drag((563, 500), (503, 500))
        self.drag((350, 603), (350, 640))  # and by its bottom edge
        self.drag((350, 640), (350, 603))
        self.move_mouse(600, 950)
        display.xdotool("mousedown", 3)  # the right button on the background
        time.sleep(HOLD)
        display.xdotool("mouseup", 3)
        display.xdotool("click", 4)  # the wheel, both ways
        display.xdotool("click", 5)
        for number in range(1, 5):
            display.key(f"F{number}", HOLD)  # hide
            display.key(f"F{number}", HOLD)  # and show again
        self.drag((1100, 900), (1100, 900))  # a press on the background

    def test_no_memory_errors_and_no_definite_leaks(self):
        log_path = harness.screenshot_path("fourwindows-memcheck.log")
        os.makedirs(os.path.dirname(log_path), exist_ok=True)
        valgrind = ["valgrind", "--tool=memcheck", "--error-exitcode=99", "--leak-check=full",
                    "--errors-for-leak-kinds=definite", f"--suppressions={SUPPRESSIONS}",
                    "--show-error-list=yes", f"--log-file={log_path}"]
        program = self.display.start(harness.program("VANTREL_FOURWINDOWS"), SOFTWARE_SCREEN, valgrind)
        self.addCleanup(program.kill)
        window = self.display.wait_for_window("Vantrel Test", timeout=SLOW)
        counter = FrameCounter(self.display, window)
        self.addCleanup(counter.close)
        windows = opened_windows()
        harness.wait_for_screen(self.display, windows, (0, 0), "the four windows as opened", timeout=SLOW)

        rounds = 0
        deadline = time.monotonic() + SLOW
        while rounds == 0 or counter.frames() < MIN_FRAMES:
            self.assertLess(time.monotonic(), deadline,
                            f"only {counter.frames()} frames after {rounds} rounds of input")
            self.drive_once()
            rounds += 1
        # The input reached the program: everything is back as it opened, and
        # the last press on the background left no window active.
        windows[3].active = False
        harness.wait_for_screen(self.display, windows, self.mouse, "the windows after the drive", timeout=SLOW)
        frames = counter.frames()

        self.display.key("Escape", 1.0)
        code = program.wait(timeout=SLOW)
        with open(log_path) as log_file:
            log = log_file.read()
        main = re.search(r"^==(\d+)== Command: ", log, re.MULTILINE)
        self.assertTrue(main, f"no valgrind header in {log_path}")
        figures = summary(log, main.group(1))
        print(f"\nmemcheck after {frames} frames and {rounds} rounds of input: {figures['errors']} errors, "
              f"{figures['definitely']} bytes definitely, {figures['indirectly']} indirectly and "
              f"{figures['possibly']} possibly lost; log in {log_path}", file=sys.stderr)
        self.assertEqual(figures["errors"], 0, f"memory errors, see {log_path}")
        self.assertEqual(figures["definitely"], 0, f"definite leaks, see {log_path}")
        self.assertEqual(code, 0, f"exit code {code}; see {log_path}\n{program.output}")
        # Processes forked by the libraries report on their own; none may err.
        for pid in set(re.findall(r"^==(\d+)== ERROR SUMMARY", log, re.MULTILINE)):
            self.assertEqual(summary(log, pid)["errors"], 0, f"process {pid}: see {log_path}")


if __name__ == "__main__":
    unittest.main()
