"""Resizing fourwindows' sizeable window 2 by its frame with real mouse drags:
the dragged edge follows the mouse, the opposite edge stays, the client area
stops at its minimum, corners count as left or right, and the double-arrow
cursor shows while the drag lasts."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from fourwindows_test import opened_windows  # noqa: E402

WE = harness.SIZE_WE_CURSOR
NS = harness.SIZE_NS_CURSOR

# Window 2 opens at (200, 400) with a 300 x 200 client area in a 2-pixel
# frame: outer 304 x 204, columns 200 to 503, rows 400 to 603. Each border
# band is two pixels wide: the frame's outer column or row and the one next
# to it (outside the window on the right and bottom).
# what, press at, mouse motion, expected outer (x, y, width, height), cursor
CASES = [
    ("right edge, wider", (503, 500), (60, 0), (200, 400, 364, 204), WE),
    ("left edge, wider: the window moves", (201, 500), (-50, 0), (150, 400, 354, 204), WE),
    ("right band outside the window, to the minimum", (504, 500), (-250, 0), (200, 400, 100, 204), WE),
    ("left edge, to the minimum", (200, 500), (250, 0), (404, 400, 100, 204), WE),
    ("bottom edge, taller", (350, 603), (0, 40), (200, 400, 304, 244), NS),
    ("top edge, taller: the window moves", (350, 401), (0, -30), (200, 370, 304, 234), NS),
    ("bottom-right corner: width only", (503, 603), (40, 40), (200, 400, 344, 204), WE),
    ("top-left corner: width only", (200, 400), (-20, -20), (180, 400, 324, 204), WE),
]


def resized(geometry):
    """The four windows with window 2 at geometry, raised and active."""
    windows = opened_windows()
    second = windows[1]
    x, y, width, height = geometry
    second.x, second.y = x, y
    second.outer_width, second.outer_height = width, height
    second.client = (2, 2, width - 4, height - 4)
    second.active, windows[3].active = True, False
    return windows[:1] + windows[2:] + [second]


class ResizeByFrameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = harness.Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def test_dragging_the_frame_resizes_window_2(self):
        display = self.display
        for what, press_at, motion, geometry, cursor in CASES:
            with self.subTest(what):
                program = display.start(harness.program("VANTREL_FOURWINDOWS"))
                try:
                    display.wait_for_window("Vantrel Test")
                    harness.wait_for_screen(display, opened_windows(), (0, 0), "the four windows as opened")
                    display.move_mouse(*press_at, steps=3)
                    display.press()
                    display.move_mouse(*motion, steps=4)
                    mouse = (press_at[0] + motion[0], press_at[1] + motion[1])
                    windows = resized(geometry)
                    picture = harness.wait_for_screen(display, windows, mouse,
                                                      f"{what}, button held", cursor)
                    if what.startswith("right edge"):
                        picture.save_png(harness.screenshot_path("fourwindows-resizing.png"))
                    display.release()
                    # Away from every window the arrow is back; the size stays.
                    display.move_mouse(1100 - mouse[0], 900 - mouse[1], steps=2)
                    harness.wait_for_screen(display, windows, (1100, 900), f"{what}, released")
                    display.key("Escape")
                    self.assertEqual(program.wait(), 0, program.output)
                finally:
                    program.kill()


if __name__ == "__main__":
    unittest.main()
