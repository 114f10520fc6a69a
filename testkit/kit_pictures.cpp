// Pictures of the screen and of windows: saved as PNG files and compared
// with golden ones, with the evidence of a mismatch written beside the golden.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/controls_testing.h"
#include "platform/platform_testing.h"
#include "testkit/kit_internal.h"
#include "vantrel/layer.h"

namespace {

// Red is the low byte in this pixel order.
constexpr uint32_t DiffMark = 0x0000FF;  // red, where the pixels differ
constexpr size_t PathBytes = 4096;

// Pixels as 0x00BBGGRR, row by row, in a block from SysAlloc.
struct Picture {
  // Owned by the picture and freed by its destructor, also when TestReadPng filled it in. Copying
  // is deleted because two copies would free the same block.
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;

  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { SysFree(pixels); }

  // Meant for a picture that is still empty, since the old pointer is overwritten without being
  // freed. The sizes are widened before they are multiplied, so the byte count is not worked out
  // in 32 bits.
  bool Allocate(int32_t w, int32_t h) {
    width = w;
    height = h;
    pixels = static_cast<uint32_t*>(
        SysAlloc(sizeof(uint32_t) * static_cast<size_t>(w) * static_cast<size_t>(h)));
    if (pixels == nullptr) kit::Fail("no memory for a picture of %d x %d", w, h);
    return pixels != nullptr;
  }
  int64_t Count() const { return int64_t{width} * height; }
};

// When the read fails the block stays with the picture, and the caller's picture frees it on
// leaving scope.
bool Take(GfxTarget target, int32_t width, int32_t height, Picture& picture) {
  if (!picture.Allocate(width, height)) return false;
  if (TestReadPixels(target, 0, 0, width, height, picture.pixels) != 0) return true;
  kit::Fail("the picture of %d x %d cannot be read", width, height);
  return false;
}

// The frame after which a picture last drew changed controls into the
// windows; -1 before any.
int64_t drawnAfterFrame = -1;

// A control the program changed after the last frame is drawn at the next
// one; a picture taken before shows it already, as GetControlText tells it.
void DrawChangedControls() {
  if (TestDrawChangedControls() != 0) drawnAfterFrame = kit::FramesRun();
}

// The screen takes the windows again when they were drawn into since the
// last frame; nothing else of what that frame left changes.
bool TakeScreen(Picture& picture) {
  DrawChangedControls();
  if (drawnAfterFrame == kit::FramesRun()) RedrawScreenWindows();
  return Take(GfxScreenTarget(), GfxScreenWidth(), GfxScreenHeight(), picture);
}

// The window's picture as far down as the screen shows it: rolled up, its
// frame and title bar, all of it but the client area.
bool TakeWindow(ScreenWindow* window, Picture& picture) {
  DrawChangedControls();
  const GfxSprite sprite = GetWindowSprite(window);  // null once closed
  if (sprite == nullptr) {
    kit::Fail("no open window to take a picture of");
    return false;
  }
  const int32_t outer = GetWindowOuterHeight(window);
  const int32_t shown = IsWindowCollapsed(window) ? outer - GetWindowClientHeight(window) : outer;
  // Its pixels, down to those of the last unit shown.
  const int64_t pixels = int64_t{shown} * GfxSpriteScale(sprite) / 4;
  return Take(GfxSpriteTarget(sprite), GfxSpritePixelWidth(sprite), static_cast<int32_t>(pixels),
              picture);
}

// The file's name after its folders; "" for a path that names a folder.
const char* FileName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

bool NamesFile(const char* path) { return FileName(path)[0] != '\0'; }

// A golden's evidence takes the place of its ".png": there must be more.
bool NamesGolden(const char* golden) {
  return NamesFile(golden) && std::strcmp(FileName(golden), ".png") != 0;
}

bool Save(const Picture& picture, const char* path) {
  if (path == nullptr) {
    kit::Fail("no file to save the picture to: null");
    return false;
  }
  if (!NamesFile(path)) {
    kit::Fail("no file to save the picture to: \"%.64s\" names none", path);
    return false;
  }
  if (TestWritePng(path, picture.pixels, picture.width, picture.height) != 0) return true;
  kit::Fail("%s", TestPictureError());
  return false;
}

// The golden's name with another ending: "dir/name.png" gives
// "dir/name.actual.png".
bool Beside(const char* golden, const char* ending, char* path) {
  size_t stem = std::strlen(golden);
  // Only a lower-case ".png" is cut off. "shot.png" keeps its first 4 characters and becomes
  // "shot.diff.png"; a name without that ending is kept whole, so "shot" becomes "shot.diff.png"
  // as well.
  if (stem >= 4 && std::strcmp(golden + stem - 4, ".png") == 0) stem -= 4;
  // The 1 is for the terminator. This check is what lets the copies below run without a limit, so
  // path must have room for PathBytes.
  if (stem + std::strlen(ending) + 1 > PathBytes) {
    kit::Fail("the golden's path is too long: %.64s...", golden);
    return false;
  }
  std::memcpy(path, golden, stem);
  std::strcpy(path + stem, ending);
  return true;
}

// Read from the environment at each comparison; any value but exactly "1" leaves the goldens
// alone.
bool Updating() {
  const char* update = std::getenv("VANTREL_UPDATE_GOLDENS");
  return update != nullptr && std::strcmp(update, "1") == 0;
}

int32_t Channel(uint32_t color, int shift) { return static_cast<int32_t>(color >> shift & 0xFF); }

// Each channel is judged alone and the limit is included: with a tolerance of 2, 100 and 102 are
// near, 100 and 103 are not. The top byte is not looked at.
bool Near(uint32_t a, uint32_t b, int32_t tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  }
  return true;
}

