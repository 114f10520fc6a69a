"""The embed_sdl example under a virtual X server: a plain SDL2 program with
a scene of its own and Vantrel's windows on its renderer. A click on the
scene reaches the game, a click on a window does not, a window over the
scene is dragged by its title bar, and the Messages window is a chat line."""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

INVENTORY = (60, 60, 304, 202)  # outer box of the "Inventory" window, as the example opens it
LOGICAL = (1024, 768)  # the example's logical size, its window's first size
OPTIONS = harness.Window(60, 560, 220, 96, 16)  # its "Options" window
FULL_SCREEN_BOX = (10, 10, 150, 20)  # in the client area of Options
HELLO_BUTTON = (10, 46, 100, 28)


class EmbedTest(unittest.TestCase):
    def setUp(self):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.program = self.display.start(harness.program("VANTREL_EMBED_SDL"))
        host = self.display.wait_for_window("Vantrel Embedded")
        self.origin = self.display.geometry(host)[:2]

    def at(self, x, y):
        return (self.origin[0] + x, self.origin[1] + y)

    def click(self, x, y):
        self.display.xdotool("mousemove", *self.at(x, y))
        time.sleep(0.1)
        self.display.xdotool("click", 1)
        time.sleep(0.2)

    def window_picture(self, x, y):
        """The Inventory window's pixels with its corner at (x, y), the
        pointer parked away from it first."""
        self.display.xdotool("mousemove", *self.at(1000, 740))
        time.sleep(0.3)
        return self.display.screenshot().region(*self.at(x, y), INVENTORY[2], INVENTORY[3])

    def test_clicks_go_to_the_scene_or_the_windows_and_a_window_drags(self):
        x, y, _, _ = INVENTORY
        self.click(x + 100, y + 100)  # on the window's client area: raises it, not the game's
        before = self.window_picture(x, y)
        self.click(500, 700)  # on the scene
        self.click(30, 400)
        self.click(x + 150, y + 150)  # the window again

        # A drag of the title bar moves the window by the whole drag.
        self.display.xdotool("mousemove", *self.at(x + 40, y + 9))
        time.sleep(0.2)
        self.display.press()
        self.display.move_pointer(self.at(x + 40, y + 9), self.at(x + 240, y + 159), steps=5)
        self.display.release()
        harness.wait_until(lambda: self.window_picture(x + 200, y + 150) == before,
                           "the window, as it was, at its new place")

        self.display.xdotool("key", "Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)
        clicks = re.findall(r"^scene click (\d+) (\d+)$", self.program.output, re.MULTILINE)
        self.assertEqual(clicks, [("500", "700"), ("30", "400")], self.program.output)

    def test_the_messages_window_takes_typed_text_and_a_held_backspace_repeats(self):
        self.display.xdotool("mousemove", *self.at(1000, 740))  # the scene, for the focus
        time.sleep(0.3)
        self.display.xdotool("type", "chat")
        self.display.xdotool("keydown", "BackSpace")
        time.sleep(1.5)  # long enough for the repeats to erase the whole line
        self.display.xdotool("keyup", "BackSpace")
        self.display.xdotool("type", "ok")
        self.display.xdotool("key", "Return")
        self.display.xdotool("key", "Escape")  # the window's while it takes keys: it ends
        self.assertEqual(self.program.wait(), 0, self.program.output)
        messages = re.findall(r"^message (.*)$", self.program.output, re.MULTILINE)
        self.assertEqual(messages, ["ok"], self.program.output)


class FullScreenTest(unittest.TestCase):
    """The example in a window openbox manages, on a desktop of another shape
    than the example's logical size: full screen letterboxes the scene."""

    def setUp(self):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.display.start_window_manager()
        self.program = self.display.start(harness.program("VANTREL_EMBED_SDL"))
        self.host = self.display.find_client_window("Vantrel Embedded")
        time.sleep(1.0)  # mapped, placed and decorated

    def desktop_point(self, x, y):
        """Where a logical pixel of the example shows on the desktop: its
        window's area, the logical size scaled into it whole and centered."""
        left, top, width, height = self.display.geometry(self.host)
        scale = min(width / LOGICAL[0], height / LOGICAL[1])
        shown_w, shown_h = LOGICAL[0] * scale, LOGICAL[1] * scale
        return (int(left + (width - shown_w) / 2 + (x + 0.5) * scale),
                int(top + (height - shown_h) / 2 + (y + 0.5) * scale))

    def click_control(self, rect):
        x, y, w, h = rect
        cx, cy = OPTIONS.client[:2]
        self.display.xdotool("mousemove", *self.desktop_point(OPTIONS.x + cx + x + w // 4,
                                                              OPTIONS.y + cy + y + h // 2))
        time.sleep(0.2)
        self.display.xdotool("click", 1)
        time.sleep(0.3)

    def test_full_screen_from_a_check_box_and_the_clicks_after_it(self):
        self.click_control(FULL_SCREEN_BOX)
        harness.wait_until(lambda: self.display.geometry(self.host)[2:] ==
                           (harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT), "the window full screen")
        # The Options window's client area is drawn where the letterboxed
        # scene puts it, away from its controls.
        cx, cy, cw, ch = OPTIONS.client
        spot = self.desktop_point(OPTIONS.x + cx + cw - 20, OPTIONS.y + cy + ch - 8)
        self.display.xdotool("mousemove", *self.desktop_point(900, 20))
        self.display.wait_for_picture(lambda p: p.pixel(*spot) == harness.SLOT[0],
                                      "the Options window at its letterboxed place")
        self.click_control(HELLO_BUTTON)
        self.click_control(FULL_SCREEN_BOX)
        harness.wait_until(lambda: self.display.geometry(self.host)[2:] == LOGICAL,
                           "the window a window again")
        time.sleep(0.5)
        self.click_control(HELLO_BUTTON)
        self.display.xdotool("key", "Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)
        said = re.findall(r"^(full screen \d|button Hello|scene click.*)$", self.program.output,
                          re.MULTILINE)
        self.assertEqual(said, ["full screen 1", "button Hello", "full screen 0", "button Hello"],
                         self.program.output)

if __name__ == "__main__":
    unittest.main()
