// Image files into sprites: known pixels written with SDL2_image come back
// in the API's colors, transparency becomes the key and black stays visible;
// files that are no image give null and leave nothing behind.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

namespace fs = std::filesystem;

// A pixel to write, as 0xAARRGGBB, and the API color read back from it.
struct Pixel {
  uint32_t argb;
  uint32_t read;
};

constexpr Pixel kPixels[] = {
    {0xFFFF0000, 0x0000FF},  // red
    {0xFF00FF00, 0x00FF00},  // green
    {0xFF0000FF, 0xFF0000},  // blue
    {0xFF123456, 0x563412},  // the channels keep their places
    {0xFFFFFFFF, 0xFFFFFF},
    {0xFF000000, 0x010000},  // opaque black: the nearest color that is no key
    {0x00FF00FF, 0x000000},  // fully transparent: the key, whatever its color
    {0x7F00FF00, 0x000000},  // less than half opaque
    {0x80ABCDEF, 0xEFCDAB},  // half opaque or more keeps its color
    {0xFF010000, 0x000001},  // a near-black that is no key stays as it is
};
constexpr int32_t kCount = sizeof kPixels / sizeof kPixels[0];

class ImagesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    folder_ = fs::temp_directory_path() / ("vantrel-images-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    ScreenTest::TearDown();
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  // Writes the table's pixels as one row per pixel repeated across width
  // columns, so that every row has a known color.
  std::string WriteTable(const char* name, int32_t width) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, kCount, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr);
    for (int32_t y = 0; y < kCount; y++) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int32_t x = 0; x < width; x++) row[x] = kPixels[y].argb;
    }
    std::string path = Path(name);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
  }

  static void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  static std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A black PNG of one bit a pixel, made by hand so that a large one takes
  // little memory to write: rows of zeros compress to almost nothing.
  std::string WriteBlack(const char* name, uint32_t width, uint32_t height) const {
    std::vector<uint8_t> rows(size_t{height} * (1 + (width + 7) / 8));
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf length = static_cast<uLongf>(packed.size());
    EXPECT_EQ(compress2(packed.data(), &length, rows.data(), static_cast<uLong>(rows.size()), 9),
              Z_OK);
    packed.resize(length);
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    std::string path = Path(name);
    WriteBytes(path, {file.begin(), file.end()});
    return path;
  }
  static void Put32(std::vector<uint8_t>& to, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<uint8_t>(value >> shift));
  }
  static void Chunk(std::vector<uint8_t>& file, const char* type,
                    const std::vector<uint8_t>& data) {
    Put32(file, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    Put32(file, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  }

  fs::path folder_;
};

}  // namespace

TEST_F(ImagesTest, APngComesBackPixelForPixel) {
  GfxSprite sprite = GfxLoadImage(WriteTable("table.png", 3).c_str());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(GfxSpriteWidth(sprite), 3);
  EXPECT_EQ(GfxSpriteHeight(sprite), kCount);
  EXPECT_EQ(TestLiveSprites(), 1);
  for (int32_t y = 0; y < kCount; y++)
    for (int32_t x = 0; x < 3; x++)
      EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(sprite), x, y), kPixels[y].read)
          << "row " << y << " column " << x;
  GfxFreeSprite(sprite);
  EXPECT_EQ(TestLiveSprites(), 0);
}

// Drawn keyed, transparent pixels leave the screen as it was and opaque
// black covers it.
TEST_F(ImagesTest, KeyedDrawingLeavesOutOnlyTheTransparentPixels) {
  GfxSprite sprite = GfxLoadImage(WriteTable("keyed.png", 1).c_str());
  ASSERT_NE(sprite, nullptr);
  GfxClear(0x40, 0x50, 0x60);
  ASSERT_EQ(GfxDrawSpriteKeyed(sprite, 5, 2), 1);
  for (int32_t y = 0; y < kCount; y++) {
    uint32_t expected = kPixels[y].read ? kPixels[y].read : 0x605040;
    EXPECT_EQ(ScreenPixel(5, 2 + y), expected) << "row " << y;
  }
  GfxFreeSprite(sprite);
}

// A file without alpha, in another format SDL2_image reads.
TEST_F(ImagesTest, ABmpWithoutAlphaIsOpaque) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  const uint8_t bytes[] = {0x11, 0x22, 0x33, 0, 0, 0};  // r g b, then black
  std::memcpy(surface->pixels, bytes, sizeof bytes);
  std::string path = Path("plain.bmp");
  ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  GfxSprite sprite = GfxLoadImage(path.c_str());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(sprite), 0, 0), 0x332211u);
  EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(sprite), 1, 0), 0x010000u);
  GfxFreeSprite(sprite);
}

