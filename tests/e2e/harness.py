"""Shared pieces of the end-to-end tests: a private X server, the programs
under test, real input through xdotool, screenshots and the expected picture
of windows computed from their geometry and colors."""

import json
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
TIMEOUT = 30.0  # seconds for any single wait
BACKGROUND = (79, 101, 125)


def program(name):
    """Path of a program under test, handed in by CTest."""
    path = os.environ.get(name)
    if not path:
        raise unittest.SkipTest(f"{name} is not set; run the tests through ctest")
    return path


def wait_until(predicate, what, timeout=TIMEOUT, interval=0.05):
    """Polls predicate until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


# ---- Pictures ------------------------------------------------------------------


class Picture:
    """An RGB picture, 3 bytes per pixel, row by row."""

    def __init__(self, width, height, data=None, color=(0, 0, 0)):
        self.width = width
        self.height = height
        self.data = bytearray(data) if data is not None else bytearray(color) * (width * height)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i : i + 3])

    def plot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.data[i : i + 3] = bytes(color)

    def fill(self, x, y, width, height, color):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        if x0 >= x1:
            return
        row = bytes(color) * (x1 - x0)
        for yy in range(y0, y1):
            i = (yy * self.width + x0) * 3
            self.data[i : i + len(row)] = row

    def region(self, x, y, width, height):
        """A copy of a rectangle, for comparing parts of two screenshots."""
        out = bytearray()
        for yy in range(y, y + height):
            i = (yy * self.width + x) * 3
            out += self.data[i : i + width * 3]
        return bytes(out)

    def find(self, predicate, x0=0, y0=0, x1=None, y1=None):
        """All (x, y) in the rectangle whose color satisfies predicate."""
        x1 = self.width if x1 is None else x1
        y1 = self.height if y1 is None else y1
        found = []
        for y in range(y0, y1):
            base = y * self.width * 3
            for x in range(x0, x1):
                i = base + x * 3
                if predicate(self.data[i], self.data[i + 1], self.data[i + 2]):
                    found.append((x, y))
        return found

    def save_png(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        subprocess.run(["convert", "ppm:-", "png:" + path], input=header + bytes(self.data),
                       check=True, timeout=TIMEOUT)


def read_ppm(blob):
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", blob)
    if not match:
        raise AssertionError("screenshot is not a binary PPM")
    width, height, maximum = (int(g) for g in match.groups())
    if maximum != 255:
        raise AssertionError(f"screenshot has {maximum} levels, expected 255")
    data = blob[match.end() : match.end() + width * height * 3]
    return Picture(width, height, data)


def describe_differences(actual, expected, accept=None, limit=8):
    """Text listing the pixels where actual differs from expected, or ''.
    accept(x, y, actual_color, expected_color) may let a difference pass."""
    bad = []
    count = 0
    a, e, w = actual.data, expected.data, actual.width
    for i in range(0, len(e), 3):
        if a[i : i + 3] != e[i : i + 3]:
            x, y = (i // 3) % w, (i // 3) // w
            got, want = tuple(a[i : i + 3]), tuple(e[i : i + 3])
            if accept and accept(x, y, got, want):
                continue
            count += 1
            if len(bad) < limit:
                bad.append(f"({x}, {y}) is {got}, expected {want}")
    if not count:
        return ""
    return f"{count} pixels differ, e.g. " + "; ".join(bad)


# ---- The window manager's looks --------------------------------------------------

SLOT = {
    0: (131, 153, 177),  # client area
    2: (79, 101, 125),  # active title bar, left
    3: (128, 180, 208),  # active title bar, right
    4: (128, 128, 128),  # inactive title bar, left
    5: (176, 188, 208),  # inactive title bar, right
    6: (255, 255, 255),  # active caption
    7: (193, 204, 217),  # inactive caption
    8: (131, 153, 177),  # frame, outer top and left
    9: (193, 204, 217),  # frame, inner top and left
    10: (79, 101, 125),  # frame, inner bottom and right
    11: (0, 0, 0),  # frame, outer bottom and right
}
TITLE_BAR_HEIGHT = 18
CAPTION_BOX_WIDTH = 120  # room for the longest caption the tests use


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def gradient(width, start, end):
    """Column colors of a title bar: per channel a single-precision running
    value, stepped before each column and truncated toward zero."""
    if width <= 0:
        return []
    steps = [f32((f - t) / width) for f, t in zip(start, end)]
    values = [f32(float(f)) for f in start]
    columns = []
    for _ in range(width):
        values = [f32(v - s) for v, s in zip(values, steps)]
        columns.append(tuple(int(v) for v in values))
    return columns


class Window:
    """A window as a program opens it: outer position, client size, flags."""

    def __init__(self, x, y, width, height, flags, caption=True):
        flags = 16 if flags == 0 else flags
        self.x, self.y = x, y
        self.bevel = not (flags & 32) or bool(flags & 4)
        self.title_bar = bool(flags & 16)
        self.caption = caption and self.title_bar
        m = 2 if self.bevel else 0
        t = TITLE_BAR_HEIGHT if self.title_bar else 0
        self.inset = m
        self.outer_width = width + 2 * m
        self.outer_height = height + 2 * m + t
        self.client = (m, m + t, width, height)
        self.active = False
        self.hidden = False

    def moved(self, dx, dy):
        self.x += dx
        self.y += dy

    def paint(self, picture):
        """Paints the window's sprite onto picture at its position."""
        if self.hidden:
            return
        x, y, w, h, m = self.x, self.y, self.outer_width, self.outer_height, self.inset
        cx, cy, cw, ch = self.client
        picture.fill(x + cx, y + cy, cw, ch, SLOT[0])
        if self.bevel:
            picture.fill(x, y, 1, h, SLOT[8])
            picture.fill(x, y, w, 1, SLOT[8])
            picture.fill(x + 1, y + 1, 1, h - 1, SLOT[9])
            picture.fill(x + 1, y + 1, w - 1, 1, SLOT[9])
            picture.fill(x + w - 2, y + 1, 1, h - 1, SLOT[10])
            picture.fill(x + 1, y + h - 2, w - 1, 1, SLOT[10])
            picture.fill(x + w - 1, y, 1, h, SLOT[11])
            picture.fill(x, y + h - 1, w, 1, SLOT[11])
        if self.title_bar:
            start, end = (SLOT[2], SLOT[3]) if self.active else (SLOT[4], SLOT[5])
            for i, color in enumerate(gradient(w - 2 * m, start, end)):
                picture.fill(x + m + i, y + m, 1, TITLE_BAR_HEIGHT, color)

    def caption_box(self):
        """(x0, y0, x1, y1, caption color) of the area the caption may cover."""
        if not self.caption or self.hidden:
            return None
        m = self.inset
        x0, y0 = self.x + m + 4, self.y + m
        x1 = min(self.x + m + 4 + CAPTION_BOX_WIDTH, self.x + self.outer_width - m)
        y1 = self.y + m + TITLE_BAR_HEIGHT
        return (x0, y0, x1, y1, SLOT[6] if self.active else SLOT[7])


