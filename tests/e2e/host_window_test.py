"""The host window as a desktop window. A resizable windowed screen takes the
size the desktop gives its window (openbox resizing it): the picture fits
the new size 1:1 and a window a smaller screen left out of reach comes back.
F11 puts the window over the display and back, with and without a window
manager: the active window stays active and the keyboard stays with the
window. A new scheme shows on every window after one repaint."""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

DESKTOP = (1600, 1200)
PARKED = (1590, 1190)  # the pointer, away from the host window
TITLE = "Host Window Test"

# The scheme F5 sets, by slot: the frame's four edges and the two title bars.
NEW_SCHEME = {2: (192, 0, 0), 4: (0, 0, 192), 8: (0, 192, 0), 9: (0, 192, 192),
              10: (192, 0, 192), 11: (192, 192, 0)}


def crop(picture, x, y, width, height):
    return harness.Picture(width, height, picture.region(x, y, width, height))


class HostWindowCase(unittest.TestCase):
    window_manager = False

    def setUp(self):
        self.display = harness.Display(*DESKTOP)
        self.addCleanup(self.display.close)
        if self.window_manager:
            self.display.start_window_manager()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.state_path = os.path.join(folder.name, "state")
        self.display.xdotool("mousemove", *PARKED)
        self.program = self.display.start(harness.program("VANTREL_HOST_WINDOW_APP"),
                                          {"VANTREL_HOST_STATE": self.state_path})
        self.addCleanup(self.program.kill)
        self.host = self.display.find_client_window(TITLE)
        self.wait_for_state(lambda s: s["screen"] == [640, 480], "the screen opened")

    # -- The program's state

    def state(self):
        try:
            with open(self.state_path) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return None
        state = {}
        for line in lines:
            key, *values = line.split()
            state[key] = [int(v) if re.fullmatch(r"-?\d+", v) else v for v in values]
        return state

    def wait_for_state(self, predicate, what):
        last = {}

        def check():
            last["state"] = self.state()
            return last["state"] is not None and predicate(last["state"])

        try:
            harness.wait_until(check, what)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; last state {last.get('state')}") from None
        return last["state"]

    def focus(self):
        return int(self.display.xdotool("getwindowfocus").strip())

    # -- Pictures

    def windows(self, state):
        near = harness.Window(*state["near"], 200, 100, 16)
        far = harness.Window(*state["far"], 100, 50, 16)
        far.active = state["active"] == ["Far"]
        near.active = state["active"] == ["Near"]
        return [near, far]

    def wait_for_picture(self, state, what):
        """The client area shows the screen at its size, pixel for pixel: the
        background up to its edges and the windows where the state says."""
        width, height = state["screen"]
        windows = self.windows(state)
        expected = harness.Picture(width, height, color=harness.BACKGROUND)
        for window in windows:
            window.paint(expected)
        accept = harness.caption_acceptor(windows, (-1000, -1000))
        found = {}

        def matches(picture):
            x, y, w, h = self.display.geometry(self.host)
            if (w, h) != (width, height):
                found["differences"] = f"the window is {w} x {h}"
                return False
            found["differences"] = harness.describe_differences(
                crop(picture, x, y, width, height), expected, accept)
            return not found["differences"]

        try:
            return self.display.wait_for_picture(matches, what, timeout=15)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\n{found.get('differences')}") from None

    # -- The steps

    def switch_full_screen_and_back(self):
        before = self.display.geometry(self.host)
        self.assertEqual(self.focus(), self.host, "the window has the keyboard at the start")
        self.display.key("F11")
        self.wait_for_state(lambda s: s["fullscreen"] == [1] and s["screen"] == list(DESKTOP),
                            "the screen over the whole display")
        harness.wait_until(lambda: self.display.geometry(self.host) == (0, 0) + DESKTOP,
                           "the window over the display")
        self.assertEqual(self.focus(), self.host, "the keyboard stays with the window")
        self.display.key("F11")
        state = self.wait_for_state(
            lambda s: s["fullscreen"] == [0] and s["screen"] == [640, 480], "the window back")
        harness.wait_until(lambda: self.display.geometry(self.host) == before,
                           f"the window back at {before}")
        self.assertEqual(state["active"], ["Far"], "the active window stays active")
        self.assertEqual(self.focus(), self.host, "the keyboard comes back with the window")
        self.wait_for_picture(state, "the screen as before, Far active")
        keys = state["keys"][0]
        self.display.key("a")
        self.wait_for_state(lambda s: s["keys"] == [keys + 1], "a key typed after it arriving")

    def recolor(self):
        self.display.key("F5")
        state = self.wait_for_state(lambda s: s["recolored"] == [1], "the new scheme")
        x0, y0, _, _ = self.display.geometry(self.host)
        near, far = self.windows(state)

        def shows_new_scheme(picture):
            for window, bar in ((near, 4), (far, 2)):
                x, y = x0 + window.x, y0 + window.y
                w, h = window.outer_width, window.outer_height
                spots = [((x, y + 30), 8), ((x + 1, y + 30), 9), ((x + w - 2, y + 30), 10),
                         ((x + w - 1, y + 30), 11), ((x + 20, y + h - 1), 11),
                         ((x + 2, y + 10), bar), ((x + w - 3, y + 10), bar)]
                if any(picture.pixel(*spot) != NEW_SCHEME[slot] for spot, slot in spots):
                    return False
            return True

        self.display.wait_for_picture(shows_new_scheme, "both windows in the new scheme")

    def end(self):
        self.display.key("Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)


class BareDesktopTest(HostWindowCase):
    """No window manager: the window is put over the display by hand."""

    def test_full_screen_and_back_keeps_the_active_window_and_the_keyboard(self):
        self.switch_full_screen_and_back()
        self.recolor()
        self.end()


class WindowManagerTest(HostWindowCase):
    """openbox decorates the window, resizes it and makes it full screen."""

    window_manager = True

    def test_the_screen_follows_the_size_the_desktop_gives_the_window(self):
        state = self.state()
        self.wait_for_picture(state, "the screen as opened")
        self.display.xdotool("windowsize", "--sync", self.host, 400, 300)
        state = self.wait_for_state(lambda s: s["screen"] == [400, 300], "a 400 x 300 screen")
        self.assertGreaterEqual(state["resized"][0], 1, "the program saw IsScreenResized")
        # Far's title bar keeps 32 pixels across and all its height on the screen.
        self.assertEqual(state["far"], [400 - 32, 300 - 18 - 2])
        self.assertEqual(state["near"], [20, 20])
        picture = self.wait_for_picture(state, "the picture at 400 x 300, Far brought back")
        picture.save_png(harness.screenshot_path("host-window-smaller.png"))
        resized = state["resized"][0]
        self.display.xdotool("windowsize", "--sync", self.host, 800, 600)
        state = self.wait_for_state(lambda s: s["screen"] == [800, 600], "an 800 x 600 screen")
        self.assertGreater(state["resized"][0], resized)
        self.wait_for_picture(state, "the picture at 800 x 600, the background to its edges")
        self.end()

    def test_full_screen_and_back_keeps_the_active_window_and_the_keyboard(self):
        self.switch_full_screen_and_back()
        self.recolor()
        self.end()


if __name__ == "__main__":
    unittest.main()
