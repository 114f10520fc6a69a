// The UI files loaded now: loading and reloading, the watch on their files,
// finding what they built by name and binding callbacks by name.
#include "vantrel/ui_file.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>

#include "controls/ui_file.h"
#include "vantrel/platform.h"

namespace {

constexpr uint32_t WatchInterval = 250;  // milliseconds between two looks at a file

struct UiFileRecord {
  UiFile id;
  std::string path;  // "" for a text
  UiPlan plan;
  std::vector<UiBuilt> built;
  bool watched;
  int64_t modified, size;  // as last looked at; 0 for a file not there
  uint32_t lookedAt;
};

struct UiBinding {
  std::string path;
  ControlCallback callback;
  void* userData;
};

struct UiFiles {
  std::vector<std::unique_ptr<UiFileRecord>> files;
  std::vector<UiBinding> bindings;
  UiFile lastId;
  TextError error;
  // While a file builds, a window's handler may run the program's code: it
  // may find and bind, but loads, reloads and closes wait, as the file's
  // records are in use.
  int32_t building;
};

UiFiles& Ui() {
  static UiFiles ui;
  return ui;
}

UiFileRecord* FindFile(UiFile id) {
  for (const std::unique_ptr<UiFileRecord>& file : Ui().files) {
    if (file->id == id && id != 0) return file.get();
  }
  return nullptr;
}

bool Refuse(int32_t line, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool Refuse(int32_t line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  SetTextError(Ui().error, line, format, args);
  va_end(args);
  return false;
}

bool Succeed() {
  Ui().error = TextError{0, ""};
  return true;
}

// A name the plan gives a window must be free, or the file's own from before.
bool NamesFree(const UiPlan& plan, const UiFileRecord* own) {
  for (const UiWindowPlan& window : plan.windows) {
    if (FindScreenWindow(window.name.c_str()) == nullptr) continue;
    bool owned = false;
    for (const UiWindowPlan& old : own != nullptr ? own->plan.windows : std::vector<UiWindowPlan>{})
      owned = owned || old.name == window.name;
    if (!owned)
      return Refuse(window.line, "a window named \"%s\" is open already", window.name.c_str());
  }
  return true;
}

bool ReadPlan(const char* text, int64_t size, const UiFileRecord* own, UiPlan& plan) {
  return ParseUiText(text, size, plan, Ui().error) && NamesFree(plan, own);
}

std::vector<std::string> WindowNames(const UiPlan& plan) {
  std::vector<std::string> names;
  for (const UiWindowPlan& window : plan.windows) names.push_back(window.name);
  return names;
}

void BindCallbacks(const UiFileRecord& file) {
  for (const UiBinding& binding : Ui().bindings) {
    for (const UiBuilt& entry : file.built) {
      if (entry.path == binding.path)
        SetControlCallback(entry.control, binding.callback, binding.userData);
    }
  }
}

// The text of a file, or false with the error set.
bool ReadWhole(const char* path, char** data, int64_t* size) {
  if (SysReadFile(path, UiMostBytes, data, size) == 0)
    return Refuse(0, "\"%s\" cannot be read: %s", path, SysFileError());
  if (*data == nullptr) return Refuse(0, "\"%s\" is not there", path);
  return true;
}

void LookAtFile(UiFileRecord& file) {
  SysFileStamp(file.path.c_str(), &file.modified, &file.size);
  file.lookedAt = SysMilliseconds();
}

UiFile Load(const char* text, int64_t size, const char* path) {
  UiPlan plan;
  if (!ReadPlan(text, size, nullptr, plan)) return 0;
  auto file = std::make_unique<UiFileRecord>();
  std::vector<UiBuilt> none;
  if (!BuildUiPlan(plan, {}, none, file->built)) {
    TakeDownUiWindows(WindowNames(plan));
    Refuse(0, "the windows cannot be made");
    return 0;
  }
  file->id = ++Ui().lastId;
  file->path = path != nullptr ? path : "";
  file->plan = std::move(plan);
  if (path != nullptr) LookAtFile(*file);
  BindCallbacks(*file);
  Ui().files.push_back(std::move(file));
  Succeed();
  return Ui().lastId;
}

bool Reload(UiFileRecord& file, const char* text, int64_t size) {
  UiPlan plan;
  if (!ReadPlan(text, size, &file, plan)) return false;
  UiKept kept;
  KeepUiState(file.built, WindowNames(file.plan), kept);
  std::vector<std::string> gone;
  for (const UiWindowPlan& old : file.plan.windows) {
    bool stays = false;
    for (const UiWindowPlan& window : plan.windows) stays = stays || window.name == old.name;
    if (!stays) gone.push_back(old.name);
  }
  TakeDownUiWindows(gone);
  std::vector<UiBuilt> built;
  const bool whole = BuildUiPlan(plan, file.plan.windows, file.built, built);
  // What was built stays found by name, whole or not.
  file.built = std::move(built);
  file.plan = std::move(plan);
  RestoreUiState(kept, file.built, file.plan.windows);
  BindCallbacks(file);
  return whole ? Succeed() : Refuse(0, "the windows cannot be made");
}

bool ReloadFromDisk(UiFileRecord& file) {
  char* data = nullptr;
  int64_t size = 0;
  if (!ReadWhole(file.path.c_str(), &data, &size)) return false;
  const bool taken = Reload(file, data, size);
  SysFree(data);
  return taken;
}

// A path "window/control" parted in two; false for anything else.
bool SplitPath(const char* path, std::string& window, std::string& control) {
  const char* slash = std::strchr(path, '/');
  if (slash == nullptr || slash == path || slash[1] == '\0' ||
      std::strchr(slash + 1, '/') != nullptr)
    return false;
  window.assign(path, static_cast<size_t>(slash - path));
  control.assign(slash + 1);
  return true;
}

Control FindBuiltControl(const std::string& path) {
  // The newest file first: an older one's window of the same name is gone.
  for (auto file = Ui().files.rbegin(); file != Ui().files.rend(); ++file) {
    for (const UiBuilt& entry : (*file)->built) {
      if (entry.path == path && GetControlType(entry.control) != 0) return entry.control;
    }
  }
  return 0;
}

const UiNode* FindNode(const std::vector<UiNode>& cells, const std::string& name) {
  for (const UiNode& cell : cells) {
    if (cell.kind != 0 && cell.name == name) return &cell;
    const UiNode* inside = FindNode(cell.cells, name);
    if (inside != nullptr) return inside;
  }
  return nullptr;
}

const char* FindValue(const std::vector<UiValue>& values, const char* key) {
  for (const UiValue& value : values) {
    if (value.key == key) return value.value.c_str();
  }
  return nullptr;
}

const char* FindKept(const UiPlan& plan, const char* path, const char* key) {
  std::string window, control;
  const bool inControl = SplitPath(path, window, control);
  for (const UiWindowPlan& w : plan.windows) {
    if (inControl && w.name == window) {
      const UiNode* node = FindNode(w.cells, control);
      if (node != nullptr) return FindValue(node->extra, key);
    }
    if (!inControl && w.name == path) return FindValue(w.extra, key);
  }
  for (const UiSection& section : plan.sections) {
    if (!inControl && section.name == path) {
      const char* value = FindValue(section.values, key);
      if (value != nullptr) return value;
    }
  }
  return nullptr;
}

// Every entry point holds its work here: a file's records grow in the
// standard containers, and memory running out gives the call's 0.
template <typename Work>
auto Guarded(Work work, decltype(work()) failed) -> decltype(work()) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    Refuse(0, "out of memory");
    return failed;
  }
}

