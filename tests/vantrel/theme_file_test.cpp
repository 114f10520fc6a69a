// Reading a theme file: what a good one gives, each wrong one refused at its
// line with nothing applied, files named relative to the theme, going back
// to the built-in look and fonts set over the theme.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "manager_fixture.h"
#include "vantrel/theme_internal.h"

namespace {

using namespace std::string_literals;

constexpr const char* SansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder holding two images and a font under fonts/, as a theme ships them.
class ThemeFileTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    char folder[] = "/tmp/vantrel-theme-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    ASSERT_EQ(mkdir((folder_ + "/fonts").c_str(), 0700), 0);
    WritePng("ui.png", 64, 48);
    WritePng("small.png", 8, 8);
    WriteFile(folder_ + "/fonts/Sans.ttf", ReadFile(SansFile));
  }
  void TearDown() override {
    ManagerTest::TearDown();
    RemoveAll(folder_);
  }

  void WritePng(const char* name, int32_t width, int32_t height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0x00336699);
    ASSERT_EQ(TestWritePng((folder_ + "/" + name).c_str(), pixels.data(), width, height), 1);
  }
  static void RemoveAll(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
      unlink(path.c_str());
      return;
    }
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") RemoveAll(path + "/" + name);
    }
    closedir(dir);
    rmdir(path.c_str());
  }
  int32_t Load(const std::string& text) {
    return LoadThemeFromBuffer(text.data(), static_cast<int32_t>(text.size()), folder_.c_str());
  }

  std::string folder_;
};

const std::string Good =
    "# A theme with every kind of key\r\n"
    "; and both kinds of comment\n"
    "\n"
    "version = 1\n"
    "author = someone\n"
    "[ image   ui ]\n"
    "file = ui.png\n"
    "[part button]\n"
    "image = ui\n"
    "rect = 0 0 48 24\n"
    "borders = 6\n"
    "edges = tile\n"
    "middle = hollow\n"
    "sampling = smooth\n"
    "fill = #E0D0A0\n"
    "text = #302010\n"
    "padding = 4 2 5 3\n"
    "glow = 3\n"
    "[part  button   hot]\n"
    "image = ui\n"
    "rect = 0 24 48 24\n"
    "borders = 1 2 3 4\n"
    "[part client]\n"
    "fill = #102030\n"
    "[part check_box checked]\n"
    "image = small\n"
    "[image small]\n"
    "file = small.png\n"
    "[font caption]\n"
    "file = fonts/Sans.ttf\n"
    "size = 15\n"
    "[font fields]\n"
    "family = DejaVu Sans Mono:bold\n"
    "size = 13\n"
    "[window]\n"
    "title_bar_height = 22\n"
    "frame_width = 0\n"
    "caption_x = 8\n"
    "caption_y = 4096\n"
    "caption_align = right\n"
    "close_box_size = 14\n"
    "color.2 = #203040\n"
    "color.29 = #fFa0B1\n"
    "[controls]\n"
    "scroll_bar_width = 255\n"
    "check_size = 1\n"
    "[hud]\n"
    "color = #FFCC00\n"
    "[part sparkle hot]\n"
    "speed = 9\n"
    "[font   symbols]\n"
    "file = x.ttf\n";

