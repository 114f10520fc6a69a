"""The arena example as a player meets it: its host window, the animated
scene, the mini-map's live content, resizing the mini-map by its corner,
the settings' menu bar, resolution, tooltips and UI scale, an item dragged
from the chest to the inventory and onto the ground, the question Escape
asks before the game ends, and the windows' arrangement kept from one run
to the next."""

import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SCREEN = (1024, 768)
SCENE_WIDTH, SCENE_HEIGHT = SCREEN
SCENE_BACKGROUND = (30, 60, 35)
MAP_BACKGROUND = (32, 56, 32)
UNIT_SIZE = 8
# The mini-map: title bar and sizeable frame, outer (x, y, width, height).
MAP = (700, 40, 284, 232)
MAP_INSET, MAP_TOP = 2, 2 + harness.TITLE_BAR_HEIGHT
MAP_CLIENT_HEIGHT = 210
# Where a test drags the mini-map by its title bar: clear of every other window.
MOVED_MAP = (600, 480)
# A map dot may lag its unit by one repaint period (250 ms, about 15 frames
# at up to 2 pixels a frame): 32 scene pixels, 10 map pixels on either axis.
DOT_SLACK = 12
MARKER = (255, 220, 0)
# The stats panel at (40, 560), client 220 x 70 from (42, 580); its close box
# 14 pixels square from (246, 564).
STATS_BACKGROUND = (32, 40, 48)
STATS_CLOSE_BOX = (252, 570)
STATS_CLIENT = (44, 584, 260, 648)  # x0, y0, x1, y1, inside the client area
# The chat at (40, 250), 304 wide: title bar from (42, 252), client 300 x 190
# from (42, 270).
CHAT = (40, 250)
CHAT_WIDTH = 304
CHAT_TITLE_BAR = (44, 253, 340, 268)
CHAT_CLIENT = (44, 272, 340, 458)
# The control panel at (320, 600), client from (322, 620); its button 100 x 30
# from (332, 632).
PAUSE_BUTTON = (382, 647)
# The settings at (290, 40), client 240 wide from (292, 60): the menu bar's
# titles along its top, the volume slider in the first row under it, the
# resolution combo box in the third, its list of four sizes opening under it.
GAME_MENU_TITLE = (318, 69)
MENU_BAR = (292, 60, 532, 79)
PAUSE_ITEM = (331, 90)
VOLUME_SLIDER = (448, 97)
RESOLUTION_COMBO = (470, 155)
RESOLUTION_LIST = (416, 168, 523, 224)
SMALLEST_RESOLUTION = (450, 174)  # "800 x 600", the list's first row
# The scale's combo box in the fifth row; its list opens under it, a row for
# each quarter step from 100%.
SCALE_COMBO = (470, 211)
SCALE_LIST = (416, 224, 523, 300)
LIT = (0, 0, 128)  # a menu title or list row under the mouse or the keys
FIELD = (255, 255, 255)
# The chest at (360, 250), client from (362, 270), and the inventory at
# (40, 40), client from (42, 60): slots of 63 or 64 x 40 pixels in rows of
# three, 4 apart, from 6 pixels into the client area; x0, y0, x1, y1 of a
# box inside a slot's face, clear of its bevel and focus ring.
CHEST_GEMS = (374, 282, 426, 310)  # the first slot, "Gem 2"
INVENTORY_EMPTY = (121, 160, 173, 188)  # the third row's second slot
GROUND = (600, 650)  # a point of the scene clear of every window
GROUND_ITEM = (230, 120, 40)  # the square an item on the ground shows
# The quit question's window, outer size, centred on the screen.
QUIT_BOX = (180, 96)


def is_unit_color(r, g, b):
    """Units and their dots: 0x204020 plus the same step on every channel."""
    return b == r and g == r + 32 and 32 <= r <= 224


def fresh_data_home(test):
    """A folder of the player's own files for one test, removed after it: the
    arena keeps its layout there, and no test may see another's."""
    folder = tempfile.mkdtemp(prefix="vantrel-data-")
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    return folder


def read_layout(path):
    """The windows' sections of a layout file: {name: {key: number}}."""
    windows, section = {}, None
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line.startswith("[window ") and line.endswith("]"):
                section = windows.setdefault(line[len("[window "):-1], {})
            elif line.startswith("["):
                section = None
            elif section is not None and "=" in line:
                key, value = (part.strip() for part in line.split("=", 1))
                section[key] = int(value)
    return windows


