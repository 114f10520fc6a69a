// What the rest of the controls tell the tooltips, and where the tooltip
// is drawn. Only the controls library and its tests include it.
#pragma once

#include "controls/control_record.h"

// The mouse rests this long on a control or rectangle before its tooltip shows.
constexpr uint32_t TooltipDelayMs = 500;
// Text wraps at this width, or at the screen's less the box's edges.
constexpr int32_t TooltipWrapWidth = 300;
// The box's border and the room between it and the text, each side.
constexpr int32_t TooltipBorder = 1;
constexpr int32_t TooltipPadding = 3;

// Watches the mouse, the keys and the focus once a frame, after the popups
// acted; shows the tooltip whose wait ran out and takes away one that
// should go.
void RunTooltipFrame();
// Copies the shown tooltip's picture onto the screen, over the popups.
void DrawTooltip();
// A key or the pad moved the window's focus to the control (0 for none).
void NoteFocusMove(ScreenWindow* window, Control focus);
// The window's rectangles go, and the tooltip shown or awaited on it.
void ForgetWindowTooltips(const ScreenWindow* window);
// Frees the tables the rectangles took, once no window holds any.
void FreeTooltipTables();
// The shown tooltip is laid out and drawn anew at the next frame, where it stands.
void RedrawTooltip();
