"""Keys and typed text as people make them, under a virtual X server: text
typed just before Enter reaches a window before the Enter, also when both
land in one slow frame, and a held key repeats for the window while the
program sees one press."""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BUSY_MS = 300  # long frames, so that a word and its Enter fall in one
BACKSPACE = 14
ENTER = 28


def events(output):
    """(frame, kind, value) for each line the key log program wrote."""
    return [(int(frame), kind, value)
            for frame, kind, value in re.findall(r"^(\d+) (\w+) (.*)$", output, re.MULTILINE)]


class KeysTest(unittest.TestCase):
    def start(self, busy_ms):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.program = self.display.start(harness.program("VANTREL_KEY_LOG"),
                                          {"VANTREL_TEST_BUSY_MS": str(busy_ms)})
        self.display.wait_for_window("Key Log")
        time.sleep(0.5)

    def finish(self):
        self.display.xdotool("key", "Escape")
        self.assertEqual(self.program.wait(), 0, self.program.output)
        return events(self.program.output)

    def test_text_typed_before_enter_comes_before_it_in_one_frame(self):
        self.start(BUSY_MS)
        for _ in range(5):
            self.display.xdotool("type", "ab")
            self.display.xdotool("key", "Return")
            time.sleep(4 * BUSY_MS / 1000)
        log = self.finish()
        line, lines, one_frame = "", [], 0
        frames = []
        for frame, kind, value in log:
            if kind == "text":
                line += value
                frames.append(frame)
            if kind == "down" and int(value) == ENTER:
                lines.append(line)
                one_frame += len(frames) == 2 and frames[0] == frames[1] == frame
                line, frames = "", []
        self.assertEqual(lines, ["ab"] * 5, self.program.output)
        self.assertGreater(one_frame, 0, "no word landed in one frame with its Enter:\n"
                           + self.program.output)

    def test_a_held_backspace_repeats_for_the_window_and_is_pressed_once(self):
        self.start(0)
        self.display.xdotool("keydown", "BackSpace")
        time.sleep(1.5)
        self.display.xdotool("keyup", "BackSpace")
        time.sleep(0.3)
        log = self.finish()
        seen = [kind for _, kind, value in log if value == str(BACKSPACE)]
        self.assertEqual(seen[0], "down", self.program.output)
        self.assertEqual(seen[-1], "up", self.program.output)
        self.assertGreaterEqual(seen.count("repeat"), 10, self.program.output)
        self.assertEqual(seen.count("down"), 1, self.program.output)
        self.assertEqual(seen.count("pressed"), 1, self.program.output)


if __name__ == "__main__":
    unittest.main()
