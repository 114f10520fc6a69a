// What the files of the multi-line text field share: its text, the rows the
// text wraps into at the field's width, and its undo history. The text is
// valid UTF-8 without control characters other than "\n"; offsets are bytes.
#pragma once

#include <cstdint>

// The most bytes the field holds: a paste or a text that would pass it is cut.
inline constexpr int32_t kAreaMaxBytes = 16 << 20;

// NUL-terminated; never null once made.
struct AreaText {
  char* bytes;
  int32_t length;
  int32_t capacity;  // bytes allocated, the NUL's included
};

// Each row's first byte, in order, the first one 0. A row ends where the
// next begins; the spaces a wrap leaves at its end and a newline that ends
// it belong to it but do not show. wrapWidth is what they were wrapped to;
// -1 when they must all be wrapped again before use.
struct AreaRows {
  int32_t* starts;
  int32_t count;
  int32_t capacity;
  int32_t wrapWidth;
  uint32_t wrapLook;  // the look (Controls.lookEpoch) they were wrapped in
};

// ---- Rows -------------------------------------------------------------------------
// The rows' first block and its one row, made with the field, so that it
// has a row whatever memory later allows; 0 without the memory.
int32_t StartRows(AreaRows& rows);
// Wraps the whole text at width in the current font; 0 when memory runs
// out, leaving one row for the whole text and wrapWidth -1.
int32_t WrapAllRows(AreaRows& rows, const AreaText& text, int32_t width);
// Follows an edit already made to the text: at its offset removed bytes gave
// way to inserted ones. Only the rows from a little before the edit up to
// where the old rows take up again are wrapped; 0 as WrapAllRows.
int32_t RewrapEdit(AreaRows& rows, const AreaText& text, int32_t at, int32_t removed,
                   int32_t inserted);
// The row that holds the offset: the last one starting at or before it.
int32_t RowOf(const AreaRows& rows, int32_t offset);
int32_t RowStart(const AreaRows& rows, int32_t row);
// Where the row's shown text ends: before its newline, or the next row's start.
int32_t RowTextEnd(const AreaRows& rows, const AreaText& text, int32_t row);
// The last place of a caret on the row: before its newline, before the last
// character of a wrapped row (the space it wrapped at, or the last letter of
// a word cut at the edge), the text's end on the last row.
int32_t RowLastCaret(const AreaRows& rows, const AreaText& text, int32_t row);
void FreeRows(AreaRows& rows);

// ---- Undo --------------------------------------------------------------------------
// One edit: at its offset the removed bytes gave way to the inserted ones,
// with the caret and anchor as they stood before.
struct AreaStep {
  int32_t at;
  char* removed;
  int32_t removedBytes;
  char* inserted;
  int32_t insertedBytes;
  int32_t caret, anchor;
  int32_t typing;  // more typing right after it joins it
};

// Steps oldest first: [0, done) can be undone, [done, count) redone.
struct AreaHistory {
  AreaStep* steps;
  int32_t count, capacity, done;
  int64_t bytes;  // held by the steps' texts
};

// Notes an edit about to replace [at, at + removedBytes) of text by the
// inserted bytes; typing joins it to the last step when that was typing
// that ended at at. Steps that could be redone go. 0 when memory runs out,
// with the history emptied (an undo never leads to a wrong text).
int32_t RecordEdit(AreaHistory& history, const AreaText& text, int32_t at, int32_t removedBytes,
                   const char* inserted, int32_t insertedBytes, int32_t caret, int32_t anchor,
                   int32_t typing);
// Ends the typing run, so that the next typing is a step of its own.
void EndTyping(AreaHistory& history);
// The step an undo or a redo applies; null when there is none.
const AreaStep* StepToUndo(const AreaHistory& history);
const AreaStep* StepToRedo(const AreaHistory& history);
void MarkUndone(AreaHistory& history);
void MarkRedone(AreaHistory& history);
void ClearHistory(AreaHistory& history);
