// The same picture drawn the way a program would draw it by hand with SDL's
// 2D renderer, in a full-screen window like Vantrel's: the renderer SDL picks
// (or SDL_RENDER_DRIVER names), the screen's size as its logical size, and
// textures in the renderer's preferred format: the one of the window's own
// layout where it has it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BaselineRect {
  int32_t x, y, width, height;
};

bool OpenBaseline(int32_t width, int32_t height);
void CloseBaseline();
const char* BaselineRendererName();
const char* BaselineTextureFormat();
// Makes one texture per window, bottom first.
bool LoadBaselineWindows(const std::vector<BaselineRect>& windows);
// Shows the window only while its rows run, so that no row presents into a
// window covered by another.
void ShowBaseline(bool shown);
void DrawHandWrittenFrame();  // clear, every window texture bottom to top, present
void DrawFloorFrame();        // clear, one copy of a full-screen texture, present
// The video driver and the desktop's size, which the full-screen windows take.
std::string BaselineConditions();