// A third of each channel: the picture shows through, the marks stand out.
uint32_t Dimmed(uint32_t color) {
  // A full channel of 255 becomes 85, so no dimmed pixel can be taken for the mark, whose red is
  // 255.
  uint32_t dimmed = 0;
  for (int shift = 0; shift < 24; shift += 8)
    dimmed |= static_cast<uint32_t>(Channel(color, shift) / 3) << shift;
  return dimmed;
}

struct Differences {
  int64_t count = 0;
  int64_t first = -1;  // the index of the first pixel that differs
};

// One index walks all the pictures, so golden and diff must have the size of actual;
// CompareWithGolden and Mismatch see to that. With a null diff it only counts.
Differences Compare(const Picture& actual, const Picture& golden, int32_t tolerance,
                    Picture* diff) {
  Differences d;
  for (int64_t i = 0; i < actual.Count(); ++i) {
    const bool same = Near(actual.pixels[i], golden.pixels[i], tolerance);
    if (diff != nullptr) diff->pixels[i] = same ? Dimmed(actual.pixels[i]) : DiffMark;
    if (same) continue;
    // The walk goes row by row from the top, so this is the leftmost differing pixel of the
    // topmost row that has one.
    if (d.first < 0) d.first = i;
    ++d.count;
  }
  return d;
}

// The picture as NAME.actual.png, for a golden it does not match.
bool SaveActual(const Picture& actual, const char* golden, char* path) {
  return Beside(golden, ".actual.png", path) && Save(actual, path);
}

