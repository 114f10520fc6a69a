"""The test kit from Python: libvantrel.so through ctypes, in the plain
functions pytest runs, as a game written in another language tests its UI.
Each test starts its own headless screen and stops it again."""

import ctypes
import os

import pytest

LIBRARY = os.environ["VANTREL_SHARED_LIBRARY"]
FLAG_TITLE_BAR = 16
CONTROL_EVENT_SUBMITTED = 2
KEY_ENTER = 0x1C

CALLBACK = ctypes.CFUNCTYPE(None, ctypes.c_uint32, ctypes.c_int32, ctypes.c_void_p)
FRAME = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p)


def load():
    lib = ctypes.CDLL(LIBRARY)
    signatures = {
        "TestKitError": (ctypes.c_char_p, []),
        "TestKitFindWindow": (ctypes.c_void_p, [ctypes.c_char_p]),
        "TestKitFindControl": (ctypes.c_uint32, [ctypes.c_void_p, ctypes.c_char_p]),
        "TestKitClickCaption": (ctypes.c_int32, [ctypes.c_void_p, ctypes.c_char_p]),
        "TestKitClickControl": (ctypes.c_int32, [ctypes.c_uint32]),
        "TestKitType": (ctypes.c_int32, [ctypes.c_char_p]),
        "TestKitCompareWindow": (ctypes.c_int32, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int32]),
        "TestKitCompareScreen": (ctypes.c_int32, [ctypes.c_char_p, ctypes.c_int32]),
        "TestKitSaveScreen": (ctypes.c_int32, [ctypes.c_char_p]),
        "TestKitSetFrame": (ctypes.c_int32, [FRAME, ctypes.c_void_p]),
        "OpenScreenWindow": (ctypes.c_void_p, [ctypes.c_int32] * 5 + [ctypes.c_char_p]),
        "SetWindowName": (ctypes.c_int32, [ctypes.c_void_p, ctypes.c_char_p]),
        "CreateButton": (ctypes.c_uint32, [ctypes.c_void_p] + [ctypes.c_int32] * 4 + [ctypes.c_char_p]),
        "CreateTextField": (ctypes.c_uint32, [ctypes.c_void_p] + [ctypes.c_int32] * 5),
        "SetControlCallback": (ctypes.c_int32, [ctypes.c_uint32, CALLBACK, ctypes.c_void_p]),
        "SetControlText": (ctypes.c_int32, [ctypes.c_uint32, ctypes.c_char_p]),
        "GetControlText": (ctypes.c_char_p, [ctypes.c_uint32]),
        "ControlSubmitted": (ctypes.c_int32, [ctypes.c_uint32]),
    }
    for name, (restype, argtypes) in signatures.items():
        function = getattr(lib, name)
        function.restype = restype
        function.argtypes = argtypes
    return lib


@pytest.fixture
def kit():
    lib = load()
    assert lib.TestKitStart(480, 320) == 1, lib.TestKitError()
    yield lib
    assert lib.TestKitStop() == 1


def error(lib):
    return lib.TestKitError().decode()


def test_a_button_clicked_by_its_caption_takes_its_new_caption(kit):
    window = kit.OpenScreenWindow(40, 40, 300, 200, FLAG_TITLE_BAR, b"Game")
    assert kit.SetWindowName(window, b"game") == 1
    button = kit.CreateButton(window, 10, 10, 100, 30, b"Pause")
    clicks = []

    def toggle(control, event, _data):
        if event == CONTROL_EVENT_SUBMITTED:
            clicks.append(control)
            kit.SetControlText(control, b"Resume")

    callback = CALLBACK(toggle)
    assert kit.SetControlCallback(button, callback, None) == 1
    assert kit.TestKitFindWindow(b"game") == window
    assert kit.TestKitFindWindow(b"Game") == window
    assert kit.TestKitClickCaption(None, b"Pause") == 1, error(kit)
    assert clicks == [button]
    assert kit.GetControlText(button) == b"Resume"
    assert kit.TestKitFindControl(window, b"Resume") == button
    assert kit.TestKitClickCaption(window, b"Pause") == 0
    assert 'caption "Pause"' in error(kit)


def test_typed_text_and_enter_reach_a_field(kit):
    window = kit.OpenScreenWindow(20, 20, 400, 100, FLAG_TITLE_BAR, b"Chat")
    field = kit.CreateTextField(window, 10, 10, 300, 24, 80)
    assert kit.TestKitClickControl(field) == 1, error(kit)
    line = "Grüße, 世界!"
    assert kit.TestKitType(line.encode()) == 1
    assert kit.TestKitTapKey(KEY_ENTER) == 1
    assert kit.GetControlText(field).decode() == line
    assert kit.ControlSubmitted(field) == 1


def test_a_golden_is_written_then_matches_and_a_change_is_caught(kit, tmp_path, monkeypatch):
    window = kit.OpenScreenWindow(20, 20, 200, 80, FLAG_TITLE_BAR, b"Panel")
    button = kit.CreateButton(window, 10, 10, 100, 30, b"Start")
    assert kit.TestKitRunFrames(1) == 1
    golden = str(tmp_path / "panel.png").encode()
    monkeypatch.setenv("VANTREL_UPDATE_GOLDENS", "1")
    assert kit.TestKitCompareWindow(window, golden, 0) == 1, error(kit)
    monkeypatch.delenv("VANTREL_UPDATE_GOLDENS")
    assert kit.TestKitCompareWindow(window, golden, 0) == 1, error(kit)
    kit.SetControlText(button, b"Stop")
    assert kit.TestKitRunFrames(1) == 1
    assert kit.TestKitCompareWindow(window, golden, 0) == 0
    assert "pixels differ by more than 0" in error(kit)
    assert (tmp_path / "panel.actual.png").exists()
    assert (tmp_path / "panel.diff.png").exists()


def test_the_games_own_frame_runs_and_calls_from_inside_it_are_refused(kit):
    seen = []

    def frame(_data):
        seen.append(kit.TestKitRunFrames(1))
        kit.GfxClear(0, 0, 0)
        return kit.UpdateScreenWindows()

    callback = FRAME(frame)
    assert kit.TestKitSetFrame(callback, None) == 1
    assert kit.TestKitRunFrames(3) == 1
    assert seen == [0, 0, 0]
    assert kit.TestKitClick(480, 0, 1) == 0
    assert error(kit) == "(480, 0) is off the 480 x 320 screen"