ARROW = [
    "X...........",
    "XX..........",
    "XOX.........",
    "XOOX........",
    "XOOOX.......",
    "XOOOOX......",
    "XOOOOOX.....",
    "XOOOOOOX....",
    "XOOOOOOOX...",
    "XOOOOOOOOX..",
    "XOOOOOOOOOX.",
    "XOOOOOOXXXXX",
    "XOOOXOOX....",
    "XOOXXOOX....",
    "XOX..XOOX...",
    "XX...XOOX...",
    "X.....XOOX..",
    "......XOOX..",
    ".......XOOX.",
    ".......XOOX.",
    "........XX..",
]
CURSOR_COLORS = {"X": (8, 8, 8), "O": (255, 255, 255)}

# The double arrows shown over a sizeable window's frame and while it is
# resized by it.
SIZE_WE = [
    "....OO.........OO....",
    "...OXO.........OXO...",
    "..OXXO.........OXXO..",
    ".OXXXOOOOOOOOOOOXXXO.",
    "OXXXXXXXXXXXXXXXXXXXO",
    ".OXXXOOOOOOOOOOOXXXO.",
    "..OXXO.........OXXO..",
    "...OXO.........OXO...",
    "....OO.........OO....",
]
SIZE_NS = [
    "....O....", "...OXO...", "..OXXXO..", ".OXXXXXO.", "OXXXXXXXO", "OOOOXOOOO",
    "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "...OXO...", "...OXO...", "OOOOXOOOO", "OXXXXXXXO", ".OXXXXXO.",
    "..OXXXO..", "...OXO...", "....O....",
]

