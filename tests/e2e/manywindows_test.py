"""manywindows under a virtual X server: the question at start answered from
the keyboard and with the mouse, the host window, the frame-rate readout, the
mouse on the windows, the close box and Escape."""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

READOUT_AREA = (0, 0, 160, 24)  # x0, y0, x1, y1


def cyan(r, g, b):
    return r <= 40 and g >= 200 and b >= 200


def readout_pixels(picture):
    return frozenset(picture.find(cyan, *READOUT_AREA))


def active_bar_end(r, g, b):
    """Colors near the right end of the active title bar's gradient; no other
    part of a window, inactive title bars included, comes close to them."""
    return abs(r - 128) <= 4 and abs(g - 180) <= 4 and abs(b - 208) <= 4


def active_bar_ends(picture):
    """The whole screen: the top window's bar may lie under the readout's
    rows, and the readout's cyan, blended with anything, never comes near."""
    return picture.find(active_bar_end)


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def background_spot(picture, size=9):
    """Centre of a size x size block of pure background, away from the
    readout and the cursor at the top-left corner, or None."""
    run = re.compile(b"(?:\x4f\x65\x7d){%d,}" % size)
    stride = picture.width * 3
    for y in range(40, picture.height - size, size):
        row = bytes(picture.data[y * stride : (y + 1) * stride])
        for match in run.finditer(row):
            start = match.start() + (-match.start()) % 3
            x = start // 3
            if x + size > picture.width or (match.end() - start) // 3 < size:
                continue
            block = [picture.pixel(x + i, y + j) for i in range(size) for j in range(size)]
            if all(c == harness.BACKGROUND for c in block):
                return x + size // 2, y + size // 2
    return None


class ManyWindowsTest(unittest.TestCase):
    def setUp(self):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.program = self.display.start(harness.program("VANTREL_MANYWINDOWS"))
        self.mouse = (0, 0)

    # -- Steps

    def question_box(self):
        box = self.display.wait_for_window("Question")
        x, y, width, height = self.display.geometry(box)
        self.assertGreater(width, 0)
        return box

    def answer_with_key(self, box, key):
        self.display.xdotool("windowfocus", "--sync", box)
        self.display.key(key)

    def screen_window(self):
        return self.display.wait_for_window("Vantrel Test")

    def is_full_screen(self, window):
        """The host window cannot be sized (its size hints fix 1280 x 1024);
        the full screen's window has no such limits. Both cover the desktop."""
        hints = self.display.property(window, "WM_NORMAL_HINTS")
        fixed = ("minimum size: 1280 by 1024" in hints and "maximum size: 1280 by 1024" in hints)
        return not fixed

    def wait_for_readout(self):
        return self.display.wait_for_picture(lambda p: len(readout_pixels(p)) > 20,
                                             "the cyan frame-rate readout")

    def move_mouse(self, x, y, steps=3):
        """Points at (x, y) of the host window's screen, which lies at the
        desktop's origin."""
        self.display.move_pointer(self.mouse, (x, y), steps)
        self.mouse = (x, y)

    def click(self, x, y):
        self.move_mouse(x, y)
        self.display.press()
        self.display.release()

    def end_with_escape(self):
        self.display.key("Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)

    # -- Tests

    def test_no_opens_a_host_window_that_runs_until_closed(self):
        self.answer_with_key(self.question_box(), "Escape")
        host = self.screen_window()
        self.assertEqual(self.display.geometry(host), (0, 0, 1280, 1024))
        self.assertFalse(self.is_full_screen(host))
        self.display.xdotool("mousemove", 0, 0)

        # The readout starts at 0 and shows the real rate a second later.
        first = readout_pixels(self.wait_for_readout())
        later = self.display.wait_for_picture(
            lambda p: len(readout_pixels(p)) > 20 and readout_pixels(p) != first,
            "the readout to change from its first value", timeout=5)
        self.assertLessEqual(max(x for x, _ in readout_pixels(later)), READOUT_AREA[2] - 10)

        # The fiftieth window is on top and active.
        picture = self.display.screenshot()
        picture.save_png(harness.screenshot_path("manywindows.png"))
        ends = active_bar_ends(picture)
        self.assertTrue(ends, "no active title bar on the screen")
        x0, y0, x1, y1 = bounds(ends)
        self.assertEqual(y1 - y0 + 1, harness.TITLE_BAR_HEIGHT, f"active bar ends at {bounds(ends)}")

        # A press on the background leaves no window active.
        spot = background_spot(picture)
        if spot is not None:
            self.click(*spot)
            self.display.wait_for_picture(lambda p: not active_bar_ends(p),
                                          "no active title bar after a press on the background")

        # Dragging the top window's title bar makes it active again and moves
        # it by exactly the mouse movement.
        grab = (x0 - 40, y0 + 9)
        dx = -60 if grab[0] > 400 else 60
        dy = -45 if grab[1] > 400 else 45
        self.move_mouse(*grab)
        self.display.press()
        self.move_mouse(grab[0] + dx, grab[1] + dy, steps=5)
        self.display.release()
        want = (x0 + dx, y0 + dy, y1 + dy)

        def moved(p):
            found = active_bar_ends(p)
            return found and (bounds(found)[0], bounds(found)[1], bounds(found)[3]) == want

        self.display.wait_for_picture(moved, f"the top window's bar end moved to {want}")

        # A close request, as the close box sends it, ends the program.
        subprocess.run([harness.program("VANTREL_SEND_CLOSE"), str(host)], env=self.display.env,
                       check=True, timeout=harness.TIMEOUT)
        self.assertEqual(self.program.wait(), 0, self.program.output)

    def test_yes_from_the_keyboard_opens_the_full_screen(self):
        self.answer_with_key(self.question_box(), "Return")
        screen = self.screen_window()
        self.assertTrue(self.is_full_screen(screen))
        self.assertEqual(self.display.geometry(screen), (0, 0, 1280, 1024))
        self.wait_for_readout()
        self.end_with_escape()

    def test_the_question_answered_with_the_mouse(self):
        for label, full in (("No", False), ("Yes", True)):
            with self.subTest(answer=label):
                if label == "Yes":
                    self.program = self.display.start(harness.program("VANTREL_MANYWINDOWS"))
                box = self.question_box()
                time.sleep(0.3)  # the box paints itself after it appears
                harness.click_box_button(self.display, box, label)
                screen = self.screen_window()
                self.assertEqual(self.is_full_screen(screen), full)
                self.wait_for_readout()
                self.end_with_escape()
                harness.wait_until(lambda: not self.display.windows_named("Vantrel Test"),
                                   "the screen to go away")


if __name__ == "__main__":
    unittest.main()
