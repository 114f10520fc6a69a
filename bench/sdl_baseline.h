// The same picture drawn the way a program would draw it by hand with SDL: a
// clear, then one texture copy per window from the bottom up.
#pragma once

#include <cstdint>
#include <vector>

struct BaselineRect {
  int32_t x, y, width, height;
};

bool OpenBaseline(int32_t width, int32_t height);
void CloseBaseline();
const char* BaselineRendererName();
// Makes one texture per window, bottom first.
bool LoadBaselineWindows(const std::vector<BaselineRect>& windows);
void DrawNaiveFrame();  // clear, then every window texture bottom to top
void DrawFloorFrame();  // clear, then one copy of a full-screen texture
int64_t SdlAllocations();
