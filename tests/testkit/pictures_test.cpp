// Pictures through the kit: goldens that match, one pixel off with the
// evidence written and named, tolerance, sizes that disagree, a missing
// golden, the update variable, and a window's own picture.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit_fixture.h"

namespace {

// Checks how the kit saves pictures and compares them with golden PNG files. PicturesTest shows a
// scene simple enough for Expected to build in memory; the cases write that picture, or a changed
// one, as the golden, call the kit, and read back the files it leaves. A comparison that fails
// puts the picture beside the golden as .actual.png and, when the sizes agree, the differences as
// .diff.png. The environment variable turns a comparison into a rewrite of the golden, so
// UpdatingGoldens limits it to a scope.
constexpr uint32_t Teal = Rgb(20, 160, 150);
constexpr uint32_t DiffMark = Rgb(255, 0, 0);

int32_t PaintTeal(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  // The event is tested first, so drawing begins for paint events alone. When it cannot begin, the
  // function leaves before GfxEndDraw, which must only follow a begun drawing.
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window), Teal);
  GfxEndDraw();
  return 1;
}

// Sets the environment variable for the case and takes it away again.
class UpdatingGoldens {
 public:
  explicit UpdatingGoldens(const char* value) { setenv("VANTREL_UPDATE_GOLDENS", value, 1); }
  // A copy would unset the variable when it was destroyed, while the first object still counted on
  // it.
  UpdatingGoldens(const UpdatingGoldens&) = delete;
  UpdatingGoldens& operator=(const UpdatingGoldens&) = delete;
  // Runs even when a failed ASSERT leaves the case early, so the setting does not reach later
  // cases. It removes the variable and does not restore an earlier value.
  ~UpdatingGoldens() { unsetenv("VANTREL_UPDATE_GOLDENS"); }
};

// A small screen without the cursor: the background and a borderless teal
// window of 20 x 12 at (10, 8), a picture the case can write down itself.
class PicturesTest : public KitTest {
 protected:
  PicturesTest() : KitTest(64, 48) {}
  void SetUp() override {
    KitTest::SetUp();
    // KitTest::TearDown turns the cursor on again for the next case.
    SetSoftwareCursor(0);
    window = OpenScreenWindow(10, 8, 20, 12, FlagBorderless, "Teal");
    ASSERT_NE(window, nullptr);
    SetWindowEventHandler(window, PaintTeal);
    // The handler was set after the window opened, so the client is repainted on request, and the
    // frame below brings it onto the screen.
    RepaintWindowClient(window);
    ASSERT_EQ(TestKitRunFrames(1), 1) << TestKitError();
  }
  static Pixels Expected() {
    Pixels p = Filled(64, 48, KitBackground);
    for (int32_t y = 8; y < 20; ++y)
      for (int32_t x = 10; x < 30; ++x) p(x, y) = Teal;
    return p;
  }
  ScreenWindow* window = nullptr;
};

TEST_F(PicturesTest, TheScreenMatchesAGoldenOfTheSamePicture) {
  ASSERT_TRUE(WritePng(File("screen.png"), Expected()));
  EXPECT_EQ(TestKitCompareScreen(File("screen.png").c_str(), 0), 1) << TestKitError();
  EXPECT_STREQ(TestKitError(), "");
  EXPECT_FALSE(Exists("screen.actual.png"));
  EXPECT_FALSE(Exists("screen.diff.png"));
  ASSERT_EQ(TestKitSaveScreen(File("saved.png").c_str()), 1) << TestKitError();
  EXPECT_EQ(ReadPng(File("saved.png")).at, Expected().at) << "saved as the screen shows";
}