# The diagonal double arrows over the corners of a window that resizes by
# them (mirror images of each other), and the I-beam over a text field.
SIZE_NWSE = [
    "OOOOOOO.........", "OXXXXO..........", "OXXXO...........", "OXXXXO..........",
    "OXOOXXO.........", "OO..OXXO........", "O....OXXO.......", "......OXXO......",
    ".......OXXO....O", "........OXXO..OO", ".........OXXOOXO", "..........OXXXXO",
    "...........OXXXO", "..........OXXXXO", ".........OOOOOOO",
]
SIZE_NESW = [row[::-1] for row in SIZE_NWSE]
IBEAM = ["OOOO.OOOO", "OXXXOXXXO", "OOOOXOOOO"] + ["...OXO..."] * 13 + [
    "OOOOXOOOO", "OXXXOXXXO", "OOOO.OOOO"]


class Cursor:
    """A cursor image and its hotspot, the pixel drawn at the mouse position."""

    def __init__(self, rows, hotspot_x, hotspot_y):
        self.rows = rows
        self.hotspot = (hotspot_x, hotspot_y)
        self.width = len(rows[0])
        self.height = len(rows)

    def box(self, mouse):
        """(x0, y0, x1, y1) the image covers with the mouse at mouse."""
        x0, y0 = mouse[0] - self.hotspot[0], mouse[1] - self.hotspot[1]
        return (x0, y0, x0 + self.width, y0 + self.height)

    def paint(self, picture, mouse):
        x0, y0, _, _ = self.box(mouse)
        for row, line in enumerate(self.rows):
            for column, cell in enumerate(line):
                if cell in CURSOR_COLORS:
                    picture.plot(x0 + column, y0 + row, CURSOR_COLORS[cell])


ARROW_CURSOR = Cursor(ARROW, 0, 0)
SIZE_WE_CURSOR = Cursor(SIZE_WE, 11, 5)
SIZE_NS_CURSOR = Cursor(SIZE_NS, 5, 11)
SIZE_NWSE_CURSOR = Cursor(SIZE_NWSE, 8, 7)
SIZE_NESW_CURSOR = Cursor(SIZE_NESW, 7, 7)
IBEAM_CURSOR = Cursor(IBEAM, 4, 9)


def cursor_shown(picture, cursor, mouse):
    """Whether every drawn pixel of the cursor is on the picture with its
    hotspot at mouse."""
    x0, y0, _, _ = cursor.box(mouse)
    return all(picture.pixel(x0 + column, y0 + row) == CURSOR_COLORS[cell]
               for row, line in enumerate(cursor.rows)
               for column, cell in enumerate(line) if cell in CURSOR_COLORS)


def paint_arrow(picture, x, y):
    """The arrow cursor with its hotspot, the tip, at (x, y)."""
    ARROW_CURSOR.paint(picture, (x, y))


def expected_screen(windows, mouse, cursor=ARROW_CURSOR):
    """The frame a program draws: background, windows bottom to top, cursor."""
    picture = Picture(SCREEN_WIDTH, SCREEN_HEIGHT, color=BACKGROUND)
    for window in windows:
        window.paint(picture)
    cursor.paint(picture, mouse)
    return picture


def between(value, a, b, slack=1):
    return min(a, b) - slack <= value <= max(a, b) + slack


def caption_acceptor(windows, mouse, cursor=ARROW_CURSOR):
    """Lets pixels inside the caption areas differ when they blend between the
    title bar color and the caption color (glyphs are anti-aliased). Pixels
    under the cursor and outside the caption areas must match exactly."""
    boxes = []
    for window in windows:
        box = window.caption_box()
        if box:
            boxes.append(box)
    cursor = cursor.box(mouse)

    def accept(x, y, got, want):
        if cursor[0] <= x < cursor[2] and cursor[1] <= y < cursor[3] and want in CURSOR_COLORS.values():
            return False
        # The topmost window's caption area decides.
        for x0, y0, x1, y1, ink in reversed(boxes):
            if x0 <= x < x1 and y0 <= y < y1:
                return all(between(g, w, i) for g, w, i in zip(got, want, ink))
        return False

    return accept


