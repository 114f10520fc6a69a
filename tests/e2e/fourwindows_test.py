"""fourwindows under a virtual X server: the picture it draws, F1 to F4,
the mouse, and Escape."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import Window  # noqa: E402


def opened_windows():
    """The four windows as the program opens them, bottom to top; the last
    opened is on top and active."""
    windows = [
        Window(100, 100, 300, 200, 0),
        Window(200, 400, 300, 200, 4),
        Window(300, 700, 300, 200, 48),
        Window(450, 100, 300, 200, 32),
    ]
    windows[3].active = True
    return windows


class FourWindowsTest(unittest.TestCase):
    def setUp(self):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.program = self.display.start(harness.program("VANTREL_FOURWINDOWS"))
        self.display.wait_for_window("Vantrel Test")
        self.mouse = (0, 0)

    def expect_screen(self, windows, what):
        """Waits until the screen shows windows (bottom to top) and the arrow
        at the mouse position, exactly, apart from the caption glyphs."""
        return harness.wait_for_screen(self.display, windows, self.mouse, what)

    def move_mouse(self, x, y, steps=1):
        self.display.move_mouse(x - self.mouse[0], y - self.mouse[1], steps)
        self.mouse = (x, y)

    def end_with_escape(self):
        self.display.key("Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)

    def test_draws_the_four_windows_and_ends_on_escape(self):
        picture = self.expect_screen(opened_windows(), "the four windows as opened")
        picture.save_png(harness.screenshot_path("fourwindows.png"))
        self.end_with_escape()

    def test_each_function_key_hides_and_shows_its_window(self):
        windows = opened_windows()
        self.expect_screen(windows, "the four windows as opened")
        for number, window in enumerate(windows, start=1):
            self.display.key(f"F{number}")
            window.hidden = True
            self.expect_screen(windows, f"window {number} hidden by F{number}")
            self.display.key(f"F{number}")
            window.hidden = False
            self.expect_screen(windows, f"window {number} shown again by F{number}")
        self.end_with_escape()

    def test_a_key_held_down_toggles_on_its_release(self):
        windows = opened_windows()
        self.expect_screen(windows, "the four windows as opened")
        self.display.xdotool("keydown", "F2")
        time.sleep(0.5)
        self.expect_screen(windows, "nothing hidden while F2 is held")
        self.display.xdotool("keyup", "F2")
        windows[1].hidden = True
        self.expect_screen(windows, "window 2 hidden after F2 is let go")
        self.end_with_escape()

    def test_dragging_a_title_bar_raises_activates_and_moves_the_window(self):
        windows = opened_windows()
        self.expect_screen(windows, "the four windows as opened")
        first, fourth = windows[0], windows[3]

        # Press on window 1's title bar, drag it over window 4, let go.
        self.move_mouse(150, 110, steps=3)
        self.display.press()
        dx, dy = 250, 30
        self.move_mouse(150 + dx, 110 + dy, steps=5)
        self.display.release()
        first.moved(dx, dy)
        first.active, fourth.active = True, False
        windows = windows[1:] + [first]
        picture = self.expect_screen(windows, "window 1 moved on top and active")
        picture.save_png(harness.screenshot_path("fourwindows-dragged.png"))

        # A press on the background leaves no window active and moves nothing.
        self.move_mouse(1100, 600, steps=3)
        self.display.press()
        self.move_mouse(1000, 550, steps=2)
        self.display.release()
        first.active = False
        self.expect_screen(windows, "no window active after a press on the background")
        self.end_with_escape()

    def test_a_press_on_a_hidden_window_reaches_the_window_beneath(self):
        windows = opened_windows()
        self.expect_screen(windows, "the four windows as opened")
        first, fourth = windows[0], windows[3]
        # Hide window 4, then drag from where its top rows lie: the press goes
        # to the background, so nothing moves and no window stays active.
        self.display.key("F4")
        fourth.hidden = True
        self.move_mouse(500, 105, steps=3)
        self.display.press()
        self.move_mouse(560, 150, steps=3)
        self.display.release()
        fourth.active = False
        self.expect_screen(windows, "press where hidden window 4 lies goes to the background")
        # Show window 4 again and drag window 1 under where window 4 stands:
        # window 1 comes on top of it.
        self.display.key("F4")
        fourth.hidden = False
        self.move_mouse(300, 110, steps=3)
        self.display.press()
        self.move_mouse(400, 130, steps=3)
        self.display.release()
        first.moved(100, 20)
        first.active = True
        windows = windows[1:] + [first]
        self.expect_screen(windows, "window 1 dragged over window 4")
        self.end_with_escape()


if __name__ == "__main__":
    unittest.main()
