// Undo and redo of a multi-line field: each step keeps only what its edit
// removed and inserted, so a long text costs its edits, not copies of
// itself. The oldest steps go past MostSteps or MostBytes.
#include <cstring>

#include "controls/text_area.h"
#include "vantrel/platform.h"

namespace {

constexpr int32_t MostSteps = 100;
constexpr int64_t MostBytes = int64_t{32} << 20;

char* CopyBytes(const char* bytes, int32_t n) {
  auto* copy = static_cast<char*>(SysAlloc(static_cast<size_t>(n) + 1));
  if (copy != nullptr && n > 0) std::memcpy(copy, bytes, static_cast<size_t>(n));
  return copy;
}

void FreeStep(AreaHistory& history, AreaStep& step) {
  history.bytes -= int64_t{step.removedBytes} + step.insertedBytes;
  SysFree(step.removed);
  SysFree(step.inserted);
  step = {};
}

void DropFrom(AreaHistory& history, int32_t from) {
  for (int32_t i = from; i < history.count; ++i) FreeStep(history, history.steps[i]);
  history.count = from;
  if (history.done > from) history.done = from;
}

void DropOldest(AreaHistory& history) {
  FreeStep(history, history.steps[0]);
  std::memmove(history.steps, history.steps + 1,
               sizeof(AreaStep) * static_cast<size_t>(history.count - 1));
  --history.count;
  --history.done;
}

int32_t Fail(AreaHistory& history) {
  ClearHistory(history);
  return 0;
}

// Typing right where the last typing ended joins it.
int32_t JoinTyping(AreaHistory& history, const char* inserted, int32_t insertedBytes) {
  AreaStep& last = history.steps[history.count - 1];
  auto* grown = static_cast<char*>(
      SysRealloc(last.inserted, static_cast<size_t>(last.insertedBytes) + insertedBytes + 1));
  if (grown == nullptr) return Fail(history);
  std::memcpy(grown + last.insertedBytes, inserted, static_cast<size_t>(insertedBytes));
  last.inserted = grown;
  last.insertedBytes += insertedBytes;
  history.bytes += insertedBytes;
  return 1;
}

bool Joins(const AreaHistory& history, int32_t at, int32_t removedBytes, int32_t typing) {
  if (typing == 0 || removedBytes != 0 || history.done == 0 || history.done != history.count)
    return false;
  const AreaStep& last = history.steps[history.count - 1];
  return last.typing != 0 && int64_t{last.at} + last.insertedBytes == at;
}

}  // namespace

int32_t RecordEdit(AreaHistory& history, const AreaText& text, int32_t at, int32_t removedBytes,
                   const char* inserted, int32_t insertedBytes, int32_t caret, int32_t anchor,
                   int32_t typing) {
  DropFrom(history, history.done);
  if (Joins(history, at, removedBytes, typing)) return JoinTyping(history, inserted, insertedBytes);
  if (history.count == MostSteps) DropOldest(history);
  if (history.count == history.capacity) {
    const int32_t grown = history.capacity > 0 ? history.capacity * 2 : 8;
    auto* steps = static_cast<AreaStep*>(
        SysRealloc(history.steps, sizeof(AreaStep) * static_cast<size_t>(grown)));
    if (steps == nullptr) return Fail(history);
    history.steps = steps;
    history.capacity = grown;
  }
  AreaStep step = {at,
                   CopyBytes(text.bytes + at, removedBytes),
                   removedBytes,
                   CopyBytes(inserted, insertedBytes),
                   insertedBytes,
                   caret,
                   anchor,
                   typing};
  if (step.removed == nullptr || step.inserted == nullptr) {
    SysFree(step.removed);
    SysFree(step.inserted);
    return Fail(history);
  }
  history.steps[history.count++] = step;
  history.done = history.count;
  history.bytes += int64_t{removedBytes} + insertedBytes;
  while (history.bytes > MostBytes && history.count > 1) DropOldest(history);
  return 1;
}

void EndTyping(AreaHistory& history) {
  if (history.count > 0) history.steps[history.count - 1].typing = 0;
}

const AreaStep* StepToUndo(const AreaHistory& history) {
  return history.done > 0 ? &history.steps[history.done - 1] : nullptr;
}

const AreaStep* StepToRedo(const AreaHistory& history) {
  return history.done < history.count ? &history.steps[history.done] : nullptr;
}

void MarkUndone(AreaHistory& history) {
  if (history.done > 0) --history.done;
  EndTyping(history);
}

void MarkRedone(AreaHistory& history) {
  if (history.done < history.count) ++history.done;
  EndTyping(history);
}

void ClearHistory(AreaHistory& history) {
  DropFrom(history, 0);
  SysFree(history.steps);
  history = {};
}
