"""Input as people make it, under a virtual X server: quick taps and clicks
whose down and up fall between two frames, a drag inside one frame, a wheel
burst that must not hold the frames, and a windowed screen under a real
window manager whose pointer moves freely over the desktop."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from arena_test import fresh_data_home  # noqa: E402
from fourwindows_test import opened_windows  # noqa: E402
from memcheck_test import FrameCounter  # noqa: E402

BUSY_MS = 50  # a busy game: 20 frames a second at most


class FourWindowsInput:
    """fourwindows started on a fresh display, with the model of its screen."""

    def start(self, path, extra_env=None):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.program = self.display.start(path, extra_env)
        self.display.wait_for_window("Vantrel Test")
        self.mouse = (0, 0)
        self.windows = opened_windows()
        self.expect_screen("the four windows as opened")

    def expect_screen(self, what):
        return harness.wait_for_screen(self.display, self.windows, self.mouse, what)

    def move_mouse(self, x, y):
        self.display.move_mouse(x - self.mouse[0], y - self.mouse[1])
        self.mouse = (x, y)

    def raise_active(self, window):
        for other in self.windows:
            other.active = other is window
        self.windows.remove(window)
        self.windows.append(window)

    def end_with_a_tap_of_escape(self):
        self.display.xdotool("key", "Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)


class QuickKeysTest(FourWindowsInput, unittest.TestCase):
    def test_every_quick_tap_of_f1_toggles_window_1(self):
        self.start(harness.program("VANTREL_FOURWINDOWS"))
        first = self.windows[0]
        for tap in range(1, 21):
            self.display.xdotool("key", "F1")  # down and up a few milliseconds apart
            first.hidden = not first.hidden
            self.expect_screen(f"window 1 {'hidden' if first.hidden else 'shown'} by tap {tap}")
        self.end_with_a_tap_of_escape()


class SlowFramesTest(FourWindowsInput, unittest.TestCase):
    def setUp(self):
        self.start(harness.program("VANTREL_FOURWINDOWS_FAULTS"),
                   {"VANTREL_TEST_BUSY_MS": str(BUSY_MS)})

    def test_each_quick_click_activates_the_window_clicked(self):
        first, second = self.windows[0], self.windows[1]
        spots = {id(first): (250, 250), id(second): (350, 520)}  # their client areas
        for click in range(10):
            window = first if click % 2 == 0 else second
            self.move_mouse(*spots[id(window)])
            self.display.xdotool("click", 1)
            self.raise_active(window)
            self.expect_screen(f"click {click + 1} activates window {1 + click % 2}")
        self.end_with_a_tap_of_escape()

    def test_a_drag_within_one_frame_moves_the_window_by_all_of_it(self):
        first = self.windows[0]
        self.move_mouse(150, 110)  # window 1's title bar
        time.sleep(0.2)
        self.display.xdotool("mousedown", 1, "mousemove_relative", "--", 120, 60, "mouseup", 1)
        self.mouse = (270, 170)
        first.moved(120, 60)
        self.raise_active(first)
        self.expect_screen("window 1 moved by the whole drag")
        self.end_with_a_tap_of_escape()


class WheelBurstTest(unittest.TestCase):
    def test_a_burst_in_the_queued_mode_leaves_the_frame_rate_as_it_was(self):
        display = harness.Display()
        self.addCleanup(display.close)
        program = display.start(harness.program("VANTREL_ARENA"),
                                {"XDG_DATA_HOME": fresh_data_home(self)})
        self.addCleanup(program.kill)
        host = display.wait_for_window("Vantrel Arena")
        x, y, _, _ = display.geometry(host)
        display.xdotool("mousemove", x + 640, y + 600)  # over the scene
        counter = FrameCounter(display, host)
        self.addCleanup(counter.close)

        def frames_in_a_second(burst):
            start = counter.frames()
            if burst:
                display.xdotool("click", "--repeat", 10, "--delay", 5, 4)
            time.sleep(1.0)
            return counter.frames() - start

        time.sleep(1.0)
        quiet = frames_in_a_second(False)
        busy = frames_in_a_second(True)
        self.assertGreater(quiet, 20, "the arena shows frames")
        self.assertGreaterEqual(busy, quiet * 0.8, f"{busy} frames with the burst, {quiet} without")
        # Escape asks whether to quit, from the next frame on; Return says Yes.
        display.xdotool("key", "Escape")
        time.sleep(0.5)
        display.xdotool("key", "Return")
        self.assertEqual(program.wait(), 0, program.output)


class WindowManagerTest(unittest.TestCase):
    """manywindows in its host window under openbox, on a desktop larger than
    the window so that the frame, its title bar and the desktop show."""

    def setUp(self):
        self.display = harness.Display(1600, 1200)
        self.addCleanup(self.display.close)
        self.display.start_window_manager()
        self.program = self.display.start(harness.program("VANTREL_MANYWINDOWS"))
        box = self.display.find_client_window("Question")
        self.display.xdotool("windowactivate", "--sync", box)
        self.display.xdotool("key", "Escape")  # no full screen
        self.host = self.display.find_client_window("Vantrel Test")
        time.sleep(1.0)  # mapped, placed and decorated

    def frame_extents(self):
        """left, right, top, bottom of the frame openbox draws round the window."""
        out = self.display.property(self.host, "_NET_FRAME_EXTENTS")
        return [int(v) for v in out.split("=")[1].split(",")]

    def test_the_cursor_follows_the_pointer_in_and_out_and_the_close_box_ends_it(self):
        # The layout is random: the border of a sizeable window may lie under
        # the pointer, which shows a double arrow instead of the arrow.
        def any_cursor_shown(picture, spot):
            return any(harness.cursor_shown(picture, shape, spot) for shape in
                       (harness.ARROW_CURSOR, harness.SIZE_WE_CURSOR, harness.SIZE_NS_CURSOR))

        x, y, width, height = self.display.geometry(self.host)
        self.assertEqual((width, height), (1280, 1024))

        # Over the screen area Vantrel draws its cursor where the pointer is.
        inside = (x + 700, y + 300)
        self.display.xdotool("mousemove", *inside)
        self.display.wait_for_picture(
            lambda p: any_cursor_shown(p, inside),
            "the cursor at the pointer over the screen")
        self.display.xdotool("mousemove", x + 40, y + 900)
        self.display.wait_for_picture(
            lambda p: any_cursor_shown(p, (x + 40, y + 900)),
            "the cursor following the pointer")

        # On the frame's title bar the pointer is the desktop's: Vantrel's
        # arrow is gone from where it left the screen, and from the screen's
        # edge below it.
        left, right, top, bottom = self.frame_extents()
        self.assertGreater(top, 5, "openbox gives the window a title bar")
        self.display.xdotool("mousemove", x + 640, y - top // 2)
        self.display.wait_for_picture(
            lambda p: not any(any_cursor_shown(p, spot)
                              for spot in [(x + 40, y + 900)] + [(x + 640 + dx, y)
                                                                 for dx in range(-2, 3)]),
            "no arrow drawn while the pointer is on the title bar")

        # The close box at the right end of the title bar ends the program.
        self.display.xdotool("mousemove", x + width + right - top // 2 - 2, y - top // 2)
        time.sleep(0.3)
        self.display.xdotool("click", 1)
        self.assertEqual(self.program.wait(), 0, self.program.output)


if __name__ == "__main__":
    unittest.main()