TEST_F(PicturesTest, OnePixelOffFailsNamingItAndWritesThePictureAndTheDifferences) {
  Pixels golden = Expected();
  // The window covers x 10 to 29 and y 8 to 19, so (30, 20) is background just past its corner,
  // which is why the message gives (79, 101, 125). The total is 64 x 48 = 3072.
  golden(30, 20) = Rgb(0, 0, 0);
  ASSERT_TRUE(WritePng(File("screen.png"), golden));
  EXPECT_EQ(TestKitCompareScreen(File("screen.png").c_str(), 0), 0);
  EXPECT_TRUE(ErrorSays("1 of 3072 pixels differ"));
  EXPECT_TRUE(ErrorSays("the first at (30, 20) is (79, 101, 125), the golden's (0, 0, 0)"));
  EXPECT_TRUE(ErrorSays("screen.actual.png"));
  EXPECT_TRUE(ErrorSays("screen.diff.png"));
  EXPECT_EQ(ReadPng(File("screen.actual.png")).at, Expected().at);
  Pixels diff = ReadPng(File("screen.diff.png"));
  // An unreadable file gives an empty picture, and Pixels does not check its index, so the size
  // has to be settled before diff(30, 20) is read.
  ASSERT_EQ(diff.at.size(), golden.at.size());
  int32_t marked = 0;
  for (uint32_t pixel : diff.at) marked += pixel == DiffMark;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(diff(30, 20), DiffMark);
  EXPECT_NE(diff(12, 10), diff(0, 0)) << "the picture shows through, dimmed";
  EXPECT_EQ(ReadPng(File("screen.png")).at, golden.at) << "the golden is left as it was";
}

TEST_F(PicturesTest, ToleranceAllowsThatMuchOnEachChannel) {
  // The limit is inclusive and holds for each channel by itself: 3 off passes at 3 but not at 2,
  // and 3 off on all three channels still passes at 3, since the differences are not added up.
  const struct {
    uint32_t off;  // added to the pixel at (15, 10) of the golden
    int32_t tolerance;
    int32_t matches;
  } cases[] = {
      {Rgb(0, 3, 0), 2, 0}, {Rgb(0, 3, 0), 3, 1}, {Rgb(3, 3, 3), 3, 1},
      {Rgb(0, 0, 1), 0, 0}, {Rgb(4, 0, 0), 3, 0}, {Rgb(0, 0, 0), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.off << " within " << c.tolerance);
    Pixels golden = Expected();
    // Adding the packed values is sound only while no channel passes 255 and carries into the
    // next. Teal is (20, 160, 150), so adding up to 4 leaves ample room.
    golden(15, 10) += c.off;
    ASSERT_TRUE(WritePng(File("near.png"), golden));
    EXPECT_EQ(TestKitCompareScreen(File("near.png").c_str(), c.tolerance), c.matches);
    if (!c.matches) {
      EXPECT_TRUE(ErrorSays("(15, 10)"));
    }
  }
  // The last round above wrote a golden equal to the screen, so only the tolerance can make these
  // calls fail. Both values lie one step outside 0 to 255.
  for (int32_t bad : {-1, 256}) {
    EXPECT_EQ(TestKitCompareScreen(File("near.png").c_str(), bad), 0);
    EXPECT_TRUE(ErrorSays("tolerance"));
  }
}

TEST_F(PicturesTest, AGoldenOfAnotherSizeOrNoneFailsAndLeavesThePicture) {
  ASSERT_TRUE(WritePng(File("small.png"), Filled(10, 10, KitBackground)));
  // A tolerance of 255 would accept any color, so the size alone fails this.
  EXPECT_EQ(TestKitCompareScreen(File("small.png").c_str(), 255), 0);
  EXPECT_TRUE(ErrorSays("is 10 x 10, the picture 64 x 48"));
  EXPECT_EQ(ReadPng(File("small.actual.png")).at, Expected().at);
  EXPECT_FALSE(Exists("small.diff.png"));

  EXPECT_EQ(TestKitCompareScreen(File("missing.png").c_str(), 0), 0);
  EXPECT_TRUE(ErrorSays("missing.png"));
  EXPECT_TRUE(ErrorSays("VANTREL_UPDATE_GOLDENS=1"));
  EXPECT_FALSE(Exists("missing.png"));
  EXPECT_EQ(ReadPng(File("missing.actual.png")).at, Expected().at);

  EXPECT_EQ(TestKitCompareScreen(nullptr, 0), 0);
  EXPECT_TRUE(ErrorSays("null"));
}