def caption_ink(picture, window):
    """Number of pixels in the caption area close to the caption's color
    (the glyphs are anti-aliased, so few pixels have exactly that color)."""
    x0, y0, x1, y1, ink = window.caption_box()

    def near(r, g, b):
        return abs(r - ink[0]) <= 24 and abs(g - ink[1]) <= 24 and abs(b - ink[2]) <= 24

    return len(picture.find(near, x0, y0, x1, y1))


def wait_for_screen(display, windows, mouse, what, cursor=ARROW_CURSOR, timeout=15):
    """Waits until the screen shows windows (bottom to top) and the cursor at
    the mouse position, exactly, apart from the caption glyphs, and every
    caption has ink. Returns the matching screenshot."""
    expected = expected_screen(windows, mouse, cursor)
    accept = caption_acceptor(windows, mouse, cursor)
    found = {}

    def matches(picture):
        found["differences"] = describe_differences(picture, expected, accept)
        return not found["differences"]

    try:
        picture = display.wait_for_picture(matches, what, timeout=timeout)
    except AssertionError as failure:
        raise AssertionError(f"{failure}\n{found.get('differences')}") from None
    for window in windows:
        if window.caption_box() and caption_ink(picture, window) <= 10:
            raise AssertionError(f"{what}: no caption drawn at {window.caption_box()}")
    return picture


# ---- X server, programs and input -------------------------------------------------