TEST_F(ThemeFileTest, AGoodThemeGivesEverythingItSays) {
  ASSERT_EQ(Load(Good), 1) << GetThemeError();
  EXPECT_STREQ(GetThemeError(), "");
  EXPECT_EQ(GetThemeErrorLine(), 0);

  const ThemeSlice* button = GetThemeSlice(ThemeButton, ThemeNormal);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->image, nullptr);
  EXPECT_EQ(GfxSpriteWidth(button->image), 64);
  EXPECT_EQ(GfxSpriteHeight(button->image), 48);
  EXPECT_EQ(
      (std::vector<int32_t>{button->x, button->y, button->width, button->height, button->left,
                            button->top, button->right, button->bottom, button->edges,
                            button->middle, button->smooth, button->hasFill, button->hasText,
                            button->padLeft, button->padTop, button->padRight, button->padBottom}),
      (std::vector<int32_t>{0, 0, 48, 24, 6, 6, 6, 6, ThemeTile, ThemeHollow, 1, 1, 1, 4, 2, 5,
                            3}));
  EXPECT_EQ(button->fill, Rgb(0xE0, 0xD0, 0xA0));
  EXPECT_EQ(button->text, Rgb(0x30, 0x20, 0x10));

  const ThemeSlice* hot = GetThemeSlice(ThemeButton, ThemeHot);
  ASSERT_NE(hot, nullptr);
  EXPECT_EQ(hot->image, button->image);
  EXPECT_EQ((std::vector<int32_t>{hot->y, hot->left, hot->top, hot->right, hot->bottom, hot->edges,
                                  hot->middle, hot->smooth, hot->hasFill}),
            (std::vector<int32_t>{24, 1, 2, 3, 4, ThemeStretch, ThemeStretch, 0, 0}));
  // States left out take the normal one; parts left out have none.
  EXPECT_EQ(GetThemeSlice(ThemeButton, ThemePressed), button);
  EXPECT_EQ(GetThemeSlice(ThemeButton, ThemeInactive), button);
  EXPECT_EQ(GetThemeSlice(ThemeCheckBox, ThemeNormal), nullptr);
  EXPECT_EQ(GetThemeSlice(ThemeTextField, ThemeHot), nullptr);
  EXPECT_EQ(GetThemeSlice(ThemeButton, ThemeStateCount), nullptr);
  EXPECT_EQ(GetThemeSlice(-1, ThemeNormal), nullptr);

  // A fill alone; an image named before its section, cut whole.
  const ThemeSlice* client = GetThemeSlice(ThemeClient, ThemeHot);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->image, nullptr);
  EXPECT_EQ(client->fill, Rgb(0x10, 0x20, 0x30));
  const ThemeSlice* checked = GetThemeSlice(ThemeCheckBox, ThemeChecked);
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(GfxSpriteWidth(checked->image), 8);
  EXPECT_EQ((std::vector<int32_t>{checked->x, checked->y, checked->width, checked->height}),
            (std::vector<int32_t>{0, 0, 8, 8}));

  const std::vector<std::pair<int32_t, int32_t>> metrics = {{ThemeTitleBarHeight, 22},
                                                            {ThemeFrameWidth, 0},
                                                            {ThemeCaptionX, 8},
                                                            {ThemeCaptionY, 4096},
                                                            {ThemeCaptionAlign, 2},
                                                            {ThemeCloseBoxSize, 14},
                                                            {ThemeScrollBarWidth, 255},
                                                            {ThemeSliderThumbWidth, 11},
                                                            {ThemeCheckSize, 1},
                                                            {ThemeMetricCount, 0},
                                                            {-1, 0}};
  for (const auto& [metric, value] : metrics) EXPECT_EQ(GetThemeMetric(metric), value) << metric;

  uint32_t color = 0;
  EXPECT_EQ(GetThemeColor(2, &color), 1);
  EXPECT_EQ(color, Rgb(0x20, 0x30, 0x40));
  EXPECT_EQ(GetThemeColor(29, &color), 1);
  EXPECT_EQ(color, Rgb(0xFF, 0xA0, 0xB1));
  EXPECT_EQ(GetThemeColor(3, &color), 0);
  EXPECT_EQ(GetThemeColor(30, &color), 0);
  EXPECT_EQ(GetThemeColor(2, nullptr), 0);

  EXPECT_NE(GetThemeFont(ThemeFontCaption), nullptr);
  EXPECT_EQ(GetThemeFont(ThemeFontControls), nullptr);
  EXPECT_EQ(GetThemeFont(ThemeFontCount), nullptr);
  // The family is the desktop's match: the same pitch as the mono file's.
  ASSERT_NE(GetThemeFont(ThemeFontFields), nullptr);
  GfxSetFont(GetThemeFont(ThemeFontFields));
  EXPECT_EQ(GfxTextWidth("iiii"), GfxTextWidth("WWWW"));
  GfxSetFont(nullptr);

  EXPECT_STREQ(GetThemeValue("", "author"), "someone");
  EXPECT_STREQ(GetThemeValue("hud", "color"), "#FFCC00");
  EXPECT_STREQ(GetThemeValue("part button", "glow"), "3");
  EXPECT_STREQ(GetThemeValue("part sparkle hot", "speed"), "9");
  EXPECT_STREQ(GetThemeValue("font symbols", "file"), "x.ttf");
  EXPECT_EQ(GetThemeValue("hud", "size"), nullptr);
  EXPECT_EQ(GetThemeValue("part button", "rect"), nullptr);
  EXPECT_EQ(GetThemeValue(nullptr, "color"), nullptr);
  EXPECT_EQ(GetThemeValue("hud", nullptr), nullptr);
}

