// Reading files whole and replacing them atomically: bytes come back as they
// were written, anything that is no regular file or too large is refused,
// and a write that fails at any step, on a full disk or in a folder it may
// not write leaves the old file as it was and no new file behind.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFileFaults = FaultFile | FaultAlloc | FaultRealloc;
constexpr int64_t kNoLimit = int64_t{1} << 30;
constexpr int32_t kMostSteps = 64;  // more than any read or write takes
constexpr uid_t kNobody = 65534;

// Bytes of every value, NULs among them.
std::string Pattern(size_t bytes) {
  std::string text(bytes, '\0');
  for (size_t i = 0; i < bytes; i++) text[i] = static_cast<char>(i * 7 + (i >> 8));
  return text;
}

std::string Slurp(const std::string& path) {
  std::error_code unreadable;
  if (!fs::is_regular_file(path, unreadable)) return "(no file)";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int32_t Write(const std::string& path, const std::string& bytes) {
  return SysWriteFileAtomic(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
}

// The names in folder that end in ".tmp": new files a write left behind. None
// in a folder that is not there.
std::vector<std::string> TempsIn(const std::string& folder) {
  std::vector<std::string> temps;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) {
    std::string name = entry.path().filename().string();
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) temps.push_back(name);
  }
  return temps;
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) count++;
  return count;
}

// A pid no process has: the highest free one below the largest pid_max.
pid_t DeadPid() {
  for (pid_t pid = (1 << 22) - 1; pid > 1; pid--)
    if (kill(pid, 0) != 0 && errno == ESRCH) return pid;
  return 0;
}

// What a forked child found, as its exit status.
enum ChildResult {
  kPassed,
  kCannotDrop,
  kWrote,
  kWrongError,
  kOldChanged,
  kTempLeft,
  kNoNamespace,
  kNoMount,
  kCannotFill,
  kChildDied,
};
constexpr const char* kChildResults[] = {
    "passed",
    "could not become nobody",
    "the write succeeded",
    "SysFileError said something else",
    "the old file changed",
    "a new file was left behind",
    "unshare(CLONE_NEWNS) was refused",
    "mounting the tmpfs was refused",
    "the tmpfs could not be filled",
    "the child did not exit",
};

// Runs body in a forked child that exits at once with its result, so that
// what it changes (its user, its mounts) stays there.
ChildResult RunChild(const std::function<ChildResult()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return kChildDied;
  int code = WEXITSTATUS(status);
  return code < kChildDied ? static_cast<ChildResult>(code) : kChildDied;
}

// A write that must fail with error, leaving the old file and no new one.
ChildResult RefusedWrite(const std::string& path, const std::string& bytes, int error) {
  std::string old = Slurp(path);
  if (Write(path, bytes) != 0) return kWrote;
  if (std::strcmp(SysFileError(), std::strerror(error)) != 0) return kWrongError;
  if (Slurp(path) != old) return kOldChanged;
  return TempsIn(fs::path(path).parent_path().string()).empty() ? kPassed : kTempLeft;
}

// A scratch folder of its own for each test; every failure switched off,
// every block freed and every descriptor closed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vantrel-files-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    live_ = TestLiveAllocations();
    descriptors_ = OpenDescriptors();
  }
  void TearDown() override {
    TestFailNth(0, 0);
    TestFailAlways(kFileFaults, 0);
    EXPECT_EQ(TestLiveAllocations(), live_) << "a block was not freed";
    EXPECT_EQ(OpenDescriptors(), descriptors_) << "a descriptor was left open";
    fs::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // Reads path whole, which must succeed, as a string.
  std::string Read(const std::string& path, int64_t limit = kNoLimit) {
    char* data = nullptr;
    int64_t size = -1;
    EXPECT_EQ(SysReadFile(path.c_str(), limit, &data, &size), 1) << path << ": " << SysFileError();
    if (!data) return "(none)";
    EXPECT_EQ(data[size], '\0');
    std::string text(data, static_cast<size_t>(size));
    SysFree(data);
    return text;
  }

  // A read that must fail: 0, no block, and a reason.
  void ExpectRefused(const std::string& path, int64_t limit, const char* reason) {
    char sentinel = 0;
    char* data = &sentinel;
    int64_t size = -1;
    EXPECT_EQ(SysReadFile(path.c_str(), limit, &data, &size), 0) << path;
    EXPECT_EQ(data, nullptr) << path;
    EXPECT_EQ(size, 0) << path;
    EXPECT_NE(std::strstr(SysFileError(), reason), nullptr) << path << ": " << SysFileError();
  }

  std::string folder_;
  int64_t live_ = 0;
  int descriptors_ = 0;
};

}  // namespace

