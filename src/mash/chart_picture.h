#pragma once
// The mash chart as a picture file. Turning the drawing primitives into pixels
// takes a painter the engine does not carry: the HTML export and the site
// sharing ask for the picture through this face, the chart painter provides it.

#include <string>
#include <vector>

#include "mash/mash_chart.h"

namespace zy {

class ChartPicture {
 public:
  virtual ~ChartPicture() = default;
  // The chart painted on its white 473 x 302 picture and encoded as a baseline
  // colour JPEG of quality 90: the bytes of the file. Throws UserError.
  virtual std::string Jpeg(const std::vector<ChartPrimitive>& chart) = 0;
};

}  // namespace zy