def title_bar_shows(picture, x, y, outer_width, active, scale=1):
    """The top row of a title bar's first columns, left of its caption, in
    the colors of an active window or of another one. At a whole scale each
    unit of the window (outer_width of them) is scale pixels across."""
    start, end = (harness.SLOT[2], harness.SLOT[3]) if active else (harness.SLOT[4], harness.SLOT[5])
    columns = harness.gradient(outer_width - 4, start, end)[:4]
    return [picture.pixel(x + (2 + i) * scale, y + 2 * scale) for i in range(4)] == columns


def frame_shows(picture, x, y, width, height, scale):
    """The corners of a window's frame of width by height pixels at (x, y):
    the outer lines one unit, scale pixels, thick."""
    return (all(picture.pixel(x + d, y + d) == harness.SLOT[8] for d in range(scale))
            and picture.pixel(x + scale, y + scale) == harness.SLOT[9]
            and all(picture.pixel(x + width - 1 - d, y + height - 1 - d) == harness.SLOT[11]
                    for d in range(scale)))


def map_client_box(x, y):
    """x0, y0, x1, y1 well inside the client area of the mini-map at (x, y)."""
    return (x + 10, y + 60, x + 270, y + 220)


class ArenaTest(unittest.TestCase):
    def setUp(self):
        self.display = harness.Display()
        self.addCleanup(self.display.close)
        self.data_home = fresh_data_home(self)
        self.layout_path = os.path.join(self.data_home, "Vantrel", "Arena", "layout.ini")

    def start_arena(self):
        """Starts the arena with the test's own folder and waits for its host window."""
        self.program = self.display.start(harness.program("VANTREL_ARENA"),
                                          {"XDG_DATA_HOME": self.data_home})
        self.addCleanup(self.program.kill)
        self.host = host = self.display.wait_for_window("Vantrel Arena")
        x, y, width, height = self.display.geometry(host)
        self.assertEqual((width, height), SCREEN, "host window size")
        self.origin = (x, y)
        self.mouse = (0, 0)
        self.display.xdotool("mousemove", *self.at(0, 0))

    def at(self, x, y):
        """Desktop position of a point of the game's screen."""
        return (self.origin[0] + x, self.origin[1] + y)

    def quit_box_shown(self, picture, screen=SCREEN, scale=1):
        """The quit question centred on a screen of that size, active: its
        frame's corners and its title bar. At a scale it is centred on the
        screen's units and drawn at scale pixels a unit."""
        width, height = QUIT_BOX
        x, y = self.at((screen[0] // scale - width) // 2 * scale, (screen[1] // scale - height) // 2 * scale)
        return (frame_shows(picture, x, y, width * scale, height * scale, scale)
                and title_bar_shows(picture, x, y, width, active=True, scale=scale))

    def quit_arena(self, screen=SCREEN, scale=1):
        """Escape asks whether to quit and Return answers Yes: the arena ends
        with exit code 0."""
        self.display.key("Escape")
        self.display.wait_for_picture(lambda p: self.quit_box_shown(p, screen, scale), "the quit question")
        self.display.key("Return")
        self.assertEqual(self.program.wait(), 0, self.program.output)

    def map_client(self, picture, width):
        """The mini-map's client pixels, row by row, for a client width."""
        x, y = self.at(MAP[0] + MAP_INSET, MAP[1] + MAP_TOP)
        return picture.region(x, y, width, MAP_CLIENT_HEIGHT)

    def move_mouse(self, x, y, steps=3):
        """Points at (x, y) of the game's screen."""
        self.display.move_pointer(self.at(*self.mouse), self.at(x, y), steps)
        self.mouse = (x, y)

    def assert_map_shows_dots_only(self, picture, width):
        """Every client pixel is the map's background or a unit's dot, and
        there are dots."""
        x0, y0 = self.at(MAP[0] + MAP_INSET, MAP[1] + MAP_TOP)
        stray = picture.find(lambda r, g, b: (r, g, b) != MAP_BACKGROUND and not is_unit_color(r, g, b),
                             x0, y0, x0 + width, y0 + MAP_CLIENT_HEIGHT)
        self.assertEqual(stray[:5], [], f"{len(stray)} pixels in the mini-map are neither map nor dot")
        dots = picture.find(lambda r, g, b: is_unit_color(r, g, b), x0, y0, x0 + width, y0 + MAP_CLIENT_HEIGHT)
        self.assertGreater(len(dots), 0, "no dots on the mini-map")

    def dots_match_scene(self, picture, width):
        """True when at least one unit stands on the visible scene far right
        and every such unit has a dot of its color where the map, scaled to
        width, puts it. Units far right tell the new scale from the old one
        by more than a repaint's lag."""
        ox, oy = self.origin
        map_x0, map_y0 = ox + MAP[0], oy + MAP[1]
        map_x1, map_y1 = map_x0 + MAP_INSET * 2 + width, map_y0 + MAP[3]
        units = []
        for x, y in picture.find(lambda r, g, b: is_unit_color(r, g, b),
                                 ox + 800, oy, ox + SCENE_WIDTH - UNIT_SIZE + 1, oy + SCENE_HEIGHT - UNIT_SIZE + 1):
            if map_x0 - UNIT_SIZE < x < map_x1 and map_y0 - UNIT_SIZE < y < map_y1:
                continue  # under or next to the mini-map
            color = picture.pixel(x, y)
            if picture.pixel(x - 1, y) == color or picture.pixel(x, y - 1) == color:
                continue  # not the unit's top-left corner
            square = picture.region(x, y, UNIT_SIZE, UNIT_SIZE)
            if square == bytes(color) * (UNIT_SIZE * UNIT_SIZE):
                units.append((x - ox, y - oy, color))
        if not units:
            return False
        client_x, client_y = self.at(MAP[0] + MAP_INSET, MAP[1] + MAP_TOP)
        for sx, sy, color in units:
            ex = client_x + sx * width // SCENE_WIDTH
            ey = client_y + sy * MAP_CLIENT_HEIGHT // SCENE_HEIGHT
            near = picture.find(lambda r, g, b, c=color: (r, g, b) == c,
                                max(ex - DOT_SLACK, client_x), max(ey - DOT_SLACK, client_y),
                                min(ex + DOT_SLACK + 1, client_x + width),
                                min(ey + DOT_SLACK + 1, client_y + MAP_CLIENT_HEIGHT))
            if not near:
                return False
        return True

    def test_scene_mini_map_resize_and_escape(self):
        self.start_arena()
        display = self.display
        first = display.screenshot()
        time.sleep(0.6)
        second = display.screenshot()
        # The band between the mini-map and the stats panel is scene only.
        band = self.at(0, 300) + (SCENE_WIDTH, 240)
        self.assertNotEqual(first.region(*band), second.region(*band), "the scene does not move")
        self.assert_map_shows_dots_only(second, 280)
        self.assertNotEqual(self.map_client(first, 280), self.map_client(second, 280),
                            "the mini-map shows no live content")
        display.wait_for_picture(lambda p: self.dots_match_scene(p, 280), "mini-map dots where the units are")

        # The bottom-right corner counts as the right edge: the drag widens
        # the mini-map by 30 and leaves its height.
        corner = (MAP[0] + MAP[2] - 1, MAP[1] + MAP[3] - 1)
        self.move_mouse(*corner)
        display.press()
        self.move_mouse(corner[0] + 30, corner[1] + 40, steps=4)
        display.release()
        self.move_mouse(400, 700)
        width = 310
        right = MAP[0] + MAP_INSET * 2 + width - 1
        black = harness.SLOT[11]

        def resized(picture):
            column_x = self.at(right, 0)[0]
            return all(picture.pixel(column_x, self.at(0, y)[1]) == black for y in range(MAP[1], MAP[1] + MAP[3]))

        picture = display.wait_for_picture(resized, "the mini-map 30 pixels wider")
        picture.save_png(harness.screenshot_path("arena-resized.png"))
        self.assertEqual(picture.region(*self.at(MAP[0], MAP[1] + MAP[3] - 1), right - MAP[0] + 1, 1),
                         bytes(black) * (right - MAP[0] + 1), "the mini-map's bottom row moved")
        self.assert_map_shows_dots_only(picture, width)
        display.wait_for_picture(lambda p: self.dots_match_scene(p, width), "mini-map dots at the new scale")
        later = display.screenshot()
        time.sleep(0.6)
        self.assertNotEqual(self.map_client(later, width), self.map_client(display.screenshot(), width),
                            "the resized mini-map shows no live content")

        self.quit_arena()

    def click(self, x, y):
        self.move_mouse(x, y)
        self.display.press()
        self.display.release()

    def double_click(self, x, y):
        self.move_mouse(x, y)
        self.display.xdotool("click", "--repeat", 2, "--delay", 120, 1)
        time.sleep(0.2)

    def marker_at(self, picture, x, y):
        """The scene's marker around (x, y), looked at up and left of the
        cursor's tip."""
        return all(picture.pixel(*self.at(x - dx, y - dy)) == MARKER for dx in (2, 5) for dy in (2, 5))

    def scene_frozen(self):
        band = self.at(0, 300) + (SCENE_WIDTH, 240)
        first = self.display.screenshot().region(*band)
        time.sleep(0.5)
        return first == self.display.screenshot().region(*band)

    def count(self, picture, color, x0, y0, x1, y1):
        ax0, ay0 = self.at(x0, y0)
        ax1, ay1 = self.at(x1, y1)
        return len(picture.find(lambda r, g, b: (r, g, b) == color, ax0, ay0, ax1, ay1))

    def test_windows_take_their_clicks_and_the_scene_the_rest(self):
        self.start_arena()
        display = self.display
        # A click on the scene drops the marker there; clicks on windows do not.
        self.click(500, 400)
        display.wait_for_picture(lambda p: self.marker_at(p, 500, 400), "the marker where the scene was clicked")
        self.click(150, 630)  # the stats panel's client area
        self.click(480, 665)  # the control panel, beside its button
        self.move_mouse(600, 700)
        time.sleep(0.3)
        self.assertTrue(self.marker_at(display.screenshot(), 500, 400), "a click on a window moved the marker")

        # The control panel's button, drawn and pressed by its own handler.
        self.click(*PAUSE_BUTTON)
        self.move_mouse(600, 700)
        harness.wait_until(self.scene_frozen, "the scene paused by the button")
        self.click(*PAUSE_BUTTON)
        self.move_mouse(600, 700)
        self.assertFalse(self.scene_frozen(), "the button did not resume the scene")

        # The stats panel's close box hides it; F2 brings it back.
        self.click(*STATS_CLOSE_BOX)
        self.move_mouse(600, 700)
        display.wait_for_picture(lambda p: self.count(p, STATS_BACKGROUND, *STATS_CLIENT) == 0,
                                 "the stats panel hidden by its close box")
        display.key("F2")
        display.wait_for_picture(lambda p: self.count(p, STATS_BACKGROUND, *STATS_CLIENT) > 5000,
                                 "the stats panel back after F2")

        # A double click on the mini-map's title bar rolls it up and back.
        map_client = map_client_box(MAP[0], MAP[1])
        self.double_click(MAP[0] + 100, MAP[1] + 10)
        picture = display.wait_for_picture(lambda p: self.count(p, MAP_BACKGROUND, *map_client) == 0,
                                           "the mini-map rolled up")
        picture.save_png(harness.screenshot_path("arena-rolled-up.png"))
        self.double_click(MAP[0] + 100, MAP[1] + 10)
        display.wait_for_picture(lambda p: self.count(p, MAP_BACKGROUND, *map_client) > 10000,
                                 "the mini-map rolled down again")

        self.quit_arena()

    def arranged_by_the_player(self, picture):
        """The mini-map moved, the stats panel closed and the chat rolled up
        to its title bar."""
        return (self.count(picture, MAP_BACKGROUND, *map_client_box(*MOVED_MAP)) > 10000
                and self.count(picture, MAP_BACKGROUND, *map_client_box(MAP[0], MAP[1])) == 0
                and self.count(picture, STATS_BACKGROUND, *STATS_CLIENT) == 0
                and self.count(picture, SCENE_BACKGROUND, *CHAT_TITLE_BAR) == 0
                and self.count(picture, SCENE_BACKGROUND, *CHAT_CLIENT) > 20000)

    def test_the_arrangement_comes_back_at_the_next_start(self):
        self.start_arena()
        display = self.display
        self.move_mouse(MAP[0] + 100, MAP[1] + 10)  # the mini-map's title bar
        display.press()
        self.move_mouse(MOVED_MAP[0] + 100, MOVED_MAP[1] + 10, steps=6)
        display.release()
        self.double_click(140, 260)  # the chat's title bar
        self.click(*STATS_CLOSE_BOX)
        self.move_mouse(500, 200)
        before = display.wait_for_picture(self.arranged_by_the_player,
                                          "the windows arranged by the player")
        self.quit_arena()

        saved = read_layout(self.layout_path)
        self.assertEqual((saved["map"]["x"], saved["map"]["y"]), MOVED_MAP, "the map's saved place")
        self.assertEqual(saved["chat"]["collapsed"], 1, "the chat saved rolled up")
        self.assertEqual(saved["stats"]["hidden"], 1, "the stats panel saved closed")

        self.start_arena()
        self.move_mouse(500, 200)
        after = display.wait_for_picture(self.arranged_by_the_player,
                                         "the arrangement back after a restart")
        after.save_png(harness.screenshot_path("arena-restored.png"))
        # The title bars, in the colors of the active window and the others, as they were.
        for name, x, y, width in (("mini-map", *MOVED_MAP, MAP[2]), ("chat", *CHAT, CHAT_WIDTH)):
            title_bar = (*self.at(x, y), width, MAP_TOP)
            self.assertEqual(after.region(*title_bar), before.region(*title_bar),
                             f"the {name}'s title bar after the restart")
        self.quit_arena()

    def test_a_malformed_layout_leaves_the_defaults_and_says_why(self):
        os.makedirs(os.path.dirname(self.layout_path))
        with open(self.layout_path, "w", encoding="utf-8") as file:
            file.write("version = 1\n[window map]\nx = oops\n[end]\n")
        self.start_arena()
        display = self.display
        self.move_mouse(500, 200)
        display.wait_for_picture(
            lambda p: self.count(p, MAP_BACKGROUND, *map_client_box(MAP[0], MAP[1])) > 10000,
            "the mini-map at its default place")
        self.quit_arena()
        self.assertIn("the saved layout is not used: line 3:", self.program.output)
        # The save at the end replaced the bad file with a whole one.
        saved = read_layout(self.layout_path)
        self.assertEqual((saved["map"]["x"], saved["map"]["y"]), MAP[:2], "the map's saved place")

    def test_escape_asks_before_the_game_ends(self):
        self.start_arena()
        display = self.display
        self.move_mouse(900, 700)
        display.key("Escape")
        picture = display.wait_for_picture(self.quit_box_shown, "the quit question, centred")
        picture.save_png(harness.screenshot_path("arena-quit.png"))
        self.assertTrue(title_bar_shows(picture, *self.at(*MAP[:2]), MAP[2], active=False))

        # The question holds the input: a click on the mini-map's title bar
        # neither raises nor activates it.
        self.click(MAP[0] + 100, MAP[1] + 10)
        self.move_mouse(900, 700)
        time.sleep(0.3)
        picture = display.screenshot()
        self.assertTrue(self.quit_box_shown(picture), "the question gave way to a click")
        self.assertTrue(title_bar_shows(picture, *self.at(*MAP[:2]), MAP[2], active=False),
                        "the mini-map took the activation from the question")

        # Escape answers No: the question goes, stays gone, and the game goes on.
        display.key("Escape")
        display.wait_for_picture(lambda p: not self.quit_box_shown(p), "the question gone")
        self.assertFalse(self.scene_frozen(), "the scene stopped after No")
        self.assertFalse(self.quit_box_shown(display.screenshot()), "the question came back")
        self.assertTrue(self.program.running(), "No ended the game")
        self.quit_arena()

    def ink(self, picture, box):
        """Pixels of a slot's face that differ from its top-left one: its
        caption's, none when the slot is empty."""
        x0, y0 = self.at(box[0], box[1])
        x1, y1 = self.at(box[2], box[3])
        face = picture.pixel(x0, y0)
        return len(picture.find(lambda r, g, b: (r, g, b) != face, x0, y0, x1, y1))

    def drag(self, start, end):
        """Presses at start, moves to end in steps and lets go there."""
        self.move_mouse(*start)
        self.display.press()
        self.move_mouse(*end, steps=8)
        self.display.release()
        self.move_mouse(900, 700)  # the cursor off what the test looks at

    def test_an_item_goes_from_the_chest_to_the_inventory_and_onto_the_ground(self):
        self.start_arena()
        display = self.display

        def middle(box):
            return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)

        picture = display.screenshot()
        self.assertGreater(self.ink(picture, CHEST_GEMS), 20, "the chest's first slot shows no caption")
        self.assertEqual(self.ink(picture, INVENTORY_EMPTY), 0, "the inventory's slot is not empty")
        self.drag(middle(CHEST_GEMS), middle(INVENTORY_EMPTY))
        display.wait_for_picture(
            lambda p: self.ink(p, CHEST_GEMS) == 0 and self.ink(p, INVENTORY_EMPTY) > 20,
            "the gems in the inventory, their chest slot empty")
        self.drag(middle(INVENTORY_EMPTY), GROUND)

        def on_the_ground(picture):
            gx, gy = GROUND
            return (self.ink(picture, INVENTORY_EMPTY) == 0
                    and self.count(picture, GROUND_ITEM, gx - 5, gy - 5, gx + 5, gy + 5) == 100)

        picture = display.wait_for_picture(on_the_ground, "the gems on the ground, their slot empty")
        picture.save_png(harness.screenshot_path("arena-dropped.png"))
        self.quit_arena()

    def test_a_chosen_resolution_sizes_the_host_window_and_the_scene_fills_it(self):
        self.start_arena()
        display = self.display
        self.click(*RESOLUTION_COMBO)
        display.wait_for_picture(lambda p: self.count(p, LIT, *RESOLUTION_LIST) > 500,
                                 "the resolution list open, its chosen size lit")
        self.click(*SMALLEST_RESOLUTION)
        harness.wait_until(lambda: display.geometry(self.host)[2:] == (800, 600),
                           "the host window 800 x 600")
        self.move_mouse(600, 20)

        def filled_and_kept_on_the_screen(picture):
            # The scene reaches the new right and bottom edges, and the
            # windows that lay past them came back whole: the mini-map's
            # client area and the stats panel's.
            return (self.count(picture, SCENE_BACKGROUND, 0, 590, 800, 600) > 3000
                    and self.count(picture, SCENE_BACKGROUND, 790, 300, 800, 590) > 2000
                    and self.count(picture, MAP_BACKGROUND, 0, 0, 800, 600) > 50000
                    and self.count(picture, STATS_BACKGROUND, 0, 0, 800, 600) > 10000)

        picture = display.wait_for_picture(filled_and_kept_on_the_screen,
                                           "the scene over all of the smaller screen, the windows on it")
        picture.save_png(harness.screenshot_path("arena-800x600.png"))
        self.quit_arena(screen=(800, 600))

    def test_the_game_menu_pauses_the_scene(self):
        self.start_arena()
        display = self.display
        self.click(*GAME_MENU_TITLE)
        display.wait_for_picture(lambda p: self.count(p, LIT, *MENU_BAR) > 300, "the Game menu open")
        self.click(*PAUSE_ITEM)
        self.move_mouse(600, 700)
        harness.wait_until(self.scene_frozen, "the scene paused by the menu")
        # The menu and the button hold one state: the button resumes it.
        self.click(*PAUSE_BUTTON)
        self.move_mouse(600, 700)
        self.assertFalse(self.scene_frozen(), "the button did not resume what the menu paused")
        self.quit_arena()

    def test_a_tooltip_shows_once_the_mouse_rests_on_the_volume_slider(self):
        self.start_arena()
        display = self.display
        self.move_mouse(*VOLUME_SLIDER)
        rested = time.monotonic()
        x, y = self.at(VOLUME_SLIDER[0], VOLUME_SLIDER[1] + 22)
        black = harness.SLOT[11]

        def tooltip(picture):
            return picture.pixel(x, y) == black and picture.pixel(x + 2, y + 2) == FIELD

        picture = display.wait_for_picture(tooltip, "the volume's tooltip below and right of the pointer")
        self.assertGreaterEqual(time.monotonic() - rested, 0.3, "it waited for the mouse to rest")
        bottom = next(b for b in range(y + 1, y + 60) if picture.pixel(x + 2, b) == black)
        inside = [picture.pixel(px, (y + bottom) // 2) for px in range(x + 4, x + 200)]
        self.assertTrue(any(sum(pixel) < 3 * 128 for pixel in inside), "the tooltip's text drawn")
        self.move_mouse(600, 700)
        display.wait_for_picture(lambda p: not tooltip(p), "the tooltip gone after a move off the slider")
        self.quit_arena()

    def test_at_twice_the_scale_the_windows_take_the_mouse_where_they_show(self):
        """200% chosen in the settings by the mouse: the windows are drawn at
        two pixels a unit and kept in reach of the screen's 512 x 384 units,
        and a slider, a close box and a title bar take the mouse at the
        pixels where the screen shows them."""
        self.start_arena()
        display = self.display
        self.click(*SCALE_COMBO)
        picture = display.wait_for_picture(lambda p: self.count(p, LIT, *SCALE_LIST) > 500,
                                           "the scale list open, 100% lit")
        lit = [y for _, y in picture.find(lambda r, g, b: (r, g, b) == LIT, *self.at(450, SCALE_LIST[1]),
                                          *self.at(451, SCALE_LIST[3]))]
        row_top, row_height = min(lit), max(lit) + 1 - min(lit)
        self.click(450, row_top - self.origin[1] + 4 * row_height + row_height // 2)  # 200%

        # The settings, 244 units wide, came back to 268 units from the left
        # of the 512: pixel 536, with frames and a title bar twice as thick.
        settings = (536, 80, 488, 2 * 192)
        display.wait_for_picture(lambda p: frame_shows(p, *self.at(*settings[:2]), *settings[2:], 2)
                                 and title_bar_shows(p, *self.at(*settings[:2]), 244, active=True, scale=2),
                                 "the settings at twice the scale")
        self.move_mouse(300, 40)  # over the scene, clear of what the test reads

        # The volume slider: its thumb is the gap in the white track, pressed
        # and dragged 60 pixels to the right. The thumb and the label follow.
        def thumb(picture):
            white = picture.find(lambda r, g, b: (r, g, b) == FIELD, *self.at(760, 170), *self.at(1020, 230))
            rows = {}
            for x, y in white:
                rows.setdefault(y, []).append(x)
            y = max(rows, key=lambda row: len(rows[row]))  # the track's fullest row
            gap = max(zip(rows[y], rows[y][1:]), key=lambda pair: pair[1] - pair[0])
            return ((gap[0] + gap[1]) // 2 - self.origin[0], y - self.origin[1])

        def label(picture):
            return picture.region(*self.at(556, 180), 200, 30)

        before = display.screenshot()
        start = thumb(before)
        self.drag(start, (start[0] + 60, start[1]))
        moved = display.wait_for_picture(lambda p: abs(thumb(p)[0] - start[0] - 60) <= 3, "the thumb under the mouse")
        self.assertNotEqual(label(moved), label(before), "the volume's label did not change")

        # The settings' close box, found in the middle row of its title bar
        # by its face, 24 pixels across (12 units) inside its bevel.
        middle = settings[1] + 2 * 2 + 18
        face = [x for x, _ in moved.find(lambda r, g, b: (r, g, b) == harness.SLOT[0],
                                         *self.at(settings[0] + settings[2] - 60, middle),
                                         *self.at(settings[0] + settings[2], middle + 1))]
        self.assertEqual(max(face) + 1 - min(face), 24, "the close box's face at twice the scale")
        self.click((min(face) + max(face)) // 2 - self.origin[0], middle)
        self.move_mouse(300, 40)
        display.wait_for_picture(lambda p: self.count(p, MAP_BACKGROUND, 536, 100, 1024, 464) > 50000,
                                 "the settings closed, the mini-map under them")

        # The chat, kept at (40, 172) units, dragged by its title bar 100
        # pixels right and 200 up: 50 and 100 units.
        self.drag((280, 364), (380, 164))
        picture = display.wait_for_picture(lambda p: frame_shows(p, *self.at(180, 144), 608, 424, 2)
                                           and title_bar_shows(p, *self.at(180, 144), 304, active=True, scale=2),
                                           "the chat moved with the mouse")
        picture.save_png(harness.screenshot_path("arena-scale-2.png"))
        self.quit_arena(scale=2)
        saved = read_layout(self.layout_path)
        self.assertEqual((saved["chat"]["x"], saved["chat"]["y"]), (90, 72), "the chat's saved place, in units")
        self.assertEqual(saved["settings"]["hidden"], 1, "the settings saved closed")


if __name__ == "__main__":
    unittest.main()
