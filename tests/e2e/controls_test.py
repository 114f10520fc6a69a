"""Controls as people use them, under a virtual X server: typing and a held
Backspace in a text field, copy and paste between two fields, Tab, arrows and
Enter, quick clicks on a button and a check box, a slider dragged by its
thumb, a list scrolled by the wheel and by dragging its scroll bar, and the
caret and the selected item found on the screen where the geometry puts
them; a window dragged while the game raises and opens others, the cursors
over a text field and at the corners of a window that resizes by them; a
menu bar walked by clicks and by keys, context menus a right click opens,
a message box that keeps a click on another window from raising it, and a
tooltip that comes while the mouse rests and goes at a move."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# The colors controls_app gives the controls, as the screen shows them.
FACE = (160, 176, 192)
SELECTION = (0, 160, 0)
CARET = (255, 0, 0)
ALPHABET = "abcdefghijklmnopqrstuvwxyz"
LIST_ITEMS = 50


def runs(values, wanted):
    """(start, length) of each run of wanted in values."""
    found, start = [], None
    for i, value in enumerate(list(values) + [None]):
        if value == wanted and start is None:
            start = i
        elif value != wanted and start is not None:
            found.append((start, i - start))
            start = None
    return found


class ControlsTest(harness.StateAppTest):
    def setUp(self):
        self.make_folder("controls")
        self.start_app("VANTREL_CONTROLS_APP", "Controls App",
                       {"VANTREL_CONTROLS_STATE": self.state_path})
        self.wait_for(lambda s: True, "the program's first state")

    # -- The program's state

    def rect(self, name):
        return self.state()[name]["rect"]

    def centre(self, name):
        x, y, width, height = self.rect(name)
        return (x + width // 2, y + height // 2)

    # -- Real input

    def click(self, x, y):
        self.mouse_to(x, y)
        self.display.xdotool("click", 1)  # down and up a few milliseconds apart

    def activate(self, window):
        """Clicks the window's title bar unless it is active already."""
        if self.state()["active"] == window:
            return
        x, y, width, _ = self.state()[window]
        self.click(x + width // 2, y + 10)
        self.wait_for(lambda s: s["active"] == window, f"{window} active")

    def focus(self, window, name):
        self.activate(window)
        self.click(*self.centre(name))
        self.wait_for(lambda s: s["focus"] == name, f"the focus on {name}")

    def type(self, text):
        self.display.xdotool("type", "--delay", 30, text)

    def finish(self):
        self.display.xdotool("key", "F12")
        self.assertEqual(self.program.wait(), 0, self.program.output)

    # -- Pictures

    def column(self, picture, x, y0, y1):
        return [picture.pixel(x, y) for y in range(y0, y1)]

    def caret_x(self, picture, name):
        """The left column of the caret in the field: the first column that
        holds a run of the caret's color at least half a line tall."""
        x, y, width, height = self.rect(name)
        tall = self.state()["lineHeight"] // 2
        for column in range(x, x + width):
            if any(length >= tall for _, length in runs(self.column(picture, column, y, y + height),
                                                         CARET)):
                return column
        return None

    def selection_bands(self, picture):
        """(top, height) of each run of the selection's color down the list,
        in a column right of the items' texts."""
        x, y, width, height = self.rect("list")
        return [(y + start, length)
                for start, length in runs(self.column(picture, x + width // 2, y, y + height),
                                          SELECTION)]

    def scroll_thumb(self, picture):
        """(top, height, column) of the list's scroll bar thumb: the longest
        run of the face color down the bar, longer than its arrows, in
        whichever column of the bar's right part shows it longest."""
        x, y, width, height = self.rect("list")
        found = [(start, length, column)
                 for column in range(x + width - 14, x + width - 2)
                 for start, length in runs(self.column(picture, column, y, y + height), FACE)]
        if not found:
            return None
        start, length, column = max(found, key=lambda run: run[1])
        return (y + start, length, column)

    # -- Text fields

    def test_a_held_backspace_deletes_characters_as_it_repeats(self):
        self.focus("Form", "field1")
        self.type(ALPHABET)
        self.wait_for(lambda s: s["field1"]["text"] == ALPHABET, "the alphabet typed")
        self.display.xdotool("keydown", "BackSpace")
        time.sleep(1.5)
        self.display.xdotool("keyup", "BackSpace")
        time.sleep(0.5)
        left = self.state()["field1"]["text"]
        self.assertTrue(ALPHABET.startswith(left), left)
        self.assertGreaterEqual(len(ALPHABET) - len(left), 8,
                                f"only {len(ALPHABET) - len(left)} deleted: {left!r}")
        self.finish()

    def test_text_copied_from_one_field_pastes_into_the_other(self):
        self.focus("Form", "field1")
        self.type("copy me")
        self.wait_for(lambda s: s["field1"]["text"] == "copy me", "the text typed")
        self.display.xdotool("key", "ctrl+a")
        self.display.xdotool("key", "ctrl+c")
        self.focus("Form", "field2")
        self.display.xdotool("key", "ctrl+v")
        self.wait_for(lambda s: s["field2"]["text"] == "copy me", "the text pasted")
        self.assertEqual(self.state()["field1"]["text"], "copy me")
        self.finish()

    def test_tab_moves_the_typing_to_the_next_field(self):
        self.focus("Form", "field1")
        self.type("one")
        self.wait_for(lambda s: s["field1"]["text"] == "one", "the first word typed")
        self.display.xdotool("key", "Tab")
        self.wait_for(lambda s: s["focus"] == "field2", "the focus on the second field")
        self.type("two")
        state = self.wait_for(lambda s: s["field2"]["text"] == "two", "the second word typed")
        self.assertEqual(state["field1"]["text"], "one")
        self.finish()

    def test_arrows_the_focused_control_leaves_move_the_focus_that_way(self):
        # Fields keep Left and Right for the caret; Up and Down, and every
        # arrow on the button and the check box, move to the nearest control
        # that way.
        self.focus("Form", "field1")
        for key, name in [("Down", "field2"), ("Up", "field1"), ("Tab", "field2"), ("Tab", "button"),
                          ("Down", "check"), ("Left", "field2"), ("Right", "field2")]:
            self.display.xdotool("key", key)
            self.wait_for(lambda s, name=name: s["focus"] == name, f"{key}: the focus on {name}")
        state = self.state()
        self.assertEqual((state["button"]["submits"], state["check"]["value"]), (0, 0))
        self.finish()

    def test_enter_submits_the_focused_field_only(self):
        self.focus("Form", "field1")
        self.type("go")
        self.display.xdotool("key", "Return")
        self.wait_for(lambda s: s["field1"]["submits"] == 1, "the first field submitted")
        self.focus("Form", "field2")
        self.display.xdotool("key", "Return")
        state = self.wait_for(lambda s: s["field2"]["submits"] == 1, "the second field submitted")
        self.assertEqual(state["field1"]["submits"], 1)
        self.assertEqual(state["field1"]["text"], "go")
        self.finish()

    def test_lines_typed_fast_into_the_chat_line_each_arrive_whole(self):
        # The second field is the program's chat line: each line it submits
        # goes to the view and the field is emptied. Typed with no delay,
        # several lines and their Returns reach the program in one frame.
        self.focus("Form", "field2")
        # Lines of one letter send Returns a few keys apart, which SDL may
        # take for a repeat of the first.
        lines = ["first line", "second one", "and a third", "x", "y"]
        # One xdotool call sends every key, as keysyms, with no delay.
        keys = []
        for line in lines + ["rest"]:
            keys += ["space" if c == " " else c for c in line] + ["Return"]
        self.display.xdotool("key", "--delay", 0, *keys[:-1])
        state = self.wait_for(
            lambda s: s["field2"]["submits"] == len(lines) and s["field2"]["text"] == "rest",
            "every line sent and the rest in the field")
        self.assertEqual(state["view"]["text"].split("\n")[-len(lines):], lines)
        self.finish()

    def test_the_caret_stands_after_the_text_and_moves_by_a_character(self):
        self.focus("Form", "field1")
        self.type("abc")
        self.wait_for(lambda s: s["field1"]["text"] == "abc", "the text typed")
        narrow = self.state()["field1"]["textWidth"]
        x = self.rect("field1")[0]
        # The caret blinks, and the screen may still show the text before
        # the last letter: wait for the caret right of all of the text.
        picture = self.display.wait_for_picture(
            lambda p: (self.caret_x(p, "field1") or x) >= x + narrow,
            "the caret after the text in the first field")
        before = self.caret_x(picture, "field1")
        self.type("W")
        wide = self.wait_for(lambda s: s["field1"]["text"] == "abcW", "W typed")["field1"]["textWidth"]
        expected = before + wide - narrow
        self.display.wait_for_picture(lambda p: self.caret_x(p, "field1") == expected,
                                      f"the caret moved to x = {expected}")
        self.finish()

    # -- Buttons

    def test_quick_clicks_each_press_the_button_and_toggle_the_box(self):
        self.activate("Form")
        self.mouse_to(*self.centre("button"))
        for clicks in range(1, 6):
            self.display.xdotool("click", 1)
            self.wait_for(lambda s: s["button"]["submits"] == clicks, f"click {clicks} on the button")
        self.mouse_to(*self.centre("check"))
        for value in (1, 0, 1):
            self.display.xdotool("click", 1)
            self.wait_for(lambda s: s["check"]["value"] == value, f"the check box at {value}")
        self.finish()

    # -- Slider and list

    def test_the_slider_follows_its_thumb_dragged_to_the_middle_and_past_either_end(self):
        self.activate("Lists")
        x, y, width, height = self.rect("slider")
        middle = (x + width // 2, y + height // 2)
        self.drag((x + 3, middle[1]), middle)
        self.wait_for(lambda s: s["slider"]["changes"] > 0, "the slider dragged")
        time.sleep(0.3)
        value = self.state()["slider"]["value"]
        self.assertTrue(40 <= value <= 60, f"the slider at {value} with its thumb in the middle")
        self.drag(middle, (x + width + 40, middle[1]))
        self.wait_for(lambda s: s["slider"]["value"] == 100, "the slider at its maximum")
        self.drag((x + width - 3, middle[1]), (x - 40, middle[1]))
        self.wait_for(lambda s: s["slider"]["value"] == 0, "the slider at its minimum")
        self.finish()

    def first_shown_item(self):
        """Clicks the list's top row: the item selected is the first shown."""
        x, y, width, _ = self.rect("list")
        before = self.state()["list"]["changes"]
        self.click(x + width // 3, y + 6)
        time.sleep(0.6)  # the next click is no double click
        return self.wait_for(lambda s: s["list"]["changes"] > before,
                             "an item selected")["list"]["value"]

    def test_the_wheel_scrolls_the_list_down_and_back(self):
        self.activate("Lists")
        self.assertEqual(self.first_shown_item(), 0)
        x, y, width, height = self.rect("list")
        self.mouse_to(x + width // 3, y + height // 2)
        self.display.xdotool("click", "--repeat", 3, "--delay", 100, 5)
        time.sleep(0.5)
        down = self.first_shown_item()
        self.assertGreaterEqual(down, 3, "three notches scroll by at least a line each")
        self.mouse_to(x + width // 3, y + height // 2)
        self.display.xdotool("click", "--repeat", 20, "--delay", 30, 4)
        time.sleep(0.5)
        self.assertEqual(self.first_shown_item(), 0, "the wheel scrolled back to the top")
        self.finish()

    def test_dragging_the_scroll_bar_thumb_scrolls_the_list(self):
        self.activate("Lists")
        picture = self.display.screenshot()
        thumb = self.scroll_thumb(picture)
        self.assertIsNotNone(thumb, "no thumb on the list's scroll bar")
        top, length, column = thumb
        x, y, width, height = self.rect("list")
        grab = (column, top + length // 2)
        self.drag(grab, (column, grab[1] + 120))
        self.mouse_to(x - 10, y)  # the cursor off the bar
        # A picture taken before the frame that moved the cursor away may
        # still show the cursor over the thumb, shortening it: wait for the
        # thumb whole at its new place.
        def dragged_whole(p):
            found = self.scroll_thumb(p)
            return found is not None and found[0] >= top + 100 and found[1] == length

        moved = self.display.wait_for_picture(dragged_whole, "the thumb dragged down, whole")
        moved_top = self.scroll_thumb(moved)[0]
        self.assertLessEqual(moved_top + length, y + height)
        first = self.first_shown_item()
        self.assertGreaterEqual(first, 15, "the list scrolled with its thumb")
        self.assertLess(first, LIST_ITEMS)
        self.finish()

    def test_the_gem_dragged_into_the_view_onto_a_title_bar_and_the_background(self):
        # A drag of real motion events: into the view (a drop), onto the
        # lists' title bar (canceled) and onto the background (a drop on the
        # world, at the point let go, seen by no window's handler).
        gem = self.centre("gem")
        self.drag(gem, self.centre("view"))
        self.wait_for(lambda s: s["viewDrops"] == 1 and s["dragging"] == 0, "a drop into the view")
        lx, ly, lwidth, _ = self.state()["Lists"]
        self.drag(gem, (lx + lwidth // 2, ly + 8))
        self.wait_for(lambda s: s["dragsCanceled"] == 1, "a drag let go on a title bar canceled")
        presses = (self.state()["formPresses"], self.state()["listsPresses"])
        self.drag(gem, (300, 800))
        state = self.wait_for(lambda s: s["worldDrops"] == 1, "a drop on the world")
        self.assertEqual(state["worldAt"], [300, 800])
        self.assertEqual((state["formPresses"], state["listsPresses"]), presses)
        self.assertEqual((state["viewDrops"], state["dragsCanceled"]), (1, 1))
        self.finish()

    def test_the_selected_item_is_drawn_in_its_row(self):
        self.activate("Lists")
        x, y, width, _ = self.rect("list")
        line = self.state()["lineHeight"]
        marks = []
        for row_y in (y + 6 + line, y + 6 + 5 * line):
            self.click(x + width // 3, row_y)
            item = self.wait_for(lambda s: s["list"]["value"] > (marks[-1][0] if marks else -1),
                                 "an item selected")["list"]["value"]
            time.sleep(0.6)  # the next click is no double click
            picture = self.display.wait_for_picture(lambda p: len(self.selection_bands(p)) == 1,
                                                    f"item {item} drawn selected")
            band = self.selection_bands(picture)[0]
            self.assertTrue(band[0] <= row_y < band[0] + band[1],
                            f"the band {band} of item {item} misses the click at y = {row_y}")
            marks.append((item, band))
        (first, (top1, tall1)), (second, (top2, tall2)) = marks
        self.assertEqual(tall1, tall2, "the rows differ in height")
        self.assertEqual(top2 - top1, (second - first) * tall1,
                         "the rows do not follow each other by their height")
        self.finish()

    # -- The window a drag holds, and the cursors

    def test_a_drag_keeps_its_window_while_the_game_raises_and_opens_others(self):
        self.activate("Form")
        lists = self.state()["Lists"]
        x, y, width, _ = self.state()["Form"]
        self.mouse_to(x + 200, y + 10)  # the title bar
        self.display.press()
        self.display.move_mouse(100, 100, 10)
        self.wait_for(lambda s: s["Form"][:2] == [x + 100, y + 100], "Form dragged part way")
        self.display.xdotool("key", "F5")
        self.wait_for(lambda s: s["active"] == "Lists", "Lists raised by the game")
        self.display.move_mouse(100, 150, 10)
        self.wait_for(lambda s: s["Form"][:2] == [x + 200, y + 250], "Form dragged on")
        self.display.xdotool("key", "F6")
        popup = self.wait_for(lambda s: s["active"] == "Popup", "Popup opened by the game")["Popup"]
        self.display.move_mouse(0, 240, 10)  # over the popup
        self.display.release()
        state = self.wait_for(lambda s: s["Form"][:2] == [x + 200, y + 490], "Form at the end")
        time.sleep(0.3)
        state = self.state()
        self.assertEqual(state["Form"][:2], [x + 200, y + 490])
        self.assertEqual(state["Form"][2], width)
        self.assertEqual(state["Lists"], lists, "the raised window stayed")
        self.assertEqual(state["Popup"], popup, "the opened window stayed")
        self.assertEqual(state["active"], "Popup")
        self.finish()

    def wait_for_cursor(self, cursor, what):
        mouse = tuple(self.state()["mouse"])
        self.display.wait_for_picture(lambda p: harness.cursor_shown(p, cursor, mouse), what)

    def test_a_right_click_opens_a_menu_at_the_pointer_and_a_click_outside_is_used_up(self):
        fx, fy = self.state()["formClient"]
        at = (fx + 200, fy + 130)  # the form's background
        self.mouse_to(*at)
        self.display.xdotool("click", 3)
        state = self.wait_for(lambda s: s["popups"] == 1, "the context menu open")
        self.assertEqual(state["popup"][:2], list(at), "the menu's corner at the pointer")
        self.assertEqual(state["formPresses"], 1)
        picture = self.display.screenshot()
        x, y, width, height = state["popup"]
        self.assertEqual(picture.pixel(x + width - 4, y + 4), FACE, "the menu drawn there")
        # A click on the other window's background closes the menu, and that
        # window neither hears it nor comes up.
        lx, ly, _, _ = state["Lists"]
        self.click(lx + 2 + 230, ly + 40 + 200)
        state = self.wait_for(lambda s: s["popups"] == 0, "the menu closed")
        time.sleep(0.2)
        state = self.state()
        self.assertEqual(state["listsPresses"], 0)
        self.assertEqual(state["active"], "Form")
        # Open again and choose the second item.
        self.mouse_to(*at)
        self.display.xdotool("click", 3)
        state = self.wait_for(lambda s: s["popups"] == 1, "the context menu open again")
        x, y, width, height = state["popup"]
        row = state["lineHeight"] + 4
        self.click(x + 20, y + 2 + row + row // 2)
        state = self.wait_for(lambda s: s["menuSubmits"] == 1, "the choice heard")
        self.assertEqual(state["menuChoice"], 8)
        self.assertEqual(state["popups"], 0)
        self.finish()

    # -- The menu bar and context menus asked of the controls

    def row_middle(self, popup, row):
        """The screen y of the middle of a menu popup's row of items."""
        height = self.state()["lineHeight"] + 4
        return popup[1] + 2 + row * height + height // 2

    def lit_row(self, picture, popup, row):
        """Whether the popup's row shows the selection's color."""
        return picture.pixel(popup[0] + popup[2] - 4, self.row_middle(popup, row)) == SELECTION

    def test_the_menu_bar_opened_by_a_click_on_a_title_and_an_item_chosen_by_a_click(self):
        self.activate("Editor")
        fx, fy, fw, fh = self.state()["barTitles"][:4]
        self.click(fx + fw // 2, fy + fh // 2)
        state = self.wait_for(lambda s: s["popups"] == 1, "the File menu open")
        x, y, width, height = state["popup"]
        self.assertEqual((x, y), (fx, fy + fh), "right below its title")
        # Open, the second row; its down and up fall between two frames.
        self.click(x + 20, self.row_middle(state["popup"], 1))
        state = self.wait_for(lambda s: s["barSubmits"] == 1, "the choice heard")
        self.assertEqual(state["barChoice"], 22)
        self.assertEqual(state["popups"], 0)
        self.assertEqual(state["editorPresses"], 0, "the window's handler heard no press")
        self.finish()

    def test_f10_and_the_arrows_walk_the_bar_into_a_submenu_and_escape_backs_out(self):
        self.activate("Editor")
        self.display.xdotool("key", "F10")
        state = self.wait_for(lambda s: s["popups"] == 1, "the bar open by F10")
        file_menu = state["popup"]
        self.display.wait_for_picture(lambda p: self.lit_row(p, file_menu, 0), "New lit")
        self.display.xdotool("key", "Down", "Down", "Right")
        state = self.wait_for(lambda s: s["popups"] == 2, "Recent's submenu open")
        recent = state["popup2"]
        self.assertEqual(recent[0], file_menu[0] + file_menu[2], "beside its item")
        self.display.xdotool("key", "Down")
        self.display.wait_for_picture(lambda p: self.lit_row(p, recent, 1), "Beta lit")
        self.display.xdotool("key", "Escape")
        self.wait_for(lambda s: s["popups"] == 1, "Escape closed the submenu only")
        self.display.wait_for_picture(lambda p: self.lit_row(p, file_menu, 2),
                                      "Recent still lit")
        self.display.xdotool("key", "Escape")
        self.wait_for(lambda s: s["popups"] == 0, "the second Escape closed the menu")
        self.assertEqual(self.state()["barSubmits"], 0)
        self.display.xdotool("key", "F10", "Down", "Down", "Right", "Down", "Return")
        state = self.wait_for(lambda s: s["barSubmits"] == 1, "Return chose Beta")
        self.assertEqual(state["barChoice"], 24)
        self.assertEqual(state["popups"], 0)
        self.finish()

    def test_alt_alone_opens_the_bar_and_alt_with_another_key_does_not(self):
        self.activate("Editor")
        for keys in ("alt+Tab", "alt+F4"):
            self.display.xdotool("key", keys)
        self.display.xdotool("key", "F5")  # the game raises "Lists": the frames went on
        self.wait_for(lambda s: s["active"] == "Lists", "the game's key heard")
        self.assertEqual(self.state()["popups"], 0)
        self.activate("Editor")
        self.display.xdotool("key", "alt")
        state = self.wait_for(lambda s: s["popups"] == 1, "Alt alone opened the bar")
        self.assertEqual(state["popup"][:2], state["barTitles"][0:1] + [state["barTitles"][1] +
                                                                        state["barTitles"][3]])
        self.finish()

    def test_a_right_click_opens_the_menu_the_control_or_its_window_asked_for(self):
        self.activate("Form")
        nx, ny, nw, nh = self.state()["note"]
        at = (nx + nw // 2, ny + nh // 2)
        self.mouse_to(*at)
        self.display.xdotool("click", 3)
        state = self.wait_for(lambda s: s["popups"] == 1, "the note's menu open")
        self.assertEqual(state["popup"][:2], list(at), "at the pointer")
        self.assertEqual(state["active"], "Editor", "the press raised its window")
        self.assertEqual(state["menuControl"], 1)
        self.click(at[0] + 20, self.row_middle(state["popup"], 1))
        state = self.wait_for(lambda s: s["noteChoice"] == 32, "Pin note chosen")
        # Elsewhere in the client area the window's own menu opens.
        ex, ey = state["editorClient"]
        self.mouse_to(ex + 300, ey + 200)
        self.display.xdotool("click", 3)
        state = self.wait_for(lambda s: s["popups"] == 1, "the window's menu open")
        self.click(ex + 320, self.row_middle(state["popup"], 0))
        state = self.wait_for(lambda s: s["editorMenuChoice"] == 41, "Clear chosen")
        self.assertEqual(state["editorPresses"], 0,
                         "the right presses were the menus', and the left ones too")
    def test_a_tooltip_appears_while_the_mouse_rests_on_the_button_and_a_move_takes_it(self):
        bx, by = self.centre("button")
        self.mouse_to(bx, by)
        rested = time.monotonic()
        state = self.wait_for(lambda s: s["tooltip"][2] > 0, "the tooltip shown")
        self.assertGreaterEqual(time.monotonic() - rested, 0.3, "it waited for the rest")
        x, y, width, height = state["tooltip"]
        self.assertEqual((x, y), (bx, by + 22), "below and right of the pointer")
        # On the screen the X server shows, from the flip after the frame that
        # told of it: the border in the captions' black, the field's white
        # inside, and the text's black in it.
        picture = self.display.wait_for_picture(
            lambda p: p.pixel(x + 2, y + 2) == (255, 255, 255), "the tooltip on the screen")
        self.assertEqual(picture.pixel(x, y), (0, 0, 0))
        self.assertEqual(picture.pixel(x + width - 1, y + height - 1), (0, 0, 0))
        self.assertEqual(picture.pixel(x + 2, y + 2), (255, 255, 255))
        inside = [picture.pixel(px, y + height // 2) for px in range(x + 4, x + width - 4)]
        self.assertTrue(any(sum(pixel) < 3 * 128 for pixel in inside), "the text drawn")
        # A move off the button takes it away, from the screen too.
        fx, fy = self.state()["formClient"]
        self.mouse_to(fx + 200, fy + 130)
        self.wait_for(lambda s: s["tooltip"][2] == 0, "the tooltip gone")
        self.display.wait_for_picture(lambda p: p.pixel(x + 2, y + 2) != (255, 255, 255),
                                      "the tooltip gone from the screen")
        self.finish()

    def test_an_i_beam_over_a_text_field_and_diagonals_at_a_window_s_corners(self):
        self.activate("Form")
        self.mouse_to(*self.centre("field1"))
        self.wait_for_cursor(harness.IBEAM_CURSOR, "the I-beam over the field")
        self.mouse_to(*self.centre("button"))
        self.wait_for_cursor(harness.ARROW_CURSOR, "the arrow over the button")
        self.display.xdotool("key", "F6")
        x, y, width, height = self.wait_for(lambda s: "Popup" in s, "Popup opened")["Popup"]
        corners = [((x + width - 1, y + height - 1), harness.SIZE_NWSE_CURSOR),
                   ((x + width - 1, y + 3), harness.SIZE_NESW_CURSOR),
                   ((x + 1, y + height - 5), harness.SIZE_NESW_CURSOR),
                   ((x + 5, y), harness.SIZE_NWSE_CURSOR),
                   ((x + width // 2, y), harness.SIZE_NS_CURSOR)]
        for point, cursor in corners:
            self.mouse_to(*point)
            self.wait_for_cursor(cursor, f"the cursor at {point}")
        # A drag of the bottom-right corner resizes both ways.
        self.drag((x + width - 1, y + height - 1), (x + width + 39, y + height + 29), steps=5)
        self.wait_for(lambda s: s["Popup"] == [x, y, width + 40, height + 30],
                      "the popup resized both ways")
        self.finish()


    # -- A message box

    def test_a_message_box_keeps_the_other_windows_down_and_return_chooses(self):
        self.activate("Form")
        self.display.xdotool("key", "F7")
        state = self.wait_for(lambda s: s["active"] == "Box", "the message box open")
        x, y, width, height = state["Box"]
        self.assertEqual((x, y), ((1280 - width) // 2, (1024 - height) // 2), "centred")
        lists = state["Lists"]
        # A press and a drag on another window's title bar: nothing moves or rises.
        self.drag((lists[0] + 100, lists[1] + 10), (lists[0] + 160, lists[1] + 60))
        self.click(lists[0] + 2 + 230, lists[1] + 40 + 200)
        time.sleep(0.3)
        state = self.state()
        self.assertEqual(state["active"], "Box")
        self.assertEqual(state["Lists"], lists)
        self.assertEqual(state["listsPresses"], 0, "the click reached no window")
        picture = self.display.screenshot()
        self.assertEqual(picture.pixel(x + width // 2, y + height - 3),
                         picture.pixel(x + width // 2, y + height - 4),
                         "the box still drawn whole over the screen")
        self.display.xdotool("key", "Return")
        state = self.wait_for(lambda s: s["boxAnswers"] == 1, "the answer read")
        self.assertEqual(state["boxChoice"], 0, "Return chose the default, Quit")
        self.assertEqual(state["active"], "Form", "the input went back")
        state = self.wait_for(lambda s: s["Box"] == [0, 0, 0, 0], "the box closed")
        self.finish()


if __name__ == "__main__":
    unittest.main()