TEST_F(ImagesTest, FilesThatAreNoImageGiveNull) {
  std::vector<char> png = ReadBytes(WriteTable("whole.png", 40));
  ASSERT_GT(png.size(), 64u);
  std::vector<char> noise(4096);
  uint32_t seed = 12345;
  for (char& byte : noise) byte = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
  std::vector<char> damaged = png;
  for (size_t i = 40; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(~damaged[i]);
  struct Case {
    const char* name;
    std::vector<char> bytes;
    bool write;
  };
  const Case cases[] = {
      {"missing.png", {}, false},
      {"empty.png", {}, true},
      {"noise.png", noise, true},
      {"noise.bin", noise, true},
      {"header-only.png", {png.begin(), png.begin() + 8}, true},
      {"truncated.png", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}, true},
      {"damaged.png", damaged, true},
  };
  for (const Case& c : cases) {
    std::string path = Path(c.name);
    if (c.write) WriteBytes(path, c.bytes);
    EXPECT_EQ(GfxLoadImage(path.c_str()), nullptr) << c.name;
  }
  fs::create_directories(Path("folder.png"));
  EXPECT_EQ(GfxLoadImage(Path("folder.png").c_str()), nullptr);
  // A pipe nobody writes to would hold an open for ever.
  ASSERT_EQ(mkfifo(Path("pipe.png").c_str(), 0600), 0);
  EXPECT_EQ(GfxLoadImage(Path("pipe.png").c_str()), nullptr);
  EXPECT_EQ(GfxLoadImage("/dev/zero"), nullptr);
  EXPECT_EQ(GfxLoadImage(nullptr), nullptr);
  EXPECT_EQ(GfxLoadImage(""), nullptr);
  EXPECT_EQ(TestLiveSprites(), 0);
}

// 16384 x 16385 pixels are more than a sprite may have; the same file at a
// small size loads, so it is the size that is refused.
TEST_F(ImagesTest, AnImageLargerThanASpriteGivesNull) {
  GfxSprite small = GfxLoadImage(WriteBlack("small.png", 5, 3).c_str());
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(GfxSpriteWidth(small), 5);
  EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(small), 4, 2), 0x010000u);
  GfxFreeSprite(small);
  EXPECT_EQ(GfxLoadImage(WriteBlack("large.png", 16384, 16385).c_str()), nullptr);
  EXPECT_EQ(TestLiveSprites(), 0);
}

namespace {

// The largest block SDL is asked for while one is counting, through SDL's
// own allocator: the surface a decoder fills is one.
class LargestAllocation {
 public:
  LargestAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  static size_t Bytes() { return largest_; }

