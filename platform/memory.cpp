// Zero-filled blocks with a 16-byte header that remembers the size, so that
// growth can zero-fill the added bytes. Asking for 0 bytes is "nothing to
// allocate": SysAlloc(0) gives null, SysRealloc(block, 0) gives null and
// leaves the block as it was.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

struct alignas(16) BlockHeader {
  size_t bytes;
};
static_assert(sizeof(BlockHeader) == 16);
static_assert(alignof(std::max_align_t) >= 16, "malloc must give 16-byte alignment");

// Requests above this are refused untried; no caller of this layer needs them.
constexpr size_t kMaxBlockBytes = size_t{1} << 36;

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

bool SizeAcceptable(size_t bytes) { return bytes > 0 && bytes <= kMaxBlockBytes; }

}  // namespace

void* SysAlloc(size_t bytes) {
  if (plat::FaultStrikes(FaultAlloc) || !SizeAcceptable(bytes)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + bytes));
  if (!header) return nullptr;
  header->bytes = bytes;
  plat::state.memory.live++;
  plat::state.memory.total++;
  return header + 1;
}

void* SysRealloc(void* block, size_t bytes) {
  if (!block) return SysAlloc(bytes);
  if (plat::FaultStrikes(FaultRealloc) || !SizeAcceptable(bytes)) return nullptr;
  size_t old = HeaderOf(block)->bytes;
  auto* header =
      static_cast<BlockHeader*>(std::realloc(HeaderOf(block), sizeof(BlockHeader) + bytes));
  if (!header) return nullptr;
  if (bytes > old) std::memset(reinterpret_cast<char*>(header + 1) + old, 0, bytes - old);
  header->bytes = bytes;
  plat::state.memory.total++;
  return header + 1;
}

void SysFree(void* block) {
  if (!block) return;
  std::free(HeaderOf(block));
  plat::state.memory.live--;
}
