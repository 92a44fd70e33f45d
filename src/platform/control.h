#pragma once
// The state of a window's control, held as the program always held it: as text,
// with its checked, enabled, visible and colour state. Window models hold these;
// widgets show them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zy {

using Rgb = std::uint32_t;  // 0xRRGGBB

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kDarkRed = 0xB10000;           // delete marks and values outside a style
inline constexpr Rgb kGreen = 0x00B100;             // values inside a style's range
inline constexpr Rgb kFieldBackground = 0xF5FAFF;   // editable number fields, alternate rows
inline constexpr Rgb kFixedBackground = 0xC8FFC8;   // the batch field while the recipe is fixed
inline constexpr Rgb kDefaultColour = 0xFFFFFFFFu;  // the widget's own look

// The mark in every table's delete column: a click on it removes the row.
inline constexpr std::string_view kDeleteMark = "X";
inline constexpr Rgb kDeleteMarkColour = kDarkRed;

struct Control {
  std::string text;  // a field's text, a label's or check box's caption
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  Rgb fontColour = kBlack;
  Rgb background = kDefaultColour;
  // Pickers: the items and the chosen one (-1: none).
  std::vector<std::string> items;
  int itemIndex = -1;
  // Track bars.
  int minimum = 0;
  int maximum = 0;
  int position = 0;
  // Set by a handler that leaves the text selected; the window selects the text and clears it.
  bool selectText = false;
};

// A window model's controls by the program's own names.
class ControlTable {
 public:
  void Add(std::string_view name, Control* control) { entries_.emplace_back(name, control); }
  Control* Find(std::string_view name) const {
    for (const auto& [n, c] : entries_)
      if (n == name) return c;
    return nullptr;
  }
  const std::vector<std::pair<std::string_view, Control*>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string_view, Control*>> entries_;
};

}  // namespace zy
