"""UI files under a virtual X server with real input: the player types in
the chat's field while its file is rewritten on disk, once with a good
change (a caption and a send button) and once with a broken line; every
letter typed arrives, the good change is taken and the broken one refused
at its line while the windows work on."""

import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WINDOWS = """version = 1
[window chat]
caption = Chat
flags = title-bar sizeable
place = 100 100 320 240
text-view view fill grow
{field}
[window settings]
caption = Settings
place = 500 100
slider volume fill-across value=60
check-box fullscreen "Fullscreen"
"""
PLAIN_FIELD = "text-field field fill-across max=200"
FIELD_AND_SEND = "row fill-across\n  text-field field grow max=200\n  button send \"Send\"\nend"


class UiFileTest(harness.StateAppTest):
    def setUp(self):
        folder = self.make_folder("uifile")
        self.ui_path = os.path.join(folder, "windows.ui")
        self.write(WINDOWS.format(field=PLAIN_FIELD))
        self.start_app("VANTREL_UIFILE_APP", "UI File App", {
            "VANTREL_UIFILE": self.ui_path, "VANTREL_UIFILE_STATE": self.state_path})
        self.wait_for(lambda s: s["windows"] == 2, "the file's two windows")

    def write(self, text):
        # Written beside it and renamed over it, as an editor saves.
        with open(self.ui_path + ".new", "w", encoding="utf-8") as file:
            file.write(text)
        os.replace(self.ui_path + ".new", self.ui_path)

    def type_while(self, text, change):
        """Types text with real key events while change runs midway."""
        typist = threading.Thread(
            target=lambda: self.display.xdotool("type", "--delay", 40, text))
        typist.start()
        time.sleep(0.4)
        change()
        typist.join()

    def test_nothing_typed_is_lost_through_a_good_and_a_bad_reload(self):
        good = WINDOWS.format(field=FIELD_AND_SEND).replace("caption = Chat", "caption = Talk")
        self.type_while("hello there and more", lambda: self.write(good))
        after = self.wait_for(lambda s: s["field"] == "hello there and more",
                              "every letter in the field")
        self.wait_for(lambda s: s["title"] == "Talk" and s["send"] == 1, "the good file taken")
        self.assertEqual(after["windows"], 2)
        bad = good + "button broken \"x\" fil\n"
        self.type_while(" then some", lambda: self.write(bad))
        refused = self.wait_for(lambda s: s["line"] == bad.count("\n"), "the bad file refused")
        self.assertIn("fil", refused["error"])
        self.wait_for(lambda s: s["field"] == "hello there and more then some",
                      "the letters typed through the refusal")
        self.display.xdotool("type", "--delay", 40, "!")
        final = self.wait_for(lambda s: s["field"].endswith("!"), "typing goes on")
        self.assertEqual((final["title"], final["send"]), ("Talk", 1))


if __name__ == "__main__":
    unittest.main()