TEST_F(ThemeFileTest, AByteOrderMarkBeforeTheVersionIsPassedOver) {
  ASSERT_EQ(Load("\xEF\xBB\xBFversion = 1\n[window]\nframe_width = 4\n"), 1) << GetThemeError();
  EXPECT_EQ(GetThemeMetric(ThemeFrameWidth), 4);
  EXPECT_EQ(Load("version = 1\n\xEF\xBB\xBF[window]\n"), 0) << "only before the first line";
  EXPECT_EQ(GetThemeErrorLine(), 2);
}

TEST_F(ThemeFileTest, ALaterVersionLoads) {
  ASSERT_EQ(Load("version = 7\n[part button]\nfill = #010203\nbevel = 2\n[shadows]\nx = 1\n"), 1)
      << GetThemeError();
  EXPECT_NE(GetThemeSlice(ThemeButton, ThemeNormal), nullptr);
  EXPECT_STREQ(GetThemeValue("shadows", "x"), "1");
}

struct BadTheme {
  const char* name;
  std::string text;
  const char* error;
};

std::string Version(const std::string& rest) { return "version = 1\n" + rest; }

std::string ManyImages(int32_t count) {
  std::string text = "version = 1\n";
  for (int32_t i = 0; i < count; ++i)
    text += "[image i" + std::to_string(i) + "]\nfile = small.png\n";
  return text;
}

