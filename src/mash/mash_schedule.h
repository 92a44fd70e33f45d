#pragma once
// The mash schedule of the recipe: the rests of the mash window's table and
// its comment box, which live for the whole run.

#include <string>
#include <vector>

#include "mash/mash_chart.h"
#include "mash/mash_columns.h"
#include "mash/mash_scheme.h"
#include "platform/text_grid.h"

namespace zy {

class MashSchedule {
 public:
  MashSchedule();

  // Grid1 of the mash window: row 0 the header; one row per rest with its
  // temperature, time and delete mark (mash_col).
  TextGrid rests;
  // Memo1: the mash comment, one text per line.
  std::vector<std::string> comment;
  // Image1: the chart as last drawn.
  std::vector<ChartPrimitive> chart;

  int RestCount() const { return rests.RowCount() - 1; }
  // The rests as steps, in order: temperature and minutes as written.
  std::vector<MashStep> Steps() const;
  void AppendRest(std::string temperature, std::string time);
  // Empties the schedule, leaving the header and no rests.
  void ClearMashTable();
  // Draws the chart from the rests; throws NumberFormatError as DrawMashChart does.
  void Draw() { DrawMashChart(rests, chart); }
};

}  // namespace zy