TEST_F(FilesTest, WrittenBytesReadBackWhole) {
  const std::string kContents[] = {"", "a", std::string("\0ab\0\0c\0", 7), Pattern(200000)};
  std::string path = Path("file");
  for (const std::string& bytes : kContents) {
    // No data at all is fine for an empty file.
    const char* data = bytes.empty() ? nullptr : bytes.data();
    ASSERT_EQ(SysWriteFileAtomic(path.c_str(), data, static_cast<int64_t>(bytes.size())), 1)
        << SysFileError();
    EXPECT_STREQ(SysFileError(), "");
    EXPECT_EQ(Slurp(path), bytes);
    // A limit of exactly the file's size takes it.
    EXPECT_EQ(Read(path, static_cast<int64_t>(bytes.size())), bytes) << bytes.size();
    if (!bytes.empty()) ExpectRefused(path, static_cast<int64_t>(bytes.size()) - 1, "larger than");
  }
  EXPECT_TRUE(TempsIn(folder_).empty());
}

TEST_F(FilesTest, AnEmptyFileIsABlockAndNoFileIsNone) {
  Put(Path("empty"), "");
  char* data = nullptr;
  int64_t size = -1;
  ASSERT_EQ(SysReadFile(Path("empty").c_str(), 0, &data, &size), 1);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(data[0], '\0');
  SysFree(data);

  Put(Path("plain"), "x");
  for (const char* missing : {"absent", "absent/inside", "plain/inside"}) {
    EXPECT_EQ(SysReadFile(nullptr, 0, &data, &size), 0);  // leaves an error to be cleared
    char sentinel = 0;
    data = &sentinel;
    size = -1;
    EXPECT_EQ(SysReadFile(Path(missing).c_str(), kNoLimit, &data, &size), 1) << missing;
    EXPECT_EQ(data, nullptr) << missing;
    EXPECT_EQ(size, 0) << missing;
    EXPECT_STREQ(SysFileError(), "") << missing;
  }
}

TEST_F(FilesTest, ReadRefusesWhatIsNoRegularFileOrTooLarge) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);  // no writer: opening it must not wait
  Put(Path("eleven"), "eleven char");
  struct Case {
    std::string path;
    int64_t limit;
    const char* reason;
  };
  const Case kCases[] = {
      {folder_, kNoLimit, "not a regular file"},
      {"/dev/zero", kNoLimit, "not a regular file"},
      {Path("fifo"), kNoLimit, "not a regular file"},
      {Path("eleven"), 10, "larger than 10 bytes"},
      {Path("eleven"), 0, "larger than 0 bytes"},
      // Says it holds 0 bytes and holds more: the limit still counts.
      {"/proc/self/status", 16, "larger than 16 bytes"},
  };
  for (const Case& c : kCases) ExpectRefused(c.path, c.limit, c.reason);
}

TEST_F(FilesTest, AFileLongerThanItSaysIsReadWhole) {
  std::string status = Read("/proc/self/status");
  EXPECT_GT(status.size(), 16u);
  EXPECT_EQ(status.rfind("Name:", 0), 0u) << status;
  EXPECT_EQ(status.find('\0'), std::string::npos);
}