// Needs at least one differing pixel, because d.first is used as an index below and is -1 when
// there is none. The tolerance must be the one that found the mismatch.
int32_t Mismatch(const Picture& actual, const Picture& expected, const char* golden,
                 int32_t tolerance) {
  Picture diff;
  char actualPath[PathBytes];
  char diffPath[PathBytes];
  if (!diff.Allocate(actual.width, actual.height)) return 0;
  const Differences d = Compare(actual, expected, tolerance, &diff);
  // When either file cannot be written, the message about that failure stays in place of the
  // report on the pixels.
  if (!SaveActual(actual, golden, actualPath) || !Beside(golden, ".diff.png", diffPath) ||
      !Save(diff, diffPath))
    return 0;
  // In a picture 320 wide, index 645 is the point (5, 2): 645 = 2 * 320 + 5.
  const int32_t x = static_cast<int32_t>(d.first % actual.width);
  const int32_t y = static_cast<int32_t>(d.first / actual.width);
  const uint32_t got = actual.pixels[d.first];
  const uint32_t want = expected.pixels[d.first];
  return kit::Fail(
      "%s: %lld of %lld pixels differ by more than %d; the first at (%d, %d) is (%d, %d, %d), "
      "the golden's (%d, %d, %d); see %s and %s",
      golden, static_cast<long long>(d.count), static_cast<long long>(actual.Count()), tolerance, x,
      y, Channel(got, 0), Channel(got, 8), Channel(got, 16), Channel(want, 0), Channel(want, 8),
      Channel(want, 16), actualPath, diffPath);
}

int32_t CompareWithGolden(const Picture& actual, const char* golden, int32_t tolerance) {
  // When updating, the picture replaces the golden without being compared, so the call succeeds
  // whenever the file can be written.
  if (Updating()) {
    return Save(actual, golden) ? kit::Succeed() : 0;
  }
  Picture expected;
  char actualPath[PathBytes];
  if (TestReadPng(golden, &expected.pixels, &expected.width, &expected.height) == 0) {
    char why[512];
    // Copied before SaveActual runs, because that writes a PNG itself and may change the text
    // TestPictureError returns.
    std::snprintf(why, sizeof why, "%s", TestPictureError());
    if (!SaveActual(actual, golden, actualPath)) return 0;
    return kit::Fail("%s; the picture is in %s (VANTREL_UPDATE_GOLDENS=1 makes it the golden)", why,
                     actualPath);
  }
  // Must come before Compare, which would read past the end of a smaller golden.
  if (expected.width != actual.width || expected.height != actual.height) {
    if (!SaveActual(actual, golden, actualPath)) return 0;
    return kit::Fail("%s is %d x %d, the picture %d x %d; see %s", golden, expected.width,
                     expected.height, actual.width, actual.height, actualPath);
  }
  // The first pass makes no diff, so a picture that matches costs no third block; only a mismatch
  // is walked again to draw one.
  if (Compare(actual, expected, tolerance, nullptr).count == 0) return kit::Succeed();
  return Mismatch(actual, expected, golden, tolerance);
}

bool CanCompare(const char* golden, int32_t tolerance) {
  if (golden == nullptr) {
    kit::Fail("no golden to compare with: null");
  } else if (!NamesGolden(golden)) {
    kit::Fail("no golden to compare with: \"%.64s\" names no file", golden);
  } else if (tolerance < 0 || tolerance > 255) {
    kit::Fail("a tolerance of %d is none: 0 to 255", tolerance);
  } else {
    return true;
  }
  return false;
}

}  // namespace

int32_t TestKitSaveScreen(const char* path) {
  Picture picture;
  // The order matters: CanAct makes sure there is a screen to read before TakeScreen asks for its
  // target and size.
  if (!kit::CanAct() || !TakeScreen(picture) || !Save(picture, path)) return 0;
  return kit::Succeed();
}

int32_t TestKitSaveWindow(ScreenWindow* window, const char* path) {
  Picture picture;
  if (!kit::CanAct() || !TakeWindow(window, picture) || !Save(picture, path)) return 0;
  return kit::Succeed();
}

int32_t TestKitCompareScreen(const char* golden, int32_t tolerance) {
  Picture picture;
  // The golden and the tolerance are checked first, so a bad argument is refused before a picture
  // is taken.
  if (!kit::CanAct() || !CanCompare(golden, tolerance) || !TakeScreen(picture)) return 0;
  return CompareWithGolden(picture, golden, tolerance);
}

int32_t TestKitCompareWindow(ScreenWindow* window, const char* golden, int32_t tolerance) {
  Picture picture;
  if (!kit::CanAct() || !CanCompare(golden, tolerance) || !TakeWindow(window, picture)) return 0;
  return CompareWithGolden(picture, golden, tolerance);
}