 private:
  static void* Malloc(size_t bytes) {
    largest_ = std::max(largest_, bytes);
    return malloc_(bytes);
  }
  static void* Calloc(size_t count, size_t bytes) {
    largest_ = std::max(largest_, count * bytes);
    return calloc_(count, bytes);
  }
  static void* Realloc(void* block, size_t bytes) {
    largest_ = std::max(largest_, bytes);
    return realloc_(block, bytes);
  }
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline size_t largest_ = 0;
};

std::vector<char> Bytes(std::initializer_list<int> values) {
  std::vector<char> bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

void Append(std::vector<char>& to, const std::vector<char>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// Small files whose headers claim pictures no sprite can hold, each in a
// format whose header tells its size. Decoding them would allocate the whole
// picture first (3.6 GB for the largest PNG); they are refused before, by
// GfxLoadImage and by the test kit's reading alike, and the same formats at
// a small size still load.
TEST_F(ImagesTest, AHeaderClaimingMoreThanASpriteHoldsIsRefusedBeforeDecoding) {
  auto png = [&](const char* name, uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(file, "IHDR", header);
    std::vector<uint8_t> rows(4096), packed(compressBound(4096));
    uLongf length = static_cast<uLongf>(packed.size());
    EXPECT_EQ(compress2(packed.data(), &length, rows.data(), 4096, 9), Z_OK);
    packed.resize(length);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    WriteBytes(Path(name), {file.begin(), file.end()});
    return Path(name);
  };
  auto write = [&](const char* name, const std::vector<char>& bytes) {
    WriteBytes(Path(name), bytes);
    return Path(name);
  };
  // BMP: file header, then an info header of 40 bytes; 1x1 at 24 bits.
  auto bmp = [](int32_t width, int32_t height) {
    std::vector<char> b = Bytes({'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0});
    for (int32_t v : {width, height})
      for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<char>(v >> shift));
    Append(b, Bytes({1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Append(b, Bytes({0, 0, 0, 0}));
    Append(b, Bytes({0x11, 0x22, 0x33, 0}));
    return b;
  };
  // GIF: a screen and one image of 1x1 (or as given), two colors.
  auto gif = [](int screenSide, int imageSide) {
    std::vector<char> g = Bytes({'G', 'I', 'F', '8', '9', 'a'});
    Append(g, Bytes({screenSide & 0xFF, screenSide >> 8, screenSide & 0xFF, screenSide >> 8}));
    Append(g, Bytes({0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
    Append(g, Bytes({0x21, 0xF9, 4, 0, 0, 0, 0, 0}));  // an extension block before the image
    Append(g, Bytes({0x2C, 0, 0, 0, 0, imageSide & 0xFF, imageSide >> 8, imageSide & 0xFF,
                     imageSide >> 8, 0}));
    Append(g, Bytes({2, 2, 0x44, 1, 0, 0x3B}));
    return g;
  };
  // QOI: a header and one opaque pixel of each kind asked for, then the end.
  auto qoi = [](uint32_t width, uint32_t height) {
    std::vector<char> q = Bytes({'q', 'o', 'i', 'f'});
    for (uint32_t v : {width, height})
      for (int shift = 24; shift >= 0; shift -= 8) q.push_back(static_cast<char>(v >> shift));
    Append(q, Bytes({4, 0, 0xFF, 0x33, 0x22, 0x11, 0xFF, 0, 0, 0, 0, 0, 0, 0, 1}));
    return q;
  };
  // JPEG: a frame header of the given size after the start and a comment.
  auto jpeg = [](int width, int height) {
    std::vector<char> j = Bytes({0xFF, 0xD8, 0xFF, 0xFE, 0, 4, 'h', 'i', 0xFF, 0xFF});
    Append(j, Bytes({0xC0, 0, 11, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1,
                     0x11, 0}));
    Append(j, Bytes({0xFF, 0xD9}));
    return j;
  };
  const struct {
    const char* name;
    std::string path;
  } refused[] = {
      {"PNG of 30000 x 30000", png("huge.png", 30000, 30000)},
      {"PNG of 16384 x 16385", png("tall.png", 16384, 16385)},
      {"PNG of 2^31 x 1", png("wide.png", 0x80000000u, 1)},
      {"PNG of 0 x 5", png("empty.png", 0, 5)},
      {"BMP of 30000 x 30000", write("huge.bmp", bmp(30000, 30000))},
      {"BMP top down", write("down.bmp", bmp(30000, -30000))},
      {"BMP of INT32_MIN rows", write("min.bmp", bmp(1, INT32_MIN))},
      {"GIF screen", write("screen.gif", gif(65535, 1))},
      {"GIF image", write("image.gif", gif(1, 65535))},
      {"JPEG", write("huge.jpg", jpeg(65500, 65500))},
      {"QOI", write("huge.qoi", qoi(30000, 30000))},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const LargestAllocation counting;
    EXPECT_EQ(GfxLoadImage(c.path.c_str()), nullptr);
    uint32_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    EXPECT_EQ(TestReadPng(c.path.c_str(), &pixels, &width, &height), 0);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_LT(LargestAllocation::Bytes(), size_t{1} << 20);
  }
  const struct {
    const char* name;
    std::string path;
    uint32_t color;
  } loaded[] = {
      {"BMP", write("small.bmp", bmp(1, 1)), 0x112233},
      {"BMP top down", write("small-down.bmp", bmp(1, -1)), 0x112233},
      {"GIF", write("small.gif", gif(1, 1)), 0xFFFFFF},
      {"QOI", write("small.qoi", qoi(1, 1)), 0x112233},
  };
  for (const auto& c : loaded) {
    SCOPED_TRACE(c.name);
    GfxSprite sprite = GfxLoadImage(c.path.c_str());
    ASSERT_NE(sprite, nullptr) << IMG_GetError();
    EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(sprite), 0, 0), c.color);
    GfxFreeSprite(sprite);
  }
  EXPECT_EQ(TestLiveSprites(), 0);
}

// A real file cut anywhere fails without the decoder's allocation of the
// picture: a PNG is followed to its last chunk first. A JPEG written by
// SDL2_image, whose segments the size is found among, loads whole.
TEST_F(ImagesTest, ACutFileFailsBeforeItsPictureIsAllocated) {
  const std::vector<char> whole = ReadBytes(WriteTable("whole.png", 600));
  const size_t picture = size_t{600} * kCount * 4;
  for (size_t keep : {whole.size() - 1, whole.size() - 12, whole.size() / 2, size_t{60}}) {
    SCOPED_TRACE(keep);
    const std::string path = Path("cut.png");
    WriteBytes(path, {whole.begin(), whole.begin() + static_cast<long>(keep)});
    const LargestAllocation counting;
    EXPECT_EQ(GfxLoadImage(path.c_str()), nullptr);
    EXPECT_LT(LargestAllocation::Bytes(), picture);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0xFF2040C0);
  const std::string jpeg = Path("photo.jpg");
  ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  GfxSprite sprite = GfxLoadImage(jpeg.c_str());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(GfxSpriteWidth(sprite), 40);
  EXPECT_EQ(GfxSpriteHeight(sprite), 30);
  GfxFreeSprite(sprite);
}

// A sprite that cannot be made fails the load and leaks nothing.
TEST_F(ImagesTest, AFailedSpriteFailsTheLoad) {
  std::string path = WriteTable("fault.png", 2);
  int64_t sdlBefore = TestSdlAllocations();
  TestFailAlways(FaultCreateSprite, 1);
  EXPECT_EQ(GfxLoadImage(path.c_str()), nullptr);
  TestFailAlways(FaultCreateSprite, 0);
  EXPECT_EQ(TestLiveSprites(), 0);
  EXPECT_EQ(TestSdlAllocations(), sdlBefore);
}