const BadTheme BadThemes[] = {
    {"empty", "", "line 1: not a theme: it has no \"version\" line"},
    {"only comments", "# a\n\n", "line 3: not a theme: it has no \"version\" line"},
    {"a section first", "[window]\nversion = 1\n",
     "line 1: not a theme: its first line must be \"version = N\" (N of 1 or more)"},
    {"another key first", "# x\nname = 1\n",
     "line 2: not a theme: its first line must be \"version = N\" (N of 1 or more)"},
    {"version 0", "version = 0\n",
     "line 1: not a theme: its first line must be \"version = N\" (N of 1 or more)"},
    {"a line of no key first", "hello\r\n",
     "line 1: not a theme: its first line must be \"version = N\" (N of 1 or more)"},
    {"malformed line", Version("[window]\ntitle bar\n"),
     "line 3: not a key = value line, a [section] or a comment"},
    {"a key with a space", Version("a b = 1\n"),
     "line 2: a key is made of letters, digits, '_', '-' and '.'"},
    {"an open section", Version("[window\n"), "line 2: a section line is [name]"},
    {"an empty section", Version("[  ]\n"), "line 2: a section line is [name]"},
    {"a bar too low", Version("[window]\ntitle_bar_height = 0\n"),
     "line 3: \"title_bar_height\" must be a whole number from 1 to 255"},
    {"a frame too wide", Version("[window]\nframe_width = 65\n"),
     "line 3: \"frame_width\" must be a whole number from 0 to 64"},
    {"not a number", Version("[controls]\ncheck_size = 12px\n"),
     "line 3: \"check_size\" must be a whole number from 1 to 255"},
    {"an alignment", Version("[window]\ncaption_align = middle\n"),
     "line 3: \"caption_align\" must be left, center or right"},
    {"a color slot outside", Version("[window]\ncolor.30 = #000000\n"),
     "line 3: \"color.30\": a window color is color.0 to color.29"},
    {"a short color", Version("[window]\ncolor.2 = #12345\n"),
     "line 3: \"color.2\" must be a color #RRGGBB"},
    {"a key twice", Version("[window]\ncaption_x = 1\ncaption_x = 1\n"),
     "line 4: \"caption_x\" is given twice"},
    {"a color twice", Version("[window]\ncolor.2 = #000000\ncolor.02 = #000000\n"),
     "line 4: \"color.2\" is given twice"},
    {"a part key twice", Version("[part label]\ntext = #000000\ntext = #000000\n"),
     "line 4: \"text\" is given twice"},
    {"window twice", Version("[window]\n[controls]\n[window]\n"),
     "line 4: [window] is given twice"},
    {"a part twice", Version("[part label]\ntext = #000000\n[part label normal]\n"),
     "line 4: part \"label normal\" is given twice"},
    {"nothing to draw", Version("[part button hot]\npadding = 2\n[window]\n"),
     "line 2: part \"button\" has nothing to draw: no image, fill or text"},
    {"nothing to draw at the end", Version("[part label]\n"),
     "line 2: part \"label\" has nothing to draw: no image, fill or text"},
    {"a rectangle of no image", Version("[part label]\ntext = #000000\nrect = 0 0 1 1\n"),
     "line 2: part \"label\" cuts a rectangle but names no image"},
    {"a rectangle of three",
     Version("[image ui]\nfile = ui.png\n[part button]\nimage = ui\n"
             "rect = 0 0 4\n"),
     "line 6: \"rect\" must be x y width height, whole numbers, width and height from 1"},
    {"a rectangle of no width", Version("[part button]\nimage = ui\nrect = 0 0 0 4\n"),
     "line 4: \"rect\" must be x y width height, whole numbers, width and height from 1"},
    {"borders of three", Version("[part button]\nfill = #000000\nborders = 1 2 3\n"),
     "line 4: \"borders\" must be 1 or 4 whole numbers from 0 to 4096"},
    {"padding too wide", Version("[part button]\nfill = #000000\npadding = 4097\n"),
     "line 4: \"padding\" must be 1 or 4 whole numbers from 0 to 4096"},
    {"edges hollow", Version("[part button]\nfill = #000000\nedges = hollow\n"),
     "line 4: \"edges\" must be stretch or tile"},
    {"middle", Version("[part button]\nfill = #000000\nmiddle = none\n"),
     "line 4: \"middle\" must be stretch, tile or hollow"},
    {"sampling", Version("[part button]\nfill = #000000\nsampling = linear\n"),
     "line 4: \"sampling\" must be nearest or smooth"},
    {"a fill", Version("[part button]\nfill = red\n"), "line 3: \"fill\" must be a color #RRGGBB"},
    {"no part name", Version("[part]\n"), "line 2: a part is [part NAME] or [part NAME STATE]"},
    {"an image without a file", Version("[image ui]\n[window]\n"),
     "line 2: image \"ui\" names no \"file\""},
    {"an image name", Version("[image ui.png]\nfile = ui.png\n"),
     "line 2: an image is [image NAME], NAME 1 to 32 of A-Z a-z 0-9 _ -"},
    {"an image twice", Version("[image ui]\nfile = ui.png\n[image ui]\nfile = ui.png\n"),
     "line 4: image \"ui\" is given twice"},
    {"too many images", ManyImages(65), "line 130: more than 64 images"},
    {"an image not there", Version("[image ui]\nfile = missing.png\n"),
     "line 3: the image \"missing.png\" cannot be read"},
    {"an image that is no image", Version("[image ui]\nfile = fonts/Sans.ttf\n"),
     "line 3: the image \"fonts/Sans.ttf\" cannot be read"},
    {"an image no section names",
     Version("[image ui]\nfile = ui.png\n[part menu]\n"
             "fill = #000000\nimage = uo\n"),
     "line 6: no [image uo] section"},
    {"a rectangle outside",
     Version("[image ui]\nfile = ui.png\n[part menu]\nimage = ui\n"
             "rect = 60 0 5 48\nborders = 0\n"),
     "line 6: the rectangle lies outside image \"ui\" (64 x 48)"},
    {"a rectangle far outside",
     Version("[part menu]\nimage = ui\nrect = 2147483647 0 1 1\n"
             "[image ui]\nfile = ui.png\n"),
     "line 4: the rectangle lies outside image \"ui\" (64 x 48)"},
    {"borders too wide",
     Version("[image ui]\nfile = ui.png\n[part menu]\nimage = ui\n"
             "rect = 0 0 10 20\nborders = 5 0 6 0\n"),
     "line 7: the borders are wider than the rectangle (10 x 20)"},
    {"borders too tall for the image",
     Version("[image s]\nfile = small.png\n[part menu]\n"
             "image = s\nborders = 0 4 0 5\n"),
     "line 6: the borders are wider than the rectangle (8 x 8)"},
    {"a font not there", Version("[font caption]\nfile = missing.ttf\nsize = 12\n"),
     "line 3: the font \"missing.ttf\" cannot be opened"},
    {"a font too large", Version("[font fields]\nfile = fonts/Sans.ttf\nsize = 513\n"),
     "line 4: \"size\" must be a whole number from 1 to 512"},
    {"a font without a size", Version("[font controls]\nfile = fonts/Sans.ttf\n"),
     "line 2: font \"controls\" needs a \"file\" or \"family\" and a \"size\""},
    {"a font both a file and a family",
     Version("[font caption]\nfile = fonts/Sans.ttf\nfamily = DejaVu Sans\nsize = 9\n"),
     "line 4: a font is named by \"file\" or by \"family\", not both"},
    {"a family of no name", Version("[font caption]\nfamily =\nsize = 9\n"),
     "line 3: \"family\" names no font"},
    {"a family fontconfig cannot read",
     Version("[font caption]\nfamily = DejaVu Sans:weight=heavyish\nsize = 9\n"),
     "line 3: the font \"DejaVu Sans:weight=heavyish\" cannot be opened"},
    {"a font twice", Version("[font fields]\nfile = a\nsize = 9\n[font fields]\n"),
     "line 5: font \"fields\" is given twice"},
    {"a binary file", Version("[window]\ncaption_x = 1\0\n"s),
     "line 3: not a theme but a binary file: it holds a NUL byte"},
    {"not UTF-8", Version("# \xff\n"), "line 2: not UTF-8 text"},
    {"too long a line", Version("# " + std::string(1023, 'x') + "\n"),
     "line 2: longer than 1024 bytes"},
    {"too large", Version(std::string(size_t{1} << 20, '\n')), "larger than 1048576 bytes"},
};