// The same for a call that loads, reloads or closes: refused while a file builds.
template <typename Work>
auto Building(Work work, decltype(work()) failed) -> decltype(work()) {
  if (Ui().building != 0) return failed;
  ++Ui().building;
  const auto result = Guarded(work, failed);
  --Ui().building;
  return result;
}

}  // namespace

UiFile LoadUiFile(const char* path) {
  if (path == nullptr) return Refuse(0, "no path"), 0;
  return Building(
      [&]() -> UiFile {
        char* data = nullptr;
        int64_t size = 0;
        if (!ReadWhole(path, &data, &size)) return 0;
        const UiFile file = Load(data, size, path);
        SysFree(data);
        return file;
      },
      UiFile{0});
}

UiFile LoadUiText(const char* text, int32_t size) {
  if (text == nullptr || size < 0) return Refuse(0, "no text"), 0;
  return Building([&] { return Load(text, size, nullptr); }, UiFile{0});
}

int32_t CloseUiFile(UiFile id) {
  UiFileRecord* file = FindFile(id);
  if (file == nullptr) return 0;
  return Building(
      [&]() -> int32_t {
        std::vector<std::unique_ptr<UiFileRecord>>& files = Ui().files;
        for (auto at = files.begin(); at != files.end(); ++at) {
          if (at->get() != file) continue;
          const std::unique_ptr<UiFileRecord> gone = std::move(*at);
          files.erase(at);
          TakeDownUiWindows(WindowNames(gone->plan));
          return 1;
        }
        return 0;
      },
      0);
}

