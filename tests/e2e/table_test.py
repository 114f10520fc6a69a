"""A table of 100,000 rows under a virtual X server, sorted by real clicks on
its header (xdotool): the selected row follows its place in the order, and
the screen shows it lit where the sort put it, and the sort's triangle in the
header that was clicked."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SELECTION = (0, 0, 128)  # the built-in selection color, navy
FACE = (131, 153, 177)  # the built-in face color of the header cells
PLAYERS = 100000
BEST = 41
NAME_WIDTH = 200
SCORE_WIDTH = 150


class TableTest(harness.StateAppTest):
    def setUp(self):
        self.make_folder("table")
        self.start_app("VANTREL_TABLE_APP", "Table App",
                       {"VANTREL_TABLE_STATE": self.state_path})
        self.wait_for(lambda s: True, "the program's first state")

    # -- Where things are on the screen

    def geometry(self):
        s = self.state()
        x, y, width, height = s["table"]
        shown = (height - 4 - s["header"]) // s["line"]
        return x, y, width, s["header"], s["line"], shown

    def row_lit(self, picture, row):
        """Whether a shown row is in the selection color at its right end."""
        x, y, width, header, line, _ = self.geometry()
        return picture.pixel(x + width - 30, y + 2 + header + row * line + line // 2) == SELECTION

    def lit_rows(self, picture):
        shown = self.geometry()[5]
        return [row for row in range(shown) if self.row_lit(picture, row)]

    def mark_ink(self, picture):
        """Pixels other than the face in the Score header's sort mark box."""
        x, y, _, header, _, _ = self.geometry()
        right = x + 2 + NAME_WIDTH + SCORE_WIDTH - 4
        count = 0
        for px in range(right - 7, right):
            for py in range(y + 2 + 3, y + 2 + header - 3):
                count += picture.pixel(px, py) != FACE
        return count

    def click_score_header(self):
        x, y, _, header, _, _ = self.geometry()
        self.mouse_to(x + 2 + NAME_WIDTH + SCORE_WIDTH // 2, y + 2 + header // 2)
        self.display.xdotool("click", 1)

    def test_a_click_on_a_header_sorts_and_the_selection_follows_its_row(self):
        shown = self.geometry()[5]
        picture = self.display.wait_for_picture(lambda p: self.lit_rows(p) == [0],
                                                "the best player lit at the top")
        self.assertEqual(self.mark_ink(picture), 0, "no sort yet")
        self.click_score_header()
        state = self.wait_for(lambda s: s["sort"] == 1 and s["descending"] == 0,
                              "sorted by score, ascending")
        self.assertEqual(state["selected"], BEST)
        self.assertEqual(state["top"], PLAYERS - shown, "the best scrolled into view at the end")
        picture = self.display.wait_for_picture(lambda p: self.lit_rows(p) == [shown - 1],
                                                "the best player lit at the bottom")
        self.assertGreater(self.mark_ink(picture), 0, "the triangle in the Score header")
        self.click_score_header()
        state = self.wait_for(lambda s: s["descending"] == 1, "sorted by score, descending")
        self.assertEqual((state["top"], state["first"], state["selected"]), (0, BEST, BEST))
        self.display.wait_for_picture(lambda p: self.lit_rows(p) == [0],
                                      "the best player lit at the top again")
        self.display.xdotool("key", "F12")
        self.assertEqual(self.program.wait(), 0, self.program.output)


if __name__ == "__main__":
    unittest.main()
