// Whole files in and out. A read takes a regular file into one block; a write
// puts the bytes in a new file beside the old one, flushes it and gives it the
// old one's name by a rename, so that a crash leaves one file or the other
// whole. Every step asks the fault injection first; a struck step fails as the
// system would have. Fonts and images are read through streams of plain
// files opened here too.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform_internal.h"

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr int64_t kGrowthBytes = 4096;           // the least a growing read adds
constexpr size_t kWriteChunk = size_t{1} << 30;  // below what one write() takes
constexpr int kPidDigits = 9;                    // more than any pid has

int32_t Failed(const char* text) {
  std::snprintf(plat::state.files.error, plat::kFileErrorChars, "%s", text);
  return 0;
}

int32_t Failed(int error) { return Failed(std::strerror(error)); }

int32_t TooLarge(int64_t limit) {
  std::snprintf(plat::state.files.error, plat::kFileErrorChars, "larger than %lld bytes",
                static_cast<long long>(limit));
  return 0;
}

int32_t Succeeded() {
  plat::state.files.error[0] = '\0';
  return 1;
}

// True when the fault injection strikes this step, which then fails with error.
bool Struck(int error) {
  if (!plat::FaultStrikes(FaultFile)) return false;
  errno = error;
  return true;
}

int OpenStep(const char* path, int flags, mode_t mode = 0) {
  if (Struck(EIO)) return -1;
  int fd;
  do fd = open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The descriptor is closed even when the step is struck.
bool CloseStep(int fd) {
  bool struck = plat::FaultStrikes(FaultFile);
  bool closed = close(fd) == 0;
  if (struck) errno = EIO;
  return closed && !struck;
}

bool FlushStep(int fd) { return !Struck(EIO) && fsync(fd) == 0; }

ssize_t ReadStep(int fd, char* buffer, size_t bytes) {
  if (Struck(EIO)) return -1;
  ssize_t got;
  do got = read(fd, buffer, bytes);
  while (got < 0 && errno == EINTR);
  return got;
}

// Reads fd to its end after the used bytes of block, which has room for room
// bytes and a NUL. A file can be longer than it said (it grew, or lives in
// /proc and says 0): then one byte more is read, and the block grows, up to
// limit. False, with the error recorded, on a failure or past limit.
bool ReadToEnd(int fd, int64_t limit, char*& block, int64_t& room, int64_t& used) {
  for (;;) {
    char extra;
    bool full = used == room;
    ssize_t got = full ? ReadStep(fd, &extra, 1)
                       : ReadStep(fd, block + used, static_cast<size_t>(room - used));
    if (got < 0) return Failed(errno);
    if (got == 0) return true;
    if (full) {
      if (used == limit) return TooLarge(limit);
      int64_t grown = std::min(limit, room + std::max(room, kGrowthBytes));
      auto* bigger = static_cast<char*>(SysRealloc(block, static_cast<size_t>(grown) + 1));
      if (!bigger) return Failed("out of memory");
      block = bigger;
      room = grown;
      block[used] = extra;
    }
    used += got;
  }
}

int32_t ReadOpenFile(int fd, int64_t limit, char** data, int64_t* size) {
  struct stat info;
  if (fstat(fd, &info) != 0) return Failed(errno);
  if (!S_ISREG(info.st_mode)) return Failed("not a regular file");
  if (info.st_size > limit) return TooLarge(limit);
  int64_t room = info.st_size, used = 0;
  auto* block = static_cast<char*>(SysAlloc(static_cast<size_t>(room) + 1));
  if (!block) return Failed("out of memory");
  if (!ReadToEnd(fd, limit, block, room, used)) {
    SysFree(block);
    return 0;
  }
  block[used] = '\0';
  *data = block;
  *size = used;
  return 1;
}

// The names a replacement works with, and its open descriptors (-1 when closed).
struct Replacement {
  char folder[PATH_MAX];  // the old file's folder
  const char* name;       // the old file's name in it
  char temp[PATH_MAX];    // the new file, "<path>.<pid>.tmp"
  int folderFd = -1;
  int fd = -1;
};

// False, with errno set, for a path that names no file in a folder or whose
// new file's name would be too long.
bool NameReplacement(const char* path, Replacement& r) {
  const char* slash = std::strrchr(path, '/');
  r.name = slash ? slash + 1 : path;
  if (r.name[0] == '\0') {
    errno = EISDIR;
    return false;
  }
  int tempLength = std::snprintf(r.temp, sizeof r.temp, "%s.%ld%s", path,
                                 static_cast<long>(getpid()), kTempSuffix);
  size_t suffixLength = static_cast<size_t>(tempLength) - std::strlen(path);
  if (tempLength >= PATH_MAX || std::strlen(r.name) + suffixLength > NAME_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  if (!slash) {
    std::strcpy(r.folder, ".");
  } else {
    size_t folderLength = slash == path ? 1 : static_cast<size_t>(slash - path);  // "/" stays
    std::memcpy(r.folder, path, folderLength);
    r.folder[folderLength] = '\0';
  }
  return true;
}

// The pid in the name of a leftover new file of name, "<name>.<pid>.tmp"; 0
// for any other entry.
pid_t LeftoverPid(const char* entry, const char* name) {
  size_t length = std::strlen(name);
  if (std::strncmp(entry, name, length) != 0 || entry[length] != '.') return 0;
  const char* digits = entry + length + 1;
  pid_t pid = 0;
  int count = 0;
  for (; digits[count] >= '0' && digits[count] <= '9'; count++) {
    if (count == kPidDigits) return 0;
    pid = pid * 10 + (digits[count] - '0');
  }
  return count > 0 && std::strcmp(digits + count, kTempSuffix) == 0 ? pid : 0;
}

// Removes the new files that writers of the same path left when they were
// killed midway, once those processes are gone. Anything else stays; a folder
// that cannot be listed is left as it is.
void RemoveLeftovers(const Replacement& r) {
  DIR* folder = opendir(r.folder);
  if (!folder) return;
  pid_t own = getpid();
  while (dirent* entry = readdir(folder)) {
    pid_t pid = LeftoverPid(entry->d_name, r.name);
    if (pid > 0 && pid != own && kill(pid, 0) != 0 && errno == ESRCH)
      unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

// The new file takes the old one's permission bits. Where that fails it keeps
// the default ones, which is no reason to refuse the write.
void KeepPermissions(const char* path, int fd) {
  struct stat old;
  if (stat(path, &old) == 0 && S_ISREG(old.st_mode)) (void)fchmod(fd, old.st_mode & 0777);
}

bool WriteAll(int fd, const char* bytes, int64_t size) {
  while (size > 0) {
    if (Struck(ENOSPC)) return false;
    ssize_t put = write(fd, bytes, std::min(static_cast<size_t>(size), kWriteChunk));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;  // a device that takes nothing is full
      return false;
    }
    bytes += put;
    size -= put;
  }
  return true;
}

// Creates the new file, holding the bytes flushed to the disk; false, with
// errno set, on a failure.
bool WriteNewFile(Replacement& r, const char* path, const char* bytes, int64_t size) {
  // A file of that name can only be ours: left by a process of our pid that died.
  unlink(r.temp);
  r.fd = OpenStep(r.temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (r.fd < 0) return false;
  KeepPermissions(path, r.fd);
  if (!WriteAll(r.fd, bytes, size) || !FlushStep(r.fd)) return false;
  int fd = r.fd;
  r.fd = -1;
  return CloseStep(fd);
}

bool RenameStep(const char* from, const char* to) { return !Struck(EIO) && rename(from, to) == 0; }

}  // namespace

int32_t SysReadFile(const char* path, int64_t limit, char** data, int64_t* size) {
  if (!path || !data || !size) return Failed(EINVAL);
  *data = nullptr;
  *size = 0;
  if (limit < 0) return Failed(EINVAL);
  // Not blocking: opening a fifo would otherwise wait for a writer before
  // fstat could refuse it. Reads of a regular file are not affected.
  int fd = OpenStep(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Succeeded() : Failed(errno);
  int32_t taken = ReadOpenFile(fd, limit, data, size);
  if (!CloseStep(fd) && taken) {
    Failed(errno);
    SysFree(*data);
    *data = nullptr;
    *size = 0;
    return 0;
  }
  return taken ? Succeeded() : 0;
}

int32_t SysFileStamp(const char* path, int64_t* modified, int64_t* size) {
  if (!path || !modified || !size) return Failed(EINVAL);
  *modified = 0;
  *size = 0;
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  *modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  *size = static_cast<int64_t>(info.st_size);
  return 1;
}

int32_t SysWriteFileAtomic(const char* path, const void* data, int64_t size) {
  if (!path || !path[0] || size < 0 || (!data && size > 0)) return Failed(EINVAL);
  Replacement r;
  if (!NameReplacement(path, r)) return Failed(errno);
  // Opened first, so that a missing folder fails before anything is made.
  r.folderFd = OpenStep(r.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (r.folderFd < 0) return Failed(errno);
  RemoveLeftovers(r);
  if (!WriteNewFile(r, path, static_cast<const char*>(data), size) || !RenameStep(r.temp, path)) {
    Failed(errno);
    if (r.fd >= 0) close(r.fd);
    unlink(r.temp);
    close(r.folderFd);
    return 0;
  }
  // The new file is in place now; only the rename's record may still be lost.
  bool flushed = FlushStep(r.folderFd);
  int error = errno;
  close(r.folderFd);
  return flushed ? Succeeded() : Failed(error);
}

const char* SysFileError() { return plat::state.files.error; }

namespace plat {

// Opened without blocking, so that a named pipe fails at once instead of
// waiting for a writer; a regular file reads the same either way.
SDL_RWops* OpenPlainFile(const char* path) {
  if (!path) return nullptr;
  int fd;
  do fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "rb") : nullptr;
  if (!file) {
    close(fd);
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
  if (!stream) std::fclose(file);
  return stream;
}

}  // namespace plat
