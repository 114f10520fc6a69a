// Loading a theme: its text read, its images and fonts opened relative to
// its folder and checked against what the text cuts from them, and the whole
// applied at once, or nothing when any of it is wrong.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "vantrel/theme_parse.h"

namespace {

ThemeError themeError;

int32_t Fail(int32_t line, const char* format, ...) __attribute__((format(printf, 2, 3)));

int32_t Fail(int32_t line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  SetTextError(themeError, line, format, args);
  va_end(args);
  return 0;
}

int32_t FailBusy() { return Fail(0, "the theme cannot change while it is being applied"); }

// The file's path: as named when absolute or no folder is given, else
// inside the folder. False when it would pass the longest path.
bool JoinPath(const char* folder, const char* file, char (&path)[MaxThemePathBytes + 1]) {
  const bool inside = file[0] != '/' && folder != nullptr && folder[0] != '\0';
  const size_t folderBytes = inside ? std::strlen(folder) : 0;
  const bool slash = inside && folder[folderBytes - 1] != '/';
  const int written = std::snprintf(path, sizeof path, "%.*s%s%s", static_cast<int>(folderBytes),
                                    inside ? folder : "", slash ? "/" : "", file);
  return written >= 0 && written <= MaxThemePathBytes;
}

int32_t FindImage(const ThemeParse& parse, const char* name) {
  for (int32_t i = 0; i < parse.imageCount; ++i) {
    if (std::strcmp(parse.images[i].name, name) == 0) return i;
  }
  return -1;
}

bool LoadImages(ThemeParse& parse, const char* folder) {
  ThemeRecord& record = parse.record;
  char path[MaxThemePathBytes + 1];
  for (int32_t i = 0; i < parse.imageCount; ++i) {
    const ThemeImageName& image = parse.images[i];
    if (!JoinPath(folder, image.file, path))
      return Fail(image.fileLine, "the path of \"%.64s\" is too long", image.file) != 0;
    record.images[i] = GfxLoadImage(path);
    if (record.images[i] == nullptr)
      return Fail(image.fileLine, "the image \"%.96s\" cannot be read", image.file) != 0;
    record.imageCount = i + 1;
  }
  return true;
}

bool LoadFonts(ThemeParse& parse, const char* folder) {
  char path[MaxThemePathBytes + 1];
  for (int32_t i = 0; i < ThemeFontCount; ++i) {
    const ThemeFontName& font = parse.fonts[i];
    if (font.given == 0) continue;
    if (font.named != 0) {
      parse.record.fonts[i] = GfxLoadFontNamed(font.file, font.size);
    } else if (JoinPath(folder, font.file, path)) {
      parse.record.fonts[i] = GfxLoadFont(path, font.size);
    } else {
      return Fail(font.fileLine, "the path of \"%.64s\" is too long", font.file) != 0;
    }
    if (parse.record.fonts[i] == nullptr)
      return Fail(font.fileLine, "the font \"%.96s\" cannot be opened", font.file) != 0;
  }
  return true;
}

// Gives a slice its image, the whole image when no rectangle is named, and
// checks that the rectangle lies inside it and the borders fit the rectangle.
bool ResolveSlice(ThemeParse& parse, ThemeSlice& slice, const ThemeSliceRef& ref) {
  if (ref.image[0] == '\0') return true;
  const int32_t index = FindImage(parse, ref.image);
  if (index < 0) return Fail(ref.imageLine, "no [image %s] section", ref.image) != 0;
  slice.image = parse.record.images[index];
  const int32_t width = GfxSpriteWidth(slice.image);
  const int32_t height = GfxSpriteHeight(slice.image);
  if (ref.rectLine == 0) slice.width = width, slice.height = height;
  if (int64_t{slice.x} + slice.width > width || int64_t{slice.y} + slice.height > height)
    return Fail(ref.rectLine, "the rectangle lies outside image \"%s\" (%d x %d)", ref.image, width,
                height) != 0;
  if (int64_t{slice.left} + slice.right > slice.width ||
      int64_t{slice.top} + slice.bottom > slice.height)
    return Fail(ref.bordersLine != 0 ? ref.bordersLine : ref.rectLine,
                "the borders are wider than the rectangle (%d x %d)", slice.width,
                slice.height) != 0;
  return true;
}

bool ResolveSlices(ThemeParse& parse) {
  for (int32_t part = 0; part < ThemePartCount; ++part) {
    for (int32_t state = 0; state < ThemeStateCount; ++state) {
      ThemeEntry& entry = parse.record.parts[part][state];
      if (entry.given != 0 && !ResolveSlice(parse, entry.slice, parse.refs[part][state]))
        return false;
    }
  }
  return true;
}

// Swaps the new record in and shows it; the old one is freed once nothing
// paints with it any more.
// The record becomes the theme in use, whole: when the windows' pictures
// cannot be made at its sizes, the theme before comes back and is shown
// again, and the record is left to its owner.
bool Apply(ThemeRecord& record) {
  ThemeRecord old = Theme;
  Theme = record;
  LookChanging = true;
  const bool applied = ApplyTheme() != 0;
  if (!applied) {
    Theme = old;
    ApplyTheme();
  }
  LookChanging = false;
  if (!applied) return false;
  record = {};
  FreeThemeRecord(&old);
  return true;
}

constexpr const char* NoPictures = "the windows' pictures cannot be made at the theme's sizes";

int32_t LoadText(const char* text, int64_t size, const char* folder) {
  auto* parse = static_cast<ThemeParse*>(SysAlloc(sizeof(ThemeParse)));
  if (parse == nullptr) return Fail(0, "out of memory");
  const bool loaded = ParseTheme(text, size, *parse, themeError) && LoadImages(*parse, folder) &&
                      ResolveSlices(*parse) && LoadFonts(*parse, folder);
  bool applied = false;
  if (loaded) {
    applied = Apply(parse->record);
    // A load a paint handler tried meanwhile was refused; this one held.
    themeError = {};
    if (!applied) Fail(0, "%s", NoPictures);
  }
  FreeThemeRecord(&parse->record);
  SysFree(parse);
  return applied ? 1 : 0;
}

// The folder of a file's path with its last '/', "" when it has none.
bool FolderOf(const char* path, char (&folder)[MaxThemePathBytes + 1]) {
  const char* slash = std::strrchr(path, '/');
  const size_t bytes = slash != nullptr ? static_cast<size_t>(slash - path) + 1 : 0;
  if (bytes > MaxThemePathBytes) return false;
  std::memcpy(folder, path, bytes);
  folder[bytes] = '\0';
  return true;
}

}  // namespace

