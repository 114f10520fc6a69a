"""The multi-line text field under a virtual X server with real input: lines
typed with Return between them, a double click that selects a word which
typing then replaces, a drag across rows whose selection goes to the
clipboard and comes back at the end, undo, and the wheel scrolling the rows
while the caret stays, the screen showing the rows it scrolled to."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# As the field lays itself out: its text starts this far in from its left
# and top edges.
INSET_X, INSET_Y = 4, 2


class TextAreaTest(harness.StateAppTest):
    def setUp(self):
        self.make_folder("textarea")
        self.start_app("VANTREL_TEXTAREA_APP", "Text Area App",
                       {"VANTREL_TEXTAREA_STATE": self.state_path})
        self.wait_for(lambda s: True, "the program's first state")

    def wait_for_text(self, text):
        return self.wait_for(lambda s: s["text"] == text, f"the text {text!r}")

    def type_lines(self, lines):
        for i, line in enumerate(lines):
            if i > 0:
                self.display.xdotool("key", "Return")
            self.display.xdotool("type", "--delay", 30, line)
        return self.wait_for_text("\n".join(lines))

    def row_point(self, row, x=2):
        """A point on a shown row of the field, x from the text's left end."""
        ax, ay, _, _ = self.state()["area"]
        line = self.line_height
        return ax + INSET_X + x, ay + INSET_Y + row * line + line // 2

    def test_typing_selecting_by_mouse_the_clipboard_and_undo(self):
        self.line_height = 0
        state = self.type_lines(["alpha beta", "gamma delta", "epsilon"])
        self.assertEqual(state["caret_top_rows"], [len(state["text"]), 0, 3])
        # The rows' pitch, read from where their ink starts on the screen.
        self.line_height = self.find_line_height()
        # A double click on "beta" selects it, typing replaces it.
        self.mouse_to(*self.row_point(0, self.text_width_guess("alpha b")))
        self.display.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        self.display.xdotool("type", "--delay", 30, "BETA")
        self.wait_for_text("alpha BETA\ngamma delta\nepsilon")
        # A drag from the second row's start to the third's: a selection
        # across a newline, cut and pasted at the end.
        start = self.row_point(1, 0)
        self.mouse_to(*start)
        self.display.press()
        self.display.move_mouse(0, self.line_height, 4)
        self.display.release()
        self.display.xdotool("key", "ctrl+x")
        cut = self.wait_for(lambda s: s["text"].startswith("alpha BETA\n") and
                            len(s["text"]) < len("alpha BETA\ngamma delta\nepsilon"),
                            "the cut")
        taken = "alpha BETA\ngamma delta\nepsilon"[11:11 + (len("alpha BETA\ngamma delta\nepsilon")
                                                           - len(cut["text"]))]
        self.assertIn("\n", taken, "the selection reached over the newline")
        self.display.xdotool("key", "ctrl+End")
        self.display.xdotool("key", "ctrl+v")
        self.wait_for_text(cut["text"] + taken)
        self.display.xdotool("key", "ctrl+z")
        self.display.xdotool("key", "ctrl+z")
        self.wait_for_text("alpha BETA\ngamma delta\nepsilon")

    def test_the_wheel_scrolls_the_rows_and_the_screen_follows(self):
        self.line_height = 0
        self.type_lines([f"line {i}" for i in range(20)])
        state = self.wait_for(lambda s: s["caret_top_rows"][1] > 0, "the view at the caret")
        top = state["caret_top_rows"][1]
        caret = state["caret_top_rows"][0]
        ax, ay, aw, ah = state["area"]
        before = self.display.screenshot().region(ax, ay, aw - 20, ah)
        self.mouse_to(ax + aw // 2, ay + ah // 2)
        self.display.xdotool("click", 4)  # a notch away from the user: up
        after = self.wait_for(lambda s: s["caret_top_rows"][1] == top - 3, "three rows up")
        self.assertEqual(after["caret_top_rows"][0], caret, "the wheel leaves the caret")

        def scrolled(picture):
            return picture.region(ax, ay, aw - 20, ah) != before

        picture = self.display.wait_for_picture(scrolled, "the rows drawn scrolled")
        picture.save_png(harness.screenshot_path("textarea-scrolled.png"))
        # A key brings the caret back into view.
        self.display.xdotool("key", "Left")
        self.wait_for(lambda s: s["caret_top_rows"][1] == top, "the caret's row back in view")

    # -- Measures from the screen

    def find_line_height(self):
        """The rows' pitch: where the field's rows of ink start, read down
        its left edge over the first letters."""
        ax, ay, aw, ah = self.state()["area"]
        picture = self.display.screenshot()
        field = picture.pixel(ax + aw - 40, ay + ah // 2)  # right of the short rows
        starts, inked = [], False
        for y in range(ay + INSET_Y, ay + ah - INSET_Y):
            ink = any(picture.pixel(x, y) != field for x in range(ax + INSET_X, ax + INSET_X + 30))
            if ink and not inked:
                starts.append(y)
            inked = ink
        self.assertGreaterEqual(len(starts), 3, f"three rows of ink: {starts}")
        return starts[1] - starts[0]

    def text_width_guess(self, text):
        """A point inside the text's last character, in the default font's
        width of about 7 pixels a character."""
        return len(text) * 7 - 3


if __name__ == "__main__":
    unittest.main()