TEST_F(FilesTest, BadArgumentsFail) {
  char* data = nullptr;
  int64_t size = 0;
  std::string path = Path("file");
  EXPECT_EQ(SysReadFile(nullptr, kNoLimit, &data, &size), 0);
  EXPECT_EQ(SysReadFile(path.c_str(), kNoLimit, nullptr, &size), 0);
  EXPECT_EQ(SysReadFile(path.c_str(), kNoLimit, &data, nullptr), 0);
  EXPECT_EQ(SysReadFile(path.c_str(), -1, &data, &size), 0);
  EXPECT_EQ(data, nullptr);
  struct Case {
    const char* path;
    const char* data;
    int64_t size;
  };
  const Case kCases[] = {
      {nullptr, "abc", 3}, {"", "abc", 3}, {path.c_str(), "abc", -1}, {path.c_str(), nullptr, 3}};
  for (const Case& c : kCases) {
    Write(Path("ok"), "ok");  // clears the error
    EXPECT_EQ(SysWriteFileAtomic(c.path, c.data, c.size), 0) << c.size;
    EXPECT_STRNE(SysFileError(), "") << c.size;
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_NE(SysFileError(), nullptr);
}

TEST_F(FilesTest, ReadFailsCleanlyAtEveryStep) {
  Put(Path("file"), Pattern(10000));
  struct Case {
    const char* name;
    uint32_t faults;
    std::string path;
    const char* reason;
  };
  const char* io = std::strerror(EIO);
  const Case kCases[] = {
      {"file steps", FaultFile, Path("file"), io},
      {"file steps, growing", FaultFile, "/proc/self/status", io},
      {"allocation", FaultAlloc | FaultRealloc, Path("file"), "out of memory"},
      {"allocation, growing", FaultAlloc | FaultRealloc, "/proc/self/status", "out of memory"},
  };
  for (const Case& c : kCases) {
    // Every step a clean read counts is to fail once, then the read succeeds.
    TestResetCounters();
    Read(c.path);
    int64_t steps = TestCallCount(c.faults);
    ASSERT_GT(steps, 0) << c.name;
    int64_t n = 1;
    for (; n <= kMostSteps; n++) {
      TestFailNth(c.faults, n);
      char* data = nullptr;
      int64_t size = -1;
      if (SysReadFile(c.path.c_str(), kNoLimit, &data, &size) == 1) {
        EXPECT_NE(data, nullptr) << c.name;
        SysFree(data);
        break;
      }
      EXPECT_EQ(data, nullptr) << c.name << " " << n;
      EXPECT_EQ(size, 0) << c.name << " " << n;
      EXPECT_STREQ(SysFileError(), c.reason) << c.name << " " << n;
    }
    TestFailNth(0, 0);
    EXPECT_EQ(n, steps + 1) << c.name;
  }
}

TEST_F(FilesTest, AWriteKeepsTheOldPermissions) {
  for (mode_t mode : {0600, 0640, 0751}) {
    std::string path = Path("file" + std::to_string(mode));
    Put(path, "old");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_EQ(Write(path, "new bytes"), 1) << SysFileError();
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode);
    EXPECT_EQ(Slurp(path), "new bytes");
  }
  // A new file gets what the umask leaves of 0666.
  mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(Write(Path("new"), "x"), 1);
  struct stat info;
  ASSERT_EQ(stat(Path("new").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FilesTest, AWriteFailingAtAnyStepLeavesTheOldFile) {
  const std::string kOld = "old contents\n", kNew = Pattern(200000);
  std::string path = Path("file");
  Put(path, kOld);
  TestResetCounters();
  ASSERT_EQ(Write(path, kNew), 1);
  int64_t steps = TestCallCount(FaultFile);
  bool full = false;
  for (int64_t n = 1; n <= steps; n++) {
    Put(path, kOld);
    TestFailNth(FaultFile, n);
    EXPECT_EQ(Write(path, kNew), 0) << n;
    EXPECT_STRNE(SysFileError(), "") << n;
    full = full || std::strcmp(SysFileError(), std::strerror(ENOSPC)) == 0;
    // Only the folder's flush comes after the rename: the new file is then in place, whole.
    EXPECT_EQ(Slurp(path), n == steps ? kNew : kOld) << n;
    EXPECT_TRUE(TempsIn(folder_).empty()) << n;
  }
  EXPECT_TRUE(full) << "no struck write said the disk was full";
  Put(path, kOld);
  TestFailNth(FaultFile, steps + 1);
  EXPECT_EQ(Write(path, kNew), 1);
  EXPECT_EQ(Slurp(path), kNew);
}

TEST_F(FilesTest, AWriteRefusesPlacesItCannotWrite) {
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
  std::string deep = folder_;
  while (deep.size() <= PATH_MAX) deep += "/d";
  // A name that fits, but not with the new file's suffix.
  std::string nearlyTooLong = Path(std::string(250, 'n'));
  Put(nearlyTooLong, "old");
  struct Case {
    std::string path;
    int error;
  };
  const Case kCases[] = {
      {Path("absent/file"), ENOENT}, {Path(std::string(300, 'a')), ENAMETOOLONG},
      {nearlyTooLong, ENAMETOOLONG}, {deep + "/file", ENAMETOOLONG},
      {Path("sub"), EISDIR},         {Path("sub/"), EISDIR},
  };
  for (const Case& c : kCases) EXPECT_EQ(RefusedWrite(c.path, "new", c.error), kPassed) << c.path;
  EXPECT_FALSE(fs::exists(Path("absent")));
  EXPECT_TRUE(fs::is_directory(Path("sub")));
  EXPECT_TRUE(TempsIn(Path("sub")).empty());
}

TEST_F(FilesTest, LeftoversOfDeadWritersAreRemoved) {
  pid_t dead = DeadPid();
  ASSERT_GT(dead, 1);
  std::string d = std::to_string(dead);
  struct Case {
    std::string name;
    bool kept;
  };
  const Case kCases[] = {
      {"f." + d + ".tmp", false},
      {"f." + std::to_string(getpid()) + ".tmp", false},  // ours, from a process of our pid
      {"f.1.tmp", true},                                  // a writer that still runs
      {"g." + d + ".tmp", true},
      {"ff." + d + ".tmp", true},
      {"f." + d + ".tmp.old", true},
      {"f." + d + ".tmpx", true},
      {"f." + d, true},
      {"f.x" + d + ".tmp", true},
      {"f..tmp", true},
  };
  for (const Case& c : kCases) Put(Path(c.name), "left");
  ASSERT_EQ(Write(Path("f"), "new"), 1) << SysFileError();
  EXPECT_EQ(Slurp(Path("f")), "new");
  for (const Case& c : kCases) EXPECT_EQ(fs::exists(Path(c.name)), c.kept) << c.name;
}

TEST_F(FilesTest, AReadOnlyFolderRefusesTheWrite) {
  std::string folder = Path("readonly"), path = folder + "/file";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  Put(path, "old");
  auto refused = [&] { return RefusedWrite(path, "new", EACCES); };
  if (geteuid() == 0) {
    // Root writes anywhere: the write is tried as nobody, in a child.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ChildResult result = RunChild([&] {
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
        return kCannotDrop;
      return refused();
    });
    EXPECT_EQ(result, kPassed) << kChildResults[result];
  } else {
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ChildResult result = refused();
    EXPECT_EQ(result, kPassed) << kChildResults[result];
    chmod(folder.c_str(), 0755);
  }
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_TRUE(TempsIn(folder).empty());
}

