#include "controls/drag_drop.h"
#include "controls/popup.h"
#include "controls/tooltip.h"

// What the theme in use says to the controls: which of a part's slices a
// control in some states takes, the fonts of its text, and noticing that the
// look changed so that pictures made before it are made again.

int32_t ThemeStateOf(const ControlLook& look) {
  if (look.disabled) return ThemeDisabled;
  if (look.pressed) return ThemePressed;
  if (look.hot) return ThemeHot;
  if (look.checked) return ThemeChecked;
  if (look.focused) return ThemeFocused;
  return ThemeNormal;
}

ControlLook LookOf(const ControlRecord& control, const ControlCanvas& canvas) {
  ControlLook look = {};
  look.disabled = !IsEnabled(control);
  look.pressed = canvas.pressed != 0;
  look.hot = canvas.hot != 0;
  look.focused = canvas.focused != 0;
  return look;
}

const ThemeSlice* GivenThemeSlice(int32_t part, int32_t state) {
  const ThemeSlice* slice = GetThemeSlice(part, state);
  if (slice == nullptr || state == ThemeNormal) return slice;
  return slice != GetThemeSlice(part, ThemeNormal) ? slice : nullptr;
}

const ThemeSlice* DrawThemedPart(int32_t part, int32_t state, const ControlRect& rect) {
  const ThemeSlice* slice = GetThemeSlice(part, state);
  if (slice != nullptr) DrawThemeSlice(slice, rect.x, rect.y, rect.width, rect.height);
  return slice;
}

uint32_t ThemedText(const ThemeSlice* slice, uint32_t builtIn) {
  return slice != nullptr && slice->hasText != 0 ? slice->text : builtIn;
}

const ThemeSlice* LabelTextSlice(const ControlRecord& control) {
  const bool enabled = IsEnabled(control);
  const ThemeSlice* label = GetThemeSlice(ThemeLabel, enabled ? ThemeNormal : ThemeDisabled);
  if (label != nullptr && label->hasText != 0) return label;
  const ThemeSlice* client = GetThemeSlice(ThemeClient, ThemeNormal);
  return enabled && client != nullptr && client->hasText != 0 ? client : label;
}

ControlInsets ThemedInsets(const ThemeSlice* slice, int32_t builtIn) {
  if (slice == nullptr) return {builtIn, builtIn, builtIn, builtIn};
  return {slice->padLeft, slice->padTop, slice->padRight, slice->padBottom};
}

// Text is measured at the UI scale also when no picture is begun.
void UseControlsFont() {
  GfxSetFont(GetThemeFont(ThemeFontControls));
  GfxSetTextScale(GetUiScaleQuarters());
}
void UseFieldsFont() {
  GfxSetFont(GetThemeFont(ThemeFontFields));
  GfxSetTextScale(GetUiScaleQuarters());
}

// ---- Noticing a new look ---------------------------------------------------------------

// The look the first controls are made in is the first one seen: nothing is
// made again for a program that never changes its theme.
void NoteLook() {
  const uint32_t look = GetThemeSerial();
  if (Controls.lookSeen != 0 && look == Controls.look) return;
  if (Controls.lookSeen != 0) {
    ++Controls.lookEpoch;
    Controls.lookChanged = 1;
  }
  Controls.look = look;
  Controls.lookSeen = 1;
}

void FollowNewLook() {
  if (Controls.lookChanged == 0) return;
  Controls.lookChanged = 0;
  ClosePopupsFrom(0);
  RedrawTooltip();
  RemakeDragPictures();
}