TEST_F(PicturesTest, TheUpdateVariableWritesTheGoldensAnewAndOnlyWhenItIsOne) {
  {
    // The inner block ends the update mode before the later comparisons, so the match of new.png
    // is a real one. old.png starts out all teal and would fail without the variable.
    UpdatingGoldens updating("1");
    EXPECT_EQ(TestKitCompareScreen(File("new.png").c_str(), 0), 1) << TestKitError();
    ASSERT_TRUE(WritePng(File("old.png"), Filled(64, 48, Teal)));
    EXPECT_EQ(TestKitCompareScreen(File("old.png").c_str(), 0), 1) << TestKitError();
  }
  EXPECT_EQ(ReadPng(File("new.png")).at, Expected().at) << "a missing golden is made";
  EXPECT_EQ(ReadPng(File("old.png")).at, Expected().at) << "an old one is replaced";
  EXPECT_FALSE(Exists("old.actual.png"));
  EXPECT_EQ(TestKitCompareScreen(File("new.png").c_str(), 0), 1) << "and matches afterwards";

  ASSERT_TRUE(WritePng(File("old.png"), Filled(64, 48, Teal)));
  UpdatingGoldens notUpdating("0");
  EXPECT_EQ(TestKitCompareScreen(File("old.png").c_str(), 0), 0);
  EXPECT_EQ(ReadPng(File("old.png")).at, Filled(64, 48, Teal).at);
}

// A window's picture is its own: a window over it and the cursor do not
// show in it, and rolled up it is its title bar.
TEST_F(PicturesTest, AWindowsPictureLeavesOutWhatCoversItAndRollsUp) {
  ScreenWindow* framed = OpenScreenWindow(4, 4, 40, 30, FlagTitleBar | FlagCollapsible, "Framed");
  ASSERT_NE(framed, nullptr);
  ASSERT_EQ(TestKitRunFrames(1), 1);
  ASSERT_EQ(TestKitSaveWindow(framed, File("framed.png").c_str()), 1) << TestKitError();
  const Pixels alone = ReadPng(File("framed.png"));
  ASSERT_EQ(alone.width, GetWindowOuterWidth(framed));
  ASSERT_EQ(alone.height, GetWindowOuterHeight(framed));

  // The teal window stays over it; the active window's picture is the same.
  ASSERT_EQ(SetWindowTopmost(window, 1), 1);
  ASSERT_EQ(RaiseScreenWindow(framed), 1);
  SetSoftwareCursor(1);
  ASSERT_EQ(TestKitMouseMove(35, 25), 1);
  ASSERT_EQ(TestKitSaveScreen(File("screen.png").c_str()), 1);
  EXPECT_EQ(ReadPng(File("screen.png"))(15, 15), Teal) << "the teal window is over it";
  EXPECT_EQ(TestKitCompareWindow(framed, File("framed.png").c_str(), 0), 1) << TestKitError();
  ASSERT_EQ(DeactivateScreenWindows(), 1);
  ASSERT_EQ(TestKitRunFrames(1), 1);
  EXPECT_EQ(TestKitCompareWindow(framed, File("framed.png").c_str(), 0), 0)
      << "inactive, its title bar is another";

  ASSERT_EQ(CollapseScreenWindow(framed, 1), 1);
  ASSERT_EQ(TestKitSaveWindow(framed, File("rolled.png").c_str()), 1);
  const Pixels rolled = ReadPng(File("rolled.png"));
  EXPECT_EQ(rolled.width, alone.width);
  EXPECT_LT(rolled.height, alone.height);
  EXPECT_GT(rolled.height, 4) << "the frame and the title bar";
  EXPECT_EQ(TestKitSaveWindow(nullptr, File("none.png").c_str()), 0);
  EXPECT_TRUE(ErrorSays("no open window"));
}

