// Showing a new theme on every window at once.
#include "vantrel/theme_internal.h"

void ApplyTheme() { RepaintScreenWindows(); }