class Display:
    """A private Xvfb server on a display number it picks itself.

    The programs take their UI scale from the desktop's dots per inch, and
    every test but those that choose a scale expects 1. SDL 2.26 reads the
    dots per inch from RandR, where Xvfb's only output measures 0 mm, and
    tells none (a scale of 1); the server is told 96 dpi all the same (its
    own default is 100), so that a reading from the screen's size in
    millimetres, as SDL makes without RandR, gives exactly 1 too."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{width}x{height}x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                self.close()
                raise AssertionError("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                self.close()
                raise AssertionError("Xvfb ended before reporting its display")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        for key in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.env["SDL_AUDIODRIVER"] = "dummy"  # no sound card on a test machine
        self.programs = []
        self.window_manager = None

    def close(self):
        for started in self.programs:
            if started.running():
                started.kill()
        if self.window_manager is not None:
            self.window_manager.terminate()
            self.window_manager.wait(timeout=10)
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def tool(self, *args, check=True):
        """Runs an X client tool; returns its standard output."""
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=TIMEOUT)
        if check and done.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr}")
        return done.stdout

    def xdotool(self, *args, check=True):
        return self.tool("xdotool", *[str(a) for a in args], check=check)

    def start(self, path, extra_env=None, wrapper=()):
        """Starts a program, optionally under a wrapper command (valgrind)."""
        started = Program(path, self.env, extra_env, wrapper)
        self.programs.append(started)
        return started

    # -- Input

    def key(self, name, hold=0.15):
        """Presses and releases a key, holding it long enough for a frame
        snapshot to see it down."""
        self.xdotool("keydown", name)
        time.sleep(hold)
        self.xdotool("keyup", name)
        time.sleep(hold)

    def move_mouse(self, dx, dy, steps=1):
        """Relative motion, as a real mouse gives it; the programs sum it."""
        for i in range(steps):
            sx = dx * (i + 1) // steps - dx * i // steps
            sy = dy * (i + 1) // steps - dy * i // steps
            self.xdotool("mousemove_relative", "--", sx, sy)
            time.sleep(0.03)

    def press(self, hold=0.2):
        self.xdotool("mousedown", 1)
        time.sleep(hold)

    def release(self, hold=0.2, settle=0.1):
        """Lets go of the button after the motion before it has settled."""
        time.sleep(settle)
        self.xdotool("mouseup", 1)
        time.sleep(hold)

    def move_pointer(self, start, end, steps=1):
        """Moves the desktop pointer from start to end (desktop pixels) in
        steps, as a windowed program sees it: at a place, not by motion."""
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", x, y)
            time.sleep(0.03)

    # -- Windows and pictures

    def start_window_manager(self):
        """Starts openbox on this display and waits until it manages it."""
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)

        def managed():
            out = self.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            return "window id" in out

        wait_until(managed, "openbox to manage the desktop")

    def find_client_window(self, name):
        """A mapped client window by its exact title, wherever it sits in the
        tree; under a window manager it is a child of its frame, not of the
        root."""

        def found():
            out = self.tool("xwininfo", "-root", "-tree", check=False)
            for match in re.finditer(r"^\s*(0x[0-9a-f]+) \"(.*)\": ", out, re.MULTILINE):
                info = self.tool("xwininfo", "-id", match.group(1), check=False)
                if match.group(2) == name and "Map State: IsViewable" in info:
                    return int(match.group(1), 16)
            return None

        return wait_until(found, f"a window named {name!r}")

    def windows_named(self, name):
        """Ids of the mapped top-level windows with that exact title. (There
        is no window manager, so a program's windows are the root's children.)"""
        out = self.tool("xwininfo", "-root", "-children", check=False)
        found = []
        for match in re.finditer(r"^\s*(0x[0-9a-f]+) \"(.*)\": ", out, re.MULTILINE):
            if match.group(2) != name:
                continue
            info = self.tool("xwininfo", "-id", match.group(1), check=False)
            if "Map State: IsViewable" in info:
                found.append(int(match.group(1), 16))
        return found

    def wait_for_window(self, name, timeout=TIMEOUT, settle=0.5):
        """The window with that title, once it has stayed for settle seconds
        (SDL may make a window anew while it sets up a renderer)."""

        def settled():
            found = self.windows_named(name)
            if not found:
                return None
            time.sleep(settle)
            return found[0] if found[0] in self.windows_named(name) else None

        return wait_until(settled, f"a window named {name!r}", timeout)

    def geometry(self, window):
        """(x, y, width, height) of a window's area on the desktop."""
        info = self.tool("xwininfo", "-id", str(window))
        value = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            match = re.search(rf"{key}:\s+(-?\d+)", info)
            value[key] = int(match.group(1))
        return (value["Absolute upper-left X"], value["Absolute upper-left Y"],
                value["Width"], value["Height"])

    def property(self, window, name):
        return self.tool("xprop", "-id", str(window), name, check=False)

    def screenshot(self):
        blob = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env, capture_output=True, timeout=TIMEOUT, check=True).stdout
        return read_ppm(blob)

    def wait_for_picture(self, matches, what, timeout=TIMEOUT):
        """Takes screenshots until matches(picture) is true; returns that one.
        On a timeout the last screenshot goes into the failure message."""
        last = {}

        def attempt():
            last["picture"] = self.screenshot()
            return last["picture"] if matches(last["picture"]) else None

        try:
            return wait_until(attempt, what, timeout, interval=0.1)
        except AssertionError:
            if "picture" in last:
                path = screenshot_path(f"failed-{re.sub(r'[^a-z0-9]+', '-', what.lower())}.png")
                last["picture"].save_png(path)
                raise AssertionError(f"timed out waiting for {what}; last screenshot in {path}")
            raise


