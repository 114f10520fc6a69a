// The player's folder: made where the desktop keeps such folders, and
// refused rather than cut when the buffer is too small.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform_fixture.h"

namespace {

TEST(UserFolderTest, IsMadeUnderTheDesktopsDataFolder) {
  char home[] = "/tmp/vantrel-data-XXXXXX";
  ASSERT_NE(mkdtemp(home), nullptr);
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old
  // serves only to tell an unset variable from an empty one.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", home, 1);

  char folder[512];
  // The result ends in a slash, and the returned length counts that slash but not the closing NUL.
  const std::string expected = std::string(home) + "/Vantrel/Test Game/";
  EXPECT_EQ(SysUserFolder("Vantrel", "Test Game", folder, sizeof folder),
            static_cast<int32_t>(expected.size()));
  EXPECT_EQ(folder, expected);
  struct stat made {};
  EXPECT_EQ(stat(folder, &made), 0);
  EXPECT_TRUE(S_ISDIR(made.st_mode));

  // Starts with text in it, so the check below proves that the refusal empties the buffer.
  char small[8] = "unset";
  EXPECT_EQ(SysUserFolder("Vantrel", "Test Game", small, sizeof small), 0);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(SysUserFolder(nullptr, "Test Game", folder, sizeof folder), 0);
  EXPECT_EQ(SysUserFolder("Vantrel", nullptr, folder, sizeof folder), 0);
  EXPECT_EQ(SysUserFolder("Vantrel", "Test Game", nullptr, 10), 0);
  EXPECT_EQ(SysUserFolder("Vantrel", "Test Game", folder, 0), 0);

  if (old != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  // rmdir removes only empty folders, so the innermost goes first.
  rmdir(expected.c_str());
  rmdir((std::string(home) + "/Vantrel").c_str());
  rmdir(home);
}

}  // namespace
