// The program of the end-to-end table test: a full screen with one window,
// "Scores", holding a table of 100,000 players from a source (name, score,
// level), the player with the best score selected and shown at the top.
// Whenever anything the test asks about changes, the state is written as
// one JSON object to the file VANTREL_TABLE_STATE names (beside it, then
// renamed over it): where the table lies on the screen, its header's and
// rows' heights, the sort, the selection, the row at the top and the mouse.
// F12 ends it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state_app.h"
#include "vantrel/controls.h"
#include "vantrel/theme.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t Players = 100000;
constexpr int32_t Best = 41;  // the one player with the highest score

// Scores spread over the players without order; Best's is above them all.
int32_t ScoreOf(int32_t player) {
  return player == Best ? 999999 : static_cast<int32_t>((player * 7919u) % 900000u);
}

void Cell(Control, int32_t item, int32_t column, char* text, int32_t size, void*) {
  if (column == 0) std::snprintf(text, static_cast<size_t>(size), "Player %d", item);
  if (column == 1) std::snprintf(text, static_cast<size_t>(size), "%d", ScoreOf(item));
  if (column == 2) std::snprintf(text, static_cast<size_t>(size), "%d", item % 60 + 1);
}

int32_t ByScore(Control, int32_t column, int32_t a, int32_t b, void*) {
  if (column == 1) return ScoreOf(a) < ScoreOf(b) ? -1 : (ScoreOf(a) > ScoreOf(b) ? 1 : 0);
  if (column == 2) return a % 60 - b % 60;
  return a < b ? -1 : (a > b ? 1 : 0);
}

ScreenWindow* window = nullptr;
Control table = 0;

std::string State() {
  int32_t ox = 0;
  int32_t oy = 0;
  ClientOrigin(window, &ox, &oy);
  ControlRect rect = {};
  GetControlRect(table, &rect);
  GfxSetFont(GetThemeFont(ThemeFontFields));
  const int32_t line = GfxTextLineHeight();
  char out[512];
  std::snprintf(out, sizeof out,
                "{\"mouse\": [%d, %d], \"table\": [%d, %d, %d, %d], \"line\": %d, "
                "\"header\": %d, \"sort\": %d, \"descending\": %d, \"selected\": %d, "
                "\"top\": %d, \"first\": %d, \"width0\": %d}",
                InputMouseX(), InputMouseY(), ox + rect.x, oy + rect.y, rect.width, rect.height,
                line, line + 4, GetTableSortColumn(table), IsTableSortDescending(table),
                GetControlValue(table), GetControlScroll(table),
                GetTableRowAt(table, GetControlScroll(table)), GetTableColumnWidth(table, 0));
  return out;
}

bool MakeTable() {
  window = OpenScreenWindow(200, 150, 600, 400, FlagTitleBar, "Scores");
  if (window == nullptr) return false;
  table = CreateTable(window, 10, 10, 580, 380);
  return table != 0 && AddTableColumn(table, "Name", 200) != 0 &&
         AddTableColumn(table, "Score", 150) != 0 && AddTableColumn(table, "Level", 100) != 0 &&
         SetTableSource(table, Players, Cell, nullptr) != 0 &&
         SetTableComparator(table, ByScore, nullptr) != 0 && SetControlValue(table, Best) != 0 &&
         SetControlScroll(table, Best) != 0;
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_TABLE_STATE");
  if (path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "Table App")) return 1;
  if (!MakeTable()) return 1;
  RunWritingState(path, State, nullptr);
  SysShutdown();
  return 0;
}