int32_t LoadTheme(const char* path) {
  if (path == nullptr || *path == '\0') return Fail(0, "no file named");
  if (LookChanging) return FailBusy();
  char folder[MaxThemePathBytes + 1];
  if (!FolderOf(path, folder)) return Fail(0, "the path is too long");
  char* text = nullptr;
  int64_t size = 0;
  if (SysReadFile(path, MaxThemeBytes, &text, &size) == 0)
    return Fail(0, "cannot read \"%.96s\": %s", path, SysFileError());
  if (text == nullptr) return Fail(0, "cannot read \"%.96s\": there is no such file", path);
  const int32_t loaded = LoadText(text, size, folder);
  SysFree(text);
  return loaded;
}

int32_t LoadThemeFromBuffer(const char* text, int32_t size, const char* folder) {
  if (text == nullptr || size < 0) return Fail(0, "no theme given");
  if (LookChanging) return FailBusy();
  return LoadText(text, size, folder);
}

int32_t ResetTheme(void) {
  if (LookChanging) return 0;
  ThemeRecord empty{};
  const bool applied = Apply(empty);
  themeError = {};
  return applied ? 1 : Fail(0, "%s", NoPictures);
}

const char* GetThemeError(void) { return themeError.text; }
int32_t GetThemeErrorLine(void) { return themeError.line; }

const char* GetThemeValue(const char* section, const char* key) {
  if (section == nullptr || key == nullptr) return nullptr;
  const char* at = Theme.kept;
  const char* end = Theme.kept + Theme.keptBytes;
  while (at != nullptr && at < end) {
    const char* keyAt = at + std::strlen(at) + 1;
    const char* value = keyAt + std::strlen(keyAt) + 1;
    if (std::strcmp(at, section) == 0 && std::strcmp(keyAt, key) == 0) return value;
    at = value + std::strlen(value) + 1;
  }
  return nullptr;
}

int32_t SetThemeFont(int32_t which, const char* path, int32_t pixelSize) {
  if (which < 0 || which >= ThemeFontCount || LookChanging) return 0;
  GfxFont* font = nullptr;
  if (path != nullptr) {
    font = GfxLoadFont(path, pixelSize);
    if (font == nullptr) return 0;
  }
  GfxFont* old = CalledThemeFonts[which];
  CalledThemeFonts[which] = font;
  LookChanging = true;
  ApplyTheme();
  LookChanging = false;
  GfxFreeFont(old);
  return 1;
}

void EndTheme() {
  FreeThemeRecord(&Theme);
  for (GfxFont*& font : CalledThemeFonts) {
    if (font != nullptr) GfxFreeFont(font);
    font = nullptr;
  }
  themeError = {};
}
