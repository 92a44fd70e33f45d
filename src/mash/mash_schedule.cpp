/*
 * Keeps the mash rest table, with a header row built from kMashColumns, and redraws the chart from
 * it. Rests are appended as rows carrying the delete mark, and clearing leaves only the header.
 */
#include "mash/mash_schedule.h"

#include "platform/control.h"

namespace zy {

MashSchedule::MashSchedule() : rests(static_cast<int>(kMashColumns.size()), 1) {
  for (size_t c = 0; c < kMashColumns.size(); ++c) {
    rests.SetCell(static_cast<int>(c), 0, std::string(kMashColumns[c].header));
    rests.widths.push_back(kMashColumns[c].width);
  }
  // Drawn at construction so the chart holds the axes and a zero total before any rest exists.
  DrawMashChart(rests, chart);
}

std::vector<MashStep> MashSchedule::Steps() const {
  std::vector<MashStep> steps;
  for (int r = 1; r <= RestCount(); ++r)
    steps.push_back({rests.Cell(mash_col::kTemperature, r), rests.Cell(mash_col::kTime, r)});
  return steps;
}

void MashSchedule::AppendRest(std::string temperature, std::string time) {
  rests.AddRow();
  // AddRow appends at the end, so the new rest is the last row.
  int row = rests.RowCount() - 1;
  rests.SetCell(mash_col::kTemperature, row, std::move(temperature));
  rests.SetCell(mash_col::kTime, row, std::move(time));
  rests.SetCell(mash_col::kDelete, row, std::string(kDeleteMark));
}

// Row count 1 keeps only header row 0.
void MashSchedule::ClearMashTable() { rests.SetRowCount(1); }

}  // namespace zy
