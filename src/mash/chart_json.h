#pragma once
// The mash chart's drawing primitives as zymarta-cli prints them, one JSON
// object a line: {"line": [x1, y1, x2, y2], "colour": "#RRGGBB", "width": w}
// and {"text": "...", "x": x, "y": y, "size": s}.

#include <cstdio>
#include <string>
#include <variant>

#include "mash/mash_chart.h"
#include "platform/json_writer.h"

namespace zy {

inline std::string ChartPrimitiveJson(const ChartPrimitive& primitive) {
  auto n = [](ChartCoord v) { return std::to_string(v); };
  if (const auto* l = std::get_if<ChartLine>(&primitive)) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(l->colour & 0xFFFFFF));
    return "{\"line\": [" + n(l->x1) + ", " + n(l->y1) + ", " + n(l->x2) + ", " + n(l->y2) + "], \"colour\": \"" +
           colour + "\", \"width\": " + std::to_string(l->width) + "}";
  }
  const auto& t = std::get<ChartText>(primitive);
  return "{\"text\": " + JsonString(t.text) + ", \"x\": " + n(t.x) + ", \"y\": " + n(t.y) +
         ", \"size\": " + std::to_string(t.size) + "}";
}

}  // namespace zy
