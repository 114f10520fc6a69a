"""A tree view as people use it, under a virtual X server: a real click on
an item's box expands it, its children's rows showing under it and the rows
below moving down on the screen, and a second click collapses it; a double
click on an item's text expands it, and the arrow keys move and collapse."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

FIELD = (255, 255, 255)  # the built-in field color
INK = (0, 0, 0)  # the field's text, and the box's frame and sign
LEVEL = 16  # each level's indent, and the box's cell
BOX = 9


class TreeTest(harness.StateAppTest):
    def setUp(self):
        self.make_folder("tree")
        self.start_app("VANTREL_TREE_APP", "Tree App",
                       {"VANTREL_TREE_STATE": self.state_path})
        self.wait_for(lambda s: True, "the program's first state")

    # -- The screen

    @staticmethod
    def box_at(rect):
        """The box's top-left corner in an item's part of its row."""
        x, y, _, height = rect
        return (x + (LEVEL - BOX) // 2, y + (height - BOX) // 2)

    def box_shows(self, picture, rect):
        """'+', '-' or '' for no box, as the screen shows it; the bottom right
        corner is left to the cursor's tip."""
        x, y = self.box_at(rect)
        frame = all(picture.pixel(x + i, y) == INK and picture.pixel(x + i, y + BOX - 1) == INK
                    for i in range(BOX - 1))
        if not frame or picture.pixel(x + 1, y + 1) != FIELD or picture.pixel(x + 4, y + 4) != INK:
            return ""
        return "+" if picture.pixel(x + 4, y + 2) == INK else "-"

    @staticmethod
    def text_of(picture, rect):
        """The pixels of the row from a level right of the box's cell on, to
        compare rows by: the cursor on a box above reaches no further."""
        x, y, width, height = rect
        return picture.region(x + 2 * LEVEL, y, width - 2 * LEVEL, height)

    @staticmethod
    def has_ink(picture, rect):
        x, y, width, height = rect
        return bool(picture.find(lambda r, g, b: r + g + b < 3 * 100, x + LEVEL, y,
                                 x + width, y + height))

    def test_a_click_on_the_box_expands_and_a_second_collapses(self):
        before = self.state()
        fruits, vegetables = before["Fruits"]["rect"], before["Vegetables"]["rect"]
        self.assertEqual(before["Apple"]["rect"], [0, 0, 0, 0], "collapsed: Apple not shown")
        picture = self.display.screenshot()
        self.assertEqual(self.box_shows(picture, fruits), "+")
        vegetables_text = self.text_of(picture, vegetables)
        x, y = self.box_at(fruits)
        # The cursor's tip on the box's bottom right corner: the rest shows.
        self.mouse_to(x + BOX - 1, y + BOX - 1)
        self.display.xdotool("click", 1)
        after = self.wait_for(lambda s: s["Fruits"]["expanded"] == 1, "Fruits expanded")
        self.assertEqual(after["rows"], 5)
        self.assertEqual(after["selected"], "", "a click on the box selects nothing")
        apple, moved = after["Apple"]["rect"], after["Vegetables"]["rect"]
        self.assertEqual(apple[1], fruits[1] + fruits[3], "Apple right under Fruits")
        self.assertEqual(apple[0], fruits[0] + LEVEL, "a level in")
        self.assertEqual(moved[1], vegetables[1] + 2 * vegetables[3], "two rows down")

        def expanded_on_screen(p):
            return (self.box_shows(p, fruits) == "-" and self.has_ink(p, apple)
                    and self.has_ink(p, after["Pear"]["rect"])
                    and self.text_of(p, moved) == vegetables_text)

        self.display.wait_for_picture(expanded_on_screen, "Apple and Pear under Fruits")
        self.display.xdotool("click", 1)
        self.wait_for(lambda s: s["Fruits"]["expanded"] == 0 and s["rows"] == 3, "Fruits collapsed")

        def collapsed_on_screen(p):
            return (self.box_shows(p, fruits) == "+" and not self.has_ink(p, moved)
                    and self.text_of(p, vegetables) == vegetables_text)

        self.display.wait_for_picture(collapsed_on_screen, "Fruits collapsed on the screen")
        self.assertEqual(self.state()["changes"], 0)

    def test_a_double_click_on_the_text_expands_and_the_keys_move(self):
        vegetables = self.state()["Vegetables"]["rect"]
        x, y, _, height = vegetables
        self.mouse_to(x + LEVEL + 10, y + height // 2)
        self.display.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        state = self.wait_for(lambda s: s["Vegetables"]["expanded"] == 1, "Vegetables expanded")
        self.assertEqual(state["selected"], "Vegetables")
        self.assertEqual(state["changes"], 1)
        self.assertEqual(state["submits"], 0, "a parent's double click expands, no more")
        self.display.wait_for_picture(
            lambda p: self.box_shows(p, vegetables) == "-" and self.has_ink(
                p, self.state()["Leek"]["rect"]), "Carrot and Leek on the screen")
        self.display.key("Right")
        self.wait_for(lambda s: s["selected"] == "Carrot", "Right: the first child")
        self.display.key("Left")
        self.wait_for(lambda s: s["selected"] == "Vegetables", "Left: the parent")
        self.display.key("Left")
        self.wait_for(lambda s: s["Vegetables"]["expanded"] == 0, "Left again: collapsed")
        self.display.wait_for_picture(lambda p: self.box_shows(p, vegetables) == "+",
                                      "the box back to +")
        self.display.key("Return")
        self.wait_for(lambda s: s["submits"] == 1, "Enter submits")


if __name__ == "__main__":
    unittest.main()
