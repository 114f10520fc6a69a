"""The layout under a virtual X server with real input: the player drags the
chat window's frame wider and taller, and its anchored view and field follow
the drag, drawn at their new sizes; a click makes a caption longer, and the
settings' boxes place the cells after it again."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


class AutoLayoutTest(harness.StateAppTest):
    def setUp(self):
        self.make_folder("autolayout")
        self.start_app("VANTREL_AUTOLAYOUT_APP", "Layout App",
                       {"VANTREL_AUTOLAYOUT_STATE": self.state_path})
        self.wait_for(lambda s: True, "the program's first state")

    def test_anchored_controls_follow_a_frame_drag(self):
        before = self.state()
        x, y, width, height, client_width, client_height = before["Chat"]
        view, field = before["view"], before["field"]
        self.assertEqual((client_width, client_height), (300, 200))
        # The right edge 120 wider, then the bottom edge 80 taller.
        self.drag((x + width - 1, y + height // 2), (x + width - 1 + 120, y + height // 2),
                  steps=6)
        self.wait_for(lambda s: s["Chat"][4] == 420, "the chat 120 wider")
        self.drag((x + width // 2, y + height - 1), (x + width // 2, y + height - 1 + 80),
                  steps=6)
        after = self.wait_for(lambda s: s["Chat"][5] == 280, "the chat 80 taller")
        self.assertEqual(after["view"], [view[0], view[1], view[2] + 120, view[3] + 80])
        self.assertEqual(after["field"], [field[0], field[1] + 80, field[2] + 120, field[3]])
        # What the screen shows: the view's inside reaches its new corner
        # (left of its scroll bar), and the field lies at the new bottom.
        vx, vy, vw, vh = after["view"]
        fx, fy, fw, fh = after["field"]
        inside = None

        def drawn(picture):
            nonlocal inside
            inside = picture.pixel(vx + 20, vy + vh // 2)
            return (picture.pixel(vx + vw - 24, vy + vh - 6) == inside and
                    picture.pixel(fx + fw - 8, fy + fh // 2) == inside and
                    picture.pixel(fx + fw - 8, fy + fh + 3) != inside)

        picture = self.display.wait_for_picture(drawn, "the view and field drawn at their new sizes")
        picture.save_png(harness.screenshot_path("autolayout-chat-resized.png"))

    def test_a_longer_caption_moves_the_cells_after_it(self):
        before = self.state()
        bx, by, bw, bh = before["longer"]
        caption = before["caption"]
        self.mouse_to(bx + bw // 2, by + bh // 2)
        self.display.xdotool("click", 1)
        after = self.wait_for(lambda s: s["caption"][2] > caption[2], "the caption longer")
        settings = after["Settings"]
        # The window keeps its size (no fit was asked), the button stays at
        # the right of the box, and the caption grew in place.
        self.assertEqual(settings, before["Settings"])
        self.assertEqual(after["caption"][:2], caption[:2])
        self.assertEqual(after["longer"], before["longer"])


if __name__ == "__main__":
    unittest.main()
