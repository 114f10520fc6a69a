#include "controls/control_record.h"
#include "controls/message_box.h"

const ControlKind* KindOf(int32_t type) {
  static const ControlKind* const kinds[] = {
      nullptr,         &LabelKind,     &ButtonKind,   &CheckBoxKind, &RadioKind,
      &SliderKind,     &TextFieldKind, &TextViewKind, &ListBoxKind,  &ScrollBarKind,
      &ProgressKind,   &ImageKind,     &MenuKind,     &MenuBarKind,  &ComboBoxKind,
      &MessageBoxKind, &TreeViewKind,  &TableKind,    &TextAreaKind,
  };
  if (type <= 0 || type >= static_cast<int32_t>(sizeof kinds / sizeof kinds[0])) return nullptr;
  return kinds[type];
}
