"""The failure paths of both programs: each error box appears with its title
and text when its condition is forced, and the program then ends with exit
code 0 once the box is answered.

The conditions are forced from outside the shipped programs: SDL's own
settings make the video service or every desktop window fail, and the test
copies of the programs (built from the same source, see fault_hooks.cpp)
make the N-th window fail and report the text of the last box."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

NO_VIDEO = {"SDL_VIDEODRIVER": "no_such_driver"}
# A visual id that no X server has: SDL can make no window at all, while its
# message boxes, which are plain X windows, still open.
NO_WINDOWS = {"SDL_VIDEO_X11_WINDOW_VISUALID": "0x7fffff"}
SCREEN_TEXT = "Cant open screen (1280x1024= !"

# program, forced condition, answer to the question at start (manywindows),
# text, whether the host window stays on the desktop behind the box
CASES = [
    ("FOURWINDOWS", NO_VIDEO, None, "Cant init screen !", False),
    ("FOURWINDOWS", NO_WINDOWS, None, "Cant open screen !", False),
    ("FOURWINDOWS", {"VANTREL_TEST_FAULT": "window:3"}, None, "Cant create Window !", False),
    ("MANYWINDOWS", NO_VIDEO, None, "Cant initialize screen !", False),
    ("MANYWINDOWS", NO_WINDOWS, "Return", SCREEN_TEXT, False),
    ("MANYWINDOWS", NO_WINDOWS, "Escape", SCREEN_TEXT, False),
    ("MANYWINDOWS", {"VANTREL_TEST_FAULT": "window:17"}, "Return", "Cant create Window !", False),
    ("MANYWINDOWS", {"VANTREL_TEST_FAULT": "window:17"}, "Escape", "Cant create Window !", True),
]


class ErrorBoxTest(unittest.TestCase):
    def run_case(self, path, condition, answer, host_stays=False):
        """Runs a program until its error box is up, answers the box and
        returns the program's exit code and output."""
        with harness.Display() as display:
            program = display.start(path, condition)
            if answer:
                box = display.wait_for_window("Question")
                display.xdotool("windowfocus", "--sync", box)
                display.key(answer)
            box = display.wait_for_window("ERROR")
            x, y, width, height = display.geometry(box)
            self.assertGreater(width * height, 0)
            self.assertEqual(bool(display.windows_named("Vantrel Test")), host_stays,
                             "a screen or host window behind the error box")
            display.xdotool("windowfocus", "--sync", box)
            display.key("Return")
            code = program.wait()
            return code, program.output

    def test_each_error_box_and_the_end_after_it(self):
        for name, condition, answer, text, host_stays in CASES:
            with self.subTest(program=name.lower(), condition=condition, answer=answer):
                code, output = self.run_case(harness.program(f"VANTREL_{name}_FAULTS"),
                                             condition, answer, host_stays)
                self.assertEqual(code, 0, output)
                shown = re.search(r"last message box: \[(.*)\] \[(.*)\]", output)
                self.assertTrue(shown, output)
                self.assertEqual(shown.groups(), ("ERROR", text))

    def test_the_shipped_programs_show_their_boxes_too(self):
        for name in ("FOURWINDOWS", "MANYWINDOWS"):
            with self.subTest(program=name.lower()):
                code, output = self.run_case(harness.program(f"VANTREL_{name}"), NO_VIDEO, None)
                self.assertEqual(code, 0, output)


if __name__ == "__main__":
    unittest.main()
