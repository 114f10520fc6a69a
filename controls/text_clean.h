// Cleaning of text that comes from outside (typed, pasted, set by the
// program) before a text field takes it.
#pragma once

#include <stdint.h>

// Copies bytes of in to out as valid UTF-8 without control characters:
// a malformed sequence becomes one U+FFFD for its longest well-formed
// beginning (at least one byte), bytes below 0x20 and 0x7F are dropped.
// Stops before the first character that would pass outRoom bytes or
// maxCodePoints characters. Returns the bytes written; out gets no NUL.
int32_t CleanText(const char* in, int32_t bytes, char* out, int32_t outRoom, int32_t maxCodePoints);
// The same for text of several lines: "\r\n", "\r" and "\n" each become
// one "\n", a tab a space; stops before what would pass outRoom bytes.
int32_t CleanLines(const char* in, int32_t bytes, char* out, int32_t outRoom);
