"""Saved layouts under kills: a program that saves one of two large layouts
after the other is killed again and again at random moments, and the file is
always one of them, whole, and loads."""

import glob
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

KILLS = 100
LONGEST_LIFE = 0.03  # seconds a saver runs after its first save, at most


class KilledWhileSavingTest(unittest.TestCase):
    def setUp(self):
        self.saver = harness.program("VANTREL_LAYOUT_SAVER")
        self.env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.folder = tempfile.mkdtemp(prefix="vantrel-layout-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.path = os.path.join(self.folder, "layout.ini")

    def run_saver(self, *args):
        done = subprocess.run([self.saver, *args], env=self.env, capture_output=True,
                              timeout=harness.TIMEOUT)
        return done.returncode, done.stdout, done.stderr.decode(errors="replace")

    def layout(self, name):
        code, text, errors = self.run_saver("print", name)
        self.assertEqual(code, 0, errors)
        return text

    def start_loop(self):
        """A saver in its loop, once its first save is done."""
        saver = subprocess.Popen([self.saver, "loop", self.path], env=self.env,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(self.stop, saver)
        said = b""
        deadline = time.monotonic() + harness.TIMEOUT
        while not said.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([saver.stdout], [], [], left)[0]:
                self.fail("the saver did not get ready")
            chunk = os.read(saver.stdout.fileno(), 4096)
            if not chunk:
                break
            said += chunk
        self.assertEqual(said, b"ready\n", "the saver's first save")
        return saver

    @staticmethod
    def stop(saver):
        if saver.poll() is None:
            saver.kill()
        saver.wait()
        saver.stdout.close()

    def leftovers(self):
        return sorted(os.path.basename(p) for p in glob.glob(os.path.join(self.folder, "*.tmp")))

    def test_a_kill_at_any_moment_leaves_one_layout_whole(self):
        a, b = self.layout("A"), self.layout("B")
        self.assertGreater(len(a), 20000, "layout A is too small to take a while to write")
        self.assertNotEqual(a, b)
        with open(self.path, "wb") as file:
            file.write(a)
        seed = random.randrange(1 << 30)
        print(f"random seed {seed}", file=sys.stderr)
        rng = random.Random(seed)
        found = {a: 0, b: 0}
        with_leftover = 0
        for kill in range(1, KILLS + 1):
            saver = self.start_loop()
            time.sleep(rng.uniform(0, LONGEST_LIFE))
            saver.kill()
            self.assertEqual(saver.wait(), -signal.SIGKILL, f"kill {kill}: the saver ended by itself")
            with open(self.path, "rb") as file:
                text = file.read()
            self.assertIn(text, found, f"kill {kill}: the file is neither layout "
                          f"({len(text)} bytes; A has {len(a)}, B {len(b)})")
            found[text] += 1
            # Only the writer just killed may have left its new file: the
            # first save of each saver removes those of the dead before it.
            leftovers = self.leftovers()
            self.assertIn(leftovers, ([], [f"layout.ini.{saver.pid}.tmp"]), f"kill {kill}")
            with_leftover += len(leftovers)
            code, said, errors = self.run_saver("check", self.path)
            self.assertEqual(code, 0, f"kill {kill}: the file does not load: {said!r} {errors}")
        print(f"{KILLS} kills: {found[a]} left layout A, {found[b]} layout B, "
              f"{with_leftover} with a new file left unrenamed beside it", file=sys.stderr)
        self.assertGreater(found[b], 0, "no saver got past its first save")


    def test_a_change_not_yet_saved_is_saved_when_the_program_ends(self):
        code, _, errors = self.run_saver("exit", self.path)
        self.assertEqual(code, 0, errors)
        with open(self.path, "rb") as saved:
            self.assertEqual(saved.read(), self.layout("B"))


if __name__ == "__main__":
    unittest.main()