// The files in a folder.
int32_t FileCount(const std::string& folder) {
  const std::filesystem::directory_iterator files(folder);
  return static_cast<int32_t>(std::distance(begin(files), end(files)));
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A name that names no file fails and writes nothing, here or anywhere.
TEST_F(PicturesTest, APathThatNamesNoFileIsRefused) {
  const std::string folder = File("");
  for (const char* golden : {"", ".png", "sub/.png", "sub/"}) {
    SCOPED_TRACE(golden);
    EXPECT_EQ(TestKitCompareScreen(golden, 0), 0);
    EXPECT_TRUE(ErrorSays("names no file"));
    EXPECT_EQ(TestKitCompareWindow(window, (folder + golden).c_str(), 0), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(".actual.png"));
  EXPECT_FALSE(std::filesystem::exists("sub"));
  for (const std::string& path : {std::string(""), folder, folder + "sub/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(TestKitSaveScreen(path.c_str()), 0);
    EXPECT_TRUE(ErrorSays("names none"));
    EXPECT_EQ(TestKitSaveWindow(window, path.c_str()), 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Each step of writing a golden anew fails in turn: the call fails, the
// golden is the old one byte for byte (or, once renamed, the new one
// whole), and nothing is left beside it.
TEST_F(PicturesTest, AGoldenWrittenAnewIsTheOldOrTheNewOneWhole) {
  ASSERT_TRUE(WritePng(File("old.png"), Filled(64, 48, Teal)));
  const std::string old = Bytes(File("old.png"));
  UpdatingGoldens updating("1");
  int32_t n = 1;
  for (; n < 20; ++n) {
    TestFailNth(FaultFile, n);
    const int32_t written = TestKitCompareScreen(File("old.png").c_str(), 0);
    TestFailNth(0, 0);
    if (written == 1) break;
    SCOPED_TRACE(n);
    EXPECT_TRUE(ErrorSays("old.png"));
    EXPECT_TRUE(Bytes(File("old.png")) == old || ReadPng(File("old.png")).at == Expected().at);
    EXPECT_EQ(FileCount(File("")), 1) << "only the golden";
  }
  EXPECT_GT(n, 3) << "opening, writing, flushing and renaming";
  EXPECT_EQ(ReadPng(File("old.png")).at, Expected().at);
}

// A file-size limit cuts the PNG short in a child process: the kit reports
// it, and neither a saved picture nor a golden written anew is left cut.
TEST_F(PicturesTest, AWriteTheDiskCutsShortFails) {
  ASSERT_EQ(TestKitSaveScreen(File("whole.png").c_str()), 1);
  const auto whole = static_cast<rlim_t>(std::filesystem::file_size(File("whole.png")));
  ASSERT_TRUE(WritePng(File("golden.png"), Filled(64, 48, Teal)));
  const std::string old = Bytes(File("golden.png"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    const rlimit limit = {whole / 2, whole / 2};
    setrlimit(RLIMIT_FSIZE, &limit);
    setenv("VANTREL_UPDATE_GOLDENS", "1", 1);
    const int32_t saved = TestKitSaveScreen(File("cut.png").c_str());
    const int32_t updated = TestKitCompareScreen(File("golden.png").c_str(), 0);
    _exit((saved != 0 ? 1 : 0) | (updated != 0 ? 2 : 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save, 2: the golden said it was written";
  EXPECT_FALSE(Exists("cut.png"));
  EXPECT_EQ(Bytes(File("golden.png")), old);
  EXPECT_EQ(FileCount(File("")), 2) << "whole.png and golden.png alone";
}

}  // namespace