// A bad theme changes nothing: the one in use before stays, slice for slice.
TEST_F(ThemeFileTest, EachBadThemeIsRefusedAtItsLineWithNothingApplied) {
  ASSERT_EQ(Load(Good), 1) << GetThemeError();
  const ThemeSlice* button = GetThemeSlice(ThemeButton, ThemeNormal);
  const ThemeSlice before = *button;
  const int64_t sprites = TestLiveSprites();
  const int64_t allocations = TestLiveAllocations();
  for (const BadTheme& bad : BadThemes) {
    SCOPED_TRACE(bad.name);
    EXPECT_EQ(Load(bad.text), 0);
    EXPECT_STREQ(GetThemeError(), bad.error);
    const int32_t line = std::strncmp(bad.error, "line ", 5) == 0 ? std::atoi(bad.error + 5) : 0;
    EXPECT_EQ(GetThemeErrorLine(), line);
    EXPECT_EQ(GetThemeSlice(ThemeButton, ThemeNormal), button);
    EXPECT_EQ(std::memcmp(button, &before, sizeof before), 0);
    EXPECT_EQ(GetThemeMetric(ThemeTitleBarHeight), 22);
    EXPECT_NE(GetThemeFont(ThemeFontCaption), nullptr);
    EXPECT_EQ(TestLiveSprites(), sprites);
    EXPECT_EQ(TestLiveAllocations(), allocations);
  }
  // A good load after a bad one forgets its error.
  ASSERT_EQ(Load(Version("[part label]\ntext = #000000\n")), 1);
  EXPECT_STREQ(GetThemeError(), "");
  EXPECT_EQ(GetThemeErrorLine(), 0);
  EXPECT_EQ(GetThemeSlice(ThemeButton, ThemeNormal), nullptr);
}

