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


if __name__ == "__main__":
    unittest.main()