class Program:
    """A program under test, always stopped by the end of its test."""

    def __init__(self, path, env, extra_env=None, wrapper=()):
        env = dict(env)
        env.update(extra_env or {})
        # A session of its own: SDL shows message boxes from a child process,
        # and a kill has to reach that one too.
        self.process = subprocess.Popen([*wrapper, path], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True,
                                        start_new_session=True)
        self.output = ""

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=TIMEOUT):
        """Waits for the end; returns the exit code. Kills it after timeout."""
        try:
            self.output, _ = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError(f"program still running after {timeout:.0f} s; killed")
        return self.process.returncode

    def kill(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            self.output, _ = self.process.communicate(timeout=TIMEOUT)
        except (subprocess.TimeoutExpired, ValueError):
            pass


class StateAppTest(unittest.TestCase):
    """A test of one program that writes its state as JSON to a file on every
    change: its own X server, a folder for the program's files, the state read
    back and waited for, and the mouse moved as a real one until the program
    reports it where wanted."""

    def make_folder(self, name):
        """Starts the X server and returns a fresh folder holding state_path;
        both go at the end of the test."""
        self.display = Display()
        self.addCleanup(self.display.close)
        folder = tempfile.mkdtemp(prefix=f"vantrel-{name}-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.state_path = os.path.join(folder, "state.json")
        return folder

    def start_app(self, variable, title, env):
        """Starts the program named by the environment variable and waits for its window."""
        self.program = self.display.start(program(variable), env)
        self.addCleanup(self.program.kill)
        self.display.wait_for_window(title)

    def state(self):
        """The program's last state, or None while it is missing or half written."""
        try:
            with open(self.state_path, encoding="utf-8") as file:
                return json.load(file)
        except (OSError, ValueError):
            return None

    def wait_for(self, predicate, what, timeout=TIMEOUT):
        """Waits until the state satisfies predicate; returns that state."""
        last = {}

        def satisfied():
            last["state"] = self.state()
            return last["state"] if last["state"] is not None and predicate(last["state"]) else None

        try:
            return wait_until(satisfied, what, timeout)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\nlast state: {last.get('state')}") from None

    def mouse_to(self, x, y):
        """Moves the mouse by relative motion, as a real mouse does, until the
        program reports it at (x, y)."""
        for _ in range(5):
            mx, my = self.state()["mouse"]
            if (mx, my) == (x, y):
                return
            self.display.xdotool("mousemove_relative", "--", x - mx, y - my)
            try:
                self.wait_for(lambda s: s["mouse"] == [x, y], f"the mouse at {(x, y)}", timeout=2)
                return
            except AssertionError:
                continue
        raise AssertionError(f"the mouse never reached {(x, y)}: {self.state()['mouse']}")

    def drag(self, start, end, steps=10):
        """Presses the left button at start, moves to end in steps, lets go."""
        self.mouse_to(*start)
        self.display.press()
        self.display.move_mouse(end[0] - start[0], end[1] - start[1], steps)
        self.display.release()


def screenshot_path(name):
    folder = os.environ.get("VANTREL_SCREENSHOTS", os.path.join(os.getcwd(), "screenshots"))
    return os.path.join(folder, name)


# ---- SDL's X11 message boxes --------------------------------------------------------

BOX_BUTTON_FACE = (105, 102, 99)
BOX_TEXT = (209, 207, 205)


def box_buttons(picture, geometry):
    """The buttons of a message box in a screenshot: a list of
    (x0, y0, x1, y1, ink columns), left to right, in desktop pixels."""
    bx, by, bw, bh = geometry
    face = set(picture.find(lambda r, g, b: (r, g, b) == BOX_BUTTON_FACE, bx, by, bx + bw, by + bh))
    buttons = []
    seen = set()
    for start in sorted(face):
        if start in seen:
            continue
        stack, blob = [start], []
        seen.add(start)
        while stack:
            x, y = stack.pop()
            blob.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in face and n not in seen:
                    seen.add(n)
                    stack.append(n)
        if len(blob) < 100:
            continue
        xs = [p[0] for p in blob]
        ys = [p[1] for p in blob]
        x0, y0, x1, y1 = min(xs), min(ys), max(xs) + 1, max(ys) + 1
        ink = {x for x, _ in picture.find(lambda r, g, b: (r, g, b) == BOX_TEXT, x0, y0, x1, y1)}
        buttons.append((x0, y0, x1, y1, len(ink)))
    # The default button has an outline in the face color around its face:
    # keep the outermost rectangle only.
    outer = [b for b in buttons
             if not any(o != b and o[0] <= b[0] and o[1] <= b[1] and b[2] <= o[2] and b[3] <= o[3]
                        for o in buttons)]
    return sorted(outer)


def click_box_button(display, box, label):
    """Clicks the Yes or No button of a question box. The two are told apart
    by the width of their labels: "Yes" is the wider one."""
    picture = display.screenshot()
    buttons = box_buttons(picture, display.geometry(box))
    if len(buttons) != 2:
        raise AssertionError(f"expected two buttons in the box, found {buttons}")
    wide, narrow = sorted(buttons, key=lambda b: -b[4])
    x0, y0, x1, y1, _ = wide if label == "Yes" else narrow
    display.xdotool("mousemove", (x0 + x1) // 2, (y0 + y1) // 2)
    time.sleep(0.1)
    display.xdotool("click", 1)
