#include "mash/mash_schedule.h"

namespace zy {

MashSchedule::MashSchedule() : rests(4, 1) {
  rests.SetCell(1, 0, "Темп-ра, гр");
  rests.SetCell(2, 0, "Время, мин.");
  rests.SetCell(3, 0, "Удалить");
  rests.widths = {30, 75, 75, 75};
  DrawMashChart(rests, chart);
}

void MashSchedule::AppendRest(std::string temperature, std::string time) {
  rests.AddRow();
  int row = rests.RowCount() - 1;
  rests.SetCell(1, row, std::move(temperature));
  rests.SetCell(2, row, std::move(time));
  rests.SetCell(3, row, "X");
}

void MashSchedule::ClearMashTable() { rests.SetRowCount(1); }

}  // namespace zy
