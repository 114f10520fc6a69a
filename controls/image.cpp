#include "controls/auto_layout.h"

// An image: a sprite of the program's drawn at the control's top-left
// corner, cut to the rectangle; the rest shows the window's background, and
// so do the sprite's 0x000000 pixels, which an image loaded with
// transparency holds where it is see-through.

static void DrawImage(ControlRecord& control, const ControlCanvas& canvas) {
  FillClientBackground(control.window, {canvas.x, canvas.y, canvas.width, canvas.height});
  auto sprite = static_cast<GfxSprite>(control.state);
  if (sprite != nullptr) GfxDrawSpriteOn(sprite, canvas.x, canvas.y, 1);
}

// The sprite is the program's: the control only points at it.
static void ForgetSprite(ControlRecord& control) { control.state = nullptr; }

const ControlKind ImageKind = {
    .focusable = 0,
    .draw = DrawImage,
    .freeState = ForgetSprite,
};

Control CreateImage(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                    GfxSprite sprite) {
  const Control image = AddControl(window, ControlImage, x, y, width, height, nullptr, nullptr);
  if (image != 0) FindControl(image)->state = sprite;
  return image;
}

int32_t SetControlImage(Control control, GfxSprite sprite) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type != ControlImage) return 0;
  record->state = sprite;
  MarkDirty(record);
  NoteLayoutChange(*record);
  return 1;
}
