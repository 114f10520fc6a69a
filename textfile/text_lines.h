// Reading the library's own text files, line by line: a span of bytes, its
// words and whole numbers. The layout, the theme and the UI files are read with these.
// The window manager, the controls and their tests include this header.
#pragma once

#include <cstdarg>
#include <cstdint>

// Bytes of a text, not ending in a NUL.
struct TextSpan {
  const char* bytes;
  int32_t size;
};

// A text being read one line at a time.
struct TextLines {
  const char* text;
  int64_t size;  // at most what fits a line's length in an int32_t
  int64_t at;
  int32_t line;  // the number of the line read last, from 1
};

// The next line without its end, "\r\n" or "\n"; false at the end of the text.
bool NextLine(TextLines& lines, TextSpan& line);

bool Is(TextSpan span, const char* word);
bool IsBlank(char c);
// Without the blanks (spaces and tabs) at either end.
TextSpan Trim(TextSpan span);
// 1 or more letters, digits, '_', '-' and '.'.
bool IsKey(TextSpan key);
// A decimal number with an optional sign, in [low, high], into out; false,
// leaving out alone, for anything else.
bool ReadInteger(TextSpan span, int64_t low, int64_t high, int32_t& out);
// The first word of span, parted by blanks; rest is what follows it, trimmed.
TextSpan FirstWord(TextSpan span, TextSpan& rest);

// Why a text was refused and on which line; line 0 blames no line.
struct TextError {
  int32_t line;
  char text[192];
};
// Sets the error: "line N: " and the message, or the message alone for a
// line of 0.
void SetTextError(TextError& error, int32_t line, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
