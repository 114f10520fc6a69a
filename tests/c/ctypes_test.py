"""libvantrel.so through Python's ctypes, as other languages bind it: a
headless screen, windows, frames, a callback with the program's own data."""

import ctypes
import os
import sys
import unittest

LIBRARY = os.environ["VANTREL_SHARED_LIBRARY"]


class CtypesTest(unittest.TestCase):
    def setUp(self):
        lib = ctypes.CDLL(LIBRARY)
        lib.OpenScreenWindow.restype = ctypes.c_void_p
        lib.OpenScreenWindow.argtypes = [ctypes.c_int32] * 5 + [ctypes.c_char_p]
        lib.GetActiveScreenWindow.restype = ctypes.c_void_p
        lib.GetScreenWindowAtPoint.restype = ctypes.c_void_p
        for name in ("GetWindowOuterWidth", "IsWindowActive", "CloseScreenWindow",
                     "RepaintWindowClient", "SetWindowEventHandler"):
            getattr(lib, name).argtypes = [ctypes.c_void_p] + (
                [self.HANDLER] if name == "SetWindowEventHandler" else [])
        self.lib = lib

    HANDLER = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p, ctypes.c_int32, ctypes.c_int32,
                               ctypes.c_int32)

    def frame(self):
        self.lib.GfxFlip(0)
        self.lib.GfxClear(79, 101, 125)
        self.assertEqual(self.lib.UpdateScreenWindows(), 1)

    def test_a_screen_windows_and_frames(self):
        lib = self.lib
        self.assertEqual(lib.InitScreenSystems(), 1)
        self.assertEqual(lib.GfxOpenScreen(640, 480, 32, b"ctypes"), 1)
        self.assertEqual((lib.GfxScreenWidth(), lib.GfxScreenHeight()), (640, 480))
        first = lib.OpenScreenWindow(20, 30, 200, 100, 16, b"First")
        second = lib.OpenScreenWindow(300, 200, 150, 80, 16 | 4, "Zweite \u00e4".encode())
        self.assertTrue(first and second)
        self.assertEqual(lib.GetActiveScreenWindow(), second)
        self.assertEqual(lib.GetWindowOuterWidth(first), 204)
        self.assertEqual(lib.GetScreenWindowAtPoint(30, 40), first)

        painted = []

        def paint(window, event, client_x, client_y):
            painted.append((window, event, client_x, client_y))
            return 1

        handler = self.HANDLER(paint)
        self.assertEqual(lib.SetWindowEventHandler(first, handler), 1)
        self.assertEqual(lib.RepaintWindowClient(first), 1)
        self.assertEqual(painted, [(first, 1, 2, 20)])
        for _ in range(10):
            self.frame()
        # The scale takes a C float; the windows keep their units at 2.
        lib.SetUiScale.argtypes = [ctypes.c_float]
        lib.GetUiScale.restype = ctypes.c_float
        self.assertEqual(lib.SetUiScale(2.0), 1)
        self.assertEqual((lib.GetUiScale(), lib.GetUiScreenWidth()), (2.0, 320))
        self.assertEqual(lib.GetWindowOuterWidth(first), 204)
        self.frame()
        self.assertEqual(lib.SetUiScale(1.0), 1)
        self.assertEqual(lib.CloseScreenWindow(second), 1)
        self.assertIsNone(lib.GetScreenWindowAtPoint(310, 210))
        self.frame()
        lib.SysShutdown()


if __name__ == "__main__":
    unittest.main()