TEST_F(ThemeFileTest, AFileIsReadWithItsImagesBesideIt) {
  const std::string path = folder_ + "/parchment.theme";
  WriteFile(path, Good);
  ASSERT_EQ(LoadTheme(path.c_str()), 1) << GetThemeError();
  EXPECT_NE(GetThemeSlice(ThemeButton, ThemeNormal)->image, nullptr);
  EXPECT_NE(GetThemeFont(ThemeFontCaption), nullptr);

  // Whatever cannot be read is refused as a whole, at line 0.
  const std::string missing = folder_ + "/none.theme";
  for (const std::string& bad : {missing, folder_, std::string()}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(LoadTheme(bad.c_str()), 0);
    EXPECT_EQ(GetThemeErrorLine(), 0);
    EXPECT_NE(GetThemeError()[0], '\0');
    EXPECT_NE(GetThemeSlice(ThemeButton, ThemeNormal), nullptr);
  }
  EXPECT_EQ(std::string(GetThemeError()), "no file named");
  EXPECT_EQ(LoadTheme(nullptr), 0);
  EXPECT_EQ(LoadTheme(missing.c_str()), 0);
  EXPECT_EQ(std::string(GetThemeError()), "cannot read \"" + missing + "\": there is no such file");
}

// The themes that ship load with their pictures and fonts, and dress the
// window parts they are made for.
TEST_F(ThemeFileTest, TheShippedThemesLoad) {
  for (const char* name : {"parchment/parchment.ini", "high_contrast/high_contrast.ini"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(VANTREL_THEMES_DIR) + "/" + name;
    ASSERT_EQ(LoadTheme(path.c_str()), 1) << GetThemeError();
    for (int32_t part : {ThemeFrame, ThemeTitleBar, ThemeCloseBox, ThemeButton, ThemeFocusRing})
      EXPECT_NE(GetThemeSlice(part, ThemeNormal), nullptr) << part;
    EXPECT_NE(GetThemeFont(ThemeFontCaption), nullptr);
    EXPECT_GT(GetThemeMetric(ThemeFrameWidth), 2);
  }
  ResetTheme();
}

TEST_F(ThemeFileTest, ABufferNamesFilesInItsFolder) {
  const std::string text = Version("[image s]\nfile = small.png\n[part menu]\nimage = s\n");
  const int32_t size = static_cast<int32_t>(text.size());
  for (const std::string& folder : {folder_, folder_ + "/", folder_ + "/fonts/.."}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(LoadThemeFromBuffer(text.data(), size, folder.c_str()), 1) << GetThemeError();
  }
  // No folder is the working folder; a path from the root stands as it is.
  EXPECT_EQ(LoadThemeFromBuffer(text.data(), size, nullptr), 0);
  EXPECT_EQ(LoadThemeFromBuffer(text.data(), size, ""), 0);
  const std::string rooted = Version("[image s]\nfile = " + folder_ + "/small.png\n");
  EXPECT_EQ(LoadThemeFromBuffer(rooted.data(), static_cast<int32_t>(rooted.size()), "/nowhere"), 1);
  EXPECT_EQ(LoadThemeFromBuffer(nullptr, 4, folder_.c_str()), 0);
  EXPECT_STREQ(GetThemeError(), "no theme given");
  EXPECT_EQ(LoadThemeFromBuffer(text.data(), -1, folder_.c_str()), 0);
}

TEST_F(ThemeFileTest, ResetGoesBackToTheBuiltInLook) {
  const int64_t sprites = TestLiveSprites();
  const int64_t allocations = TestLiveAllocations();
  const uint32_t serial = GetThemeSerial();
  ASSERT_EQ(Load(Good), 1) << GetThemeError();
  EXPECT_EQ(Load("nonsense"), 0);
  EXPECT_EQ(GetThemeSerial(), serial + 1) << "a refused load changes no look";
  EXPECT_EQ(ResetTheme(), 1);
  EXPECT_EQ(GetThemeSerial(), serial + 2);
  EXPECT_STREQ(GetThemeError(), "");
  for (int32_t part = 0; part < ThemePartCount; ++part)
    EXPECT_EQ(GetThemeSlice(part, ThemeNormal), nullptr);
  for (int32_t metric = 0; metric < ThemeMetricCount; ++metric)
    EXPECT_EQ(GetThemeMetric(metric), BuiltInThemeMetrics[metric]);
  uint32_t color = 0;
  EXPECT_EQ(GetThemeColor(2, &color), 0);
  EXPECT_EQ(GetThemeFont(ThemeFontCaption), nullptr);
  EXPECT_EQ(GetThemeValue("hud", "color"), nullptr);
  EXPECT_EQ(TestLiveSprites(), sprites);
  EXPECT_EQ(TestLiveAllocations(), allocations);
  EXPECT_EQ(ResetTheme(), 1);
}

TEST_F(ThemeFileTest, AFontSetOverTheThemeWinsUntilGivenBack) {
  ASSERT_EQ(Load(Good), 1) << GetThemeError();
  GfxFont* theirs = GetThemeFont(ThemeFontCaption);
  ASSERT_EQ(SetThemeFont(ThemeFontCaption, SansFile, 20), 1);
  GfxFont* mine = GetThemeFont(ThemeFontCaption);
  EXPECT_NE(mine, nullptr);
  EXPECT_NE(mine, theirs);
  ASSERT_EQ(SetThemeFont(ThemeFontFields, SansFile, 9), 1);
  EXPECT_NE(GetThemeFont(ThemeFontFields), nullptr);

  // Refused calls change nothing.
  const std::string missing = folder_ + "/missing.ttf";
  const std::vector<std::pair<int32_t, int32_t>> bad = {
      {ThemeFontCaption, 0}, {ThemeFontCaption, 513}, {ThemeFontCount, 12}, {-1, 12}};
  for (const auto& [which, size] : bad) EXPECT_EQ(SetThemeFont(which, SansFile, size), 0);
  EXPECT_EQ(SetThemeFont(ThemeFontCaption, missing.c_str(), 12), 0);
  EXPECT_EQ(GetThemeFont(ThemeFontCaption), mine);

  // A new theme keeps the font set over it; null gives the part back.
  ASSERT_EQ(Load(Good), 1);
  EXPECT_EQ(GetThemeFont(ThemeFontCaption), mine);
  EXPECT_EQ(SetThemeFont(ThemeFontCaption, nullptr, 0), 1);
  EXPECT_NE(GetThemeFont(ThemeFontCaption), nullptr);
  EXPECT_NE(GetThemeFont(ThemeFontCaption), mine);
  EXPECT_EQ(ResetTheme(), 1);
  EXPECT_EQ(GetThemeFont(ThemeFontCaption), nullptr);
  EXPECT_NE(GetThemeFont(ThemeFontFields), nullptr);
  // Start-up frees it: the fixture's count sees a leak otherwise.
}

// Start-up is the built-in look again: theme, fonts set over it and error gone.
TEST_F(ThemeFileTest, StartUpForgetsTheTheme) {
  const int64_t sprites = TestLiveSprites();
  const int64_t allocations = TestLiveAllocations();
  ASSERT_EQ(Load(Good), 1) << GetThemeError();
  ASSERT_EQ(SetThemeFont(ThemeFontControls, SansFile, 12), 1);
  EXPECT_EQ(Load("nonsense"), 0);
  ASSERT_EQ(WindowManagerStartup(), 1);
  EXPECT_EQ(GetThemeSlice(ThemeButton, ThemeNormal), nullptr);
  EXPECT_EQ(GetThemeMetric(ThemeTitleBarHeight), 18);
  EXPECT_EQ(GetThemeFont(ThemeFontCaption), nullptr);
  EXPECT_EQ(GetThemeFont(ThemeFontControls), nullptr);
  EXPECT_STREQ(GetThemeError(), "");
  EXPECT_EQ(TestLiveSprites(), sprites);
  EXPECT_EQ(TestLiveAllocations(), allocations);
}

// Every paint handler runs when the theme changes; one that changes the
// theme again from there is refused rather than nesting.
int32_t paints = 0;
int32_t nestedLoads = 0;
int32_t PaintAndLoad(ScreenWindow*, int32_t, int32_t, int32_t) {
  ++paints;
  const char text[] = "version = 1\n";
  nestedLoads += LoadThemeFromBuffer(text, sizeof text - 1, nullptr);
  nestedLoads += ResetTheme();
  nestedLoads += SetThemeFont(ThemeFontCaption, nullptr, 0);
  return 1;
}

TEST_F(ThemeFileTest, AChangeRepaintsEveryWindowAndCannotNest) {
  OpenScreen();
  ScreenWindow* window = OpenScreenWindow(10, 10, 100, 60, FlagTitleBar, "w");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(SetWindowEventHandler(window, PaintAndLoad), 1);
  paints = nestedLoads = 0;
  ASSERT_EQ(Load(Good), 1) << GetThemeError();
  EXPECT_GE(paints, 1);
  EXPECT_NE(GetThemeSlice(ThemeButton, ThemeNormal), nullptr);
  EXPECT_STREQ(GetThemeError(), "")
      << "the refused nested loads leave no error after one that held";
  paints = 0;
  EXPECT_EQ(SetThemeFont(ThemeFontControls, SansFile, 12), 1);
  EXPECT_GE(paints, 1);
  paints = 0;
  EXPECT_EQ(ResetTheme(), 1);
  EXPECT_GE(paints, 1);
  EXPECT_EQ(nestedLoads, 0);
  // Outside the painting a load goes through again.
  EXPECT_EQ(Load(Good), 1);
}

// Memory that runs out at any step refuses the load whole.
TEST_F(ThemeFileTest, MemoryRunningOutRefusesTheLoadWhole) {
  ASSERT_EQ(Load(Version("[part label]\ntext = #000000\n")), 1);
  const ThemeSlice* label = GetThemeSlice(ThemeLabel, ThemeNormal);
  bool loaded = false;
  int64_t n = 1;
  for (; n < 200 && !loaded; ++n) {
    SCOPED_TRACE(n);
    const int64_t allocations = TestLiveAllocations();
    const int64_t sprites = TestLiveSprites();
    TestFailNth(FaultAlloc | FaultRealloc | FaultCreateSprite, n);
    loaded = Load(Good) == 1;
    TestFailNth(0, 0);
    if (loaded) break;
    EXPECT_NE(GetThemeError()[0], '\0');
    EXPECT_EQ(GetThemeSlice(ThemeLabel, ThemeNormal), label);
    EXPECT_EQ(TestLiveAllocations(), allocations);
    EXPECT_EQ(TestLiveSprites(), sprites);
  }
  EXPECT_TRUE(loaded);
  EXPECT_GT(n, 4) << "the load's allocations were not reached";
  EXPECT_STREQ(GetThemeValue("hud", "color"), "#FFCC00");
}

}  // namespace
