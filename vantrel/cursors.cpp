#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

static void PaintCursorImage(GfxSprite sprite, const CursorImage* image) {
  if (GfxBeginDraw(GfxSpriteTarget(sprite)) == 0) return;
  // The pointer moves on once per plot, so the picture must hold exactly width * height pixels,
  // row by row.
  const uint32_t* pixel = image->pixels;
  for (int32_t row = 0; row < image->height; ++row) {
    for (int32_t column = 0; column < image->width; ++column) GfxPlot(column, row, *pixel++);
  }
  GfxEndDraw();
}

// A sprite that cannot be drawn on stays all 0x000000, which the keyed copy
// leaves out: that cursor is then invisible rather than missing.
CursorSprite* CreateCursorSprite(const CursorImage* image) {
  if (image == nullptr || image->width <= 0 || image->height <= 0) return nullptr;
  auto* cursor = static_cast<CursorSprite*>(SysAlloc(sizeof(CursorSprite)));
  if (cursor == nullptr) return nullptr;
  cursor->width = image->width;
  cursor->height = image->height;
  cursor->hotspotX = image->hotspotX;
  cursor->hotspotY = image->hotspotY;
  cursor->sprite = CreateUiSprite(image->width, image->height);
  if (cursor->sprite == nullptr) {
    SysFree(cursor);
    return nullptr;
  }
  PaintCursorImage(cursor->sprite, image);
  return cursor;
}

static void FreeCursor(CursorSprite* cursor) {
  // A cursor whose creation failed is null here.
  if (cursor == nullptr) return;
  GfxFreeSprite(cursor->sprite);
  SysFree(cursor);
}

void FreeCursors() {
  FreeCursor(Manager.cursors.arrow);
  FreeCursor(Manager.cursors.sizeWE);
  FreeCursor(Manager.cursors.sizeNS);
  FreeCursor(Manager.cursors.sizeNWSE);
  FreeCursor(Manager.cursors.sizeNESW);
  FreeCursor(Manager.cursors.iBeam);
  FreeCursor(Manager.cursors.no);
  Manager.cursors = {};
}

// The manager's cursors by the codes a program knows them by, and their
// pictures.
using CursorSet = decltype(ManagerState::cursors);
struct CursorName {
  int32_t code;
  CursorSprite* CursorSet::*sprite;
  const CursorImage* image;
};
static constexpr CursorName CursorNames[CursorKindCount] = {
    {CursorArrow, &CursorSet::arrow, &ArrowCursorImage},
    {CursorSizeWE, &CursorSet::sizeWE, &SizeWECursorImage},
    {CursorSizeNS, &CursorSet::sizeNS, &SizeNSCursorImage},
    {CursorSizeNWSE, &CursorSet::sizeNWSE, &SizeNWSECursorImage},
    {CursorSizeNESW, &CursorSet::sizeNESW, &SizeNESWCursorImage},
    {CursorIBeam, &CursorSet::iBeam, &IBeamCursorImage},
    {CursorNo, &CursorSet::no, &NoCursorImage},
};

void CreateCursors() {
  for (const CursorName& name : CursorNames)
    Manager.cursors.*name.sprite = CreateCursorSprite(name.image);
}

// Every cursor's new picture, made before anything changes so that a
// change of the scale reaches all of them or none; false, with none made,
// when one cannot be made. A cursor not yet made needs none.
bool MakeCursorPictures(int32_t quarters, CursorPictures* pictures) {
  *pictures = {};
  for (int32_t i = 0; i < CursorKindCount; ++i) {
    const CursorName& name = CursorNames[i];
    if (Manager.cursors.*name.sprite == nullptr) continue;
    pictures->sprites[i] = GfxCreateScaledSprite(name.image->width, name.image->height, quarters);
    if (pictures->sprites[i] == nullptr) {
      FreeCursorPictures(pictures);
      return false;
    }
    PaintCursorImage(pictures->sprites[i], name.image);
  }
  return true;
}

void FreeCursorPictures(CursorPictures* pictures) {
  for (GfxSprite& sprite : pictures->sprites) {
    GfxFreeSprite(sprite);
    sprite = nullptr;
  }
}

// In place, so that whatever points at a cursor keeps pointing at it.
void TakeCursorPictures(CursorPictures* pictures) {
  for (int32_t i = 0; i < CursorKindCount; ++i) {
    CursorSprite* cursor = Manager.cursors.*CursorNames[i].sprite;
    if (cursor == nullptr || pictures->sprites[i] == nullptr) continue;
    GfxFreeSprite(cursor->sprite);
    cursor->sprite = pictures->sprites[i];
    pictures->sprites[i] = nullptr;
  }
}

CursorSprite** CursorSlot(int32_t code) {
  for (const CursorName& name : CursorNames) {
    if (name.code == code) return &(Manager.cursors.*name.sprite);
  }
  return nullptr;
}

// Away from a windowed screen, during a drag held outside, the desktop shows
// its own pointer instead.
static const CursorSprite* ShownCursor() {
  if (Manager.mouse.valid == 0 || InputMouseOnScreen() == 0) return nullptr;
  return Manager.cursors.current;
}

void DrawCursor() {
  const CursorSprite* cursor = ShownCursor();
  if (cursor == nullptr || Manager.cursors.notDrawn != 0) return;
  // The hotspot, not the corner, lands on the mouse: with hotspot (11, 5) and the mouse at (100,
  // 50), the sprite is drawn at (89, 45).
  GfxDrawSpriteKeyed(cursor->sprite, Manager.mouse.x - cursor->hotspotX,
                     Manager.mouse.y - cursor->hotspotY);
}

int32_t GetMouseCursor() {
  const CursorSprite* cursor = ShownCursor();
  if (cursor == nullptr) return CursorNone;
  for (const CursorName& name : CursorNames) {
    if (cursor == Manager.cursors.*name.sprite) return name.code;
  }
  return CursorArrow;
}

int32_t SetSoftwareCursor(int32_t drawn) {
  // Stored inverted, so a zeroed cursor state means the cursor is drawn.
  Manager.cursors.notDrawn = drawn == 0 ? 1 : 0;
  return 1;
}