TEST_F(FilesTest, AFullDiskRefusesTheWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::string disk = Path("disk"), path = disk + "/file";
  ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
  // The mount lives in the child's own namespace and goes with it.
  ChildResult result = RunChild([&] {
    if (unshare(CLONE_NEWNS) != 0) return kNoNamespace;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
      return kNoMount;
    Put(disk + "/filler", Pattern(52 * 1024));
    Put(path, "old");
    if (fs::file_size(disk + "/filler") != 52 * 1024 || Slurp(path) != "old") return kCannotFill;
    return RefusedWrite(path, Pattern(200 * 1024), ENOSPC);
  });
  if (result == kNoNamespace || result == kNoMount) GTEST_SKIP() << kChildResults[result];
  EXPECT_EQ(result, kPassed) << kChildResults[result];
}

TEST_F(FilesTest, ANameWithoutAFolderIsWrittenInTheWorkingFolder) {
  fs::path was = fs::current_path();
  fs::current_path(folder_);
  Put("rel.1.tmp", "left");  // a writer that still runs, here as anywhere
  EXPECT_EQ(Write("rel", "bytes"), 1) << SysFileError();
  EXPECT_EQ(Read("rel"), "bytes");
  fs::current_path(was);
  EXPECT_EQ(Slurp(Path("rel")), "bytes");
  EXPECT_EQ(TempsIn(folder_), std::vector<std::string>{"rel.1.tmp"});
}