const char* GetUiError(void) { return Ui().error.text; }
int32_t GetUiErrorLine(void) { return Ui().error.line; }

int32_t ReloadUiFile(UiFile id) {
  UiFileRecord* file = FindFile(id);
  if (file == nullptr || file->path.empty()) return 0;
  return Building([&] { return ReloadFromDisk(*file) ? 1 : 0; }, 0);
}

int32_t ReloadUiText(UiFile id, const char* text, int32_t size) {
  UiFileRecord* file = FindFile(id);
  if (file == nullptr || text == nullptr || size < 0) return 0;
  return Building([&] { return Reload(*file, text, size) ? 1 : 0; }, 0);
}

int32_t WatchUiFile(UiFile id, int32_t watch) {
  UiFileRecord* file = FindFile(id);
  if (file == nullptr || file->path.empty()) return 0;
  file->watched = watch != 0;
  LookAtFile(*file);
  return 1;
}

void CheckWatchedUiFiles() {
  const uint32_t now = SysMilliseconds();
  // By handle, as a reload's windows may run the program's code that closes files.
  std::vector<UiFile> watched;
  for (const std::unique_ptr<UiFileRecord>& file : Ui().files) {
    if (file->watched && now - file->lookedAt >= WatchInterval) watched.push_back(file->id);
  }
  for (UiFile id : watched) {
    UiFileRecord* file = FindFile(id);
    if (file == nullptr) continue;
    const int64_t modified = file->modified, size = file->size;
    LookAtFile(*file);
    const bool there = file->modified != 0 || file->size != 0;
    if (there && (file->modified != modified || file->size != size))
      Building([&] { return ReloadFromDisk(*file) ? 1 : 0; }, 0);
  }
}

ScreenWindow* FindUiWindow(const char* name) {
  if (name == nullptr) return nullptr;
  for (const std::unique_ptr<UiFileRecord>& file : Ui().files) {
    for (const UiWindowPlan& window : file->plan.windows) {
      if (window.name == name) return FindScreenWindow(name);
    }
  }
  return nullptr;
}

Control FindUiControl(const char* path) {
  if (path == nullptr) return 0;
  return Guarded([&] { return FindBuiltControl(path); }, Control{0});
}

Control FindUiWindowControl(const char* window, const char* control) {
  if (window == nullptr || control == nullptr) return 0;
  return Guarded([&] { return FindBuiltControl(std::string(window) + "/" + control); }, Control{0});
}

int32_t SetUiCallback(const char* path, ControlCallback callback, void* userData) {
  std::string window, control;
  if (path == nullptr) return 0;
  return Guarded(
      [&]() -> int32_t {
        if (!SplitPath(path, window, control)) return 0;
        std::vector<UiBinding>& bindings = Ui().bindings;
        bool bound = false;
        for (UiBinding& binding : bindings) {
          if (binding.path == path) binding = {path, callback, userData}, bound = true;
        }
        if (!bound) bindings.push_back({path, callback, userData});
        for (const std::unique_ptr<UiFileRecord>& file : Ui().files) {
          for (const UiBuilt& entry : file->built) {
            if (entry.path == path) SetControlCallback(entry.control, callback, userData);
          }
        }
        return 1;
      },
      0);
}

const char* GetUiValue(const char* path, const char* key) {
  if (path == nullptr || key == nullptr) return nullptr;
  for (auto file = Ui().files.rbegin(); file != Ui().files.rend(); ++file) {
    const char* value = Guarded([&] { return FindKept((*file)->plan, path, key); },
                                static_cast<const char*>(nullptr));
    if (value != nullptr) return value;
  }
  return nullptr;
}

void ForgetUiFiles() {
  Ui().files.clear();
  Ui().bindings.clear();
  Ui().error = TextError{0, ""};
}
