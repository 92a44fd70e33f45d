/*
 * Builds the application on a fresh temporary directory with recording dialogs and in-memory
 * credentials, and flattens a worksheet into text lines so whole states can be compared with one
 * equality. AppFixture's members are declared before `app`, so the directory, dialogs and
 * credentials already exist when the application is built from them.
 */
#include "support/app_fixture.h"

namespace zy::test {

// Passing false leaves the program unstarted, so a test can change settings or files before
// calling StartUp itself.
AppFixture::AppFixture(bool start) : app(dir.path(), dialogs, credentials) {
  if (start) app.StartUp();
}

std::vector<std::string> WorksheetSnapshot(const RecipeWorksheet& w) {
  std::vector<std::string> s;
  // One line per control, holding its text, item index, colour, check state, range, position and
  // enabled and visible flags, so a change to any of these shows up as a different line.
  for (const auto& [name, c] : w.controls().entries())
    s.push_back(std::string(name) + "=" + c->text + " #" + std::to_string(c->itemIndex) + " " +
                std::to_string(c->fontColour) + " " + (c->checked ? "on" : "off") + " " + std::to_string(c->minimum) +
                ".." + std::to_string(c->maximum) + "@" + std::to_string(c->position) + (c->enabled ? " e" : " d") +
                (c->visible ? "v" : "h"));
  for (WorksheetTable t : kWorksheetTables) {
    const TextGrid& g = w.Table(t);
    s.push_back(std::string(g.visible ? "shown" : "hidden") + (g.enabled ? " enabled" : " disabled"));
    // Cells go row by row but are labelled [column,row], matching the Cell(c, r) argument order.
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColCount(); ++c)
        s.push_back("table" + std::to_string(static_cast<int>(t)) + "[" + std::to_string(c) + "," + std::to_string(r) +
                    "]=" + g.Cell(c, r));
  }
  const MashSchedule& mash = w.mash();
  for (int r = 0; r < mash.rests.RowCount(); ++r)
    for (int c = 0; c < mash.rests.ColCount(); ++c) s.push_back("rest=" + mash.rests.Cell(c, r));
  for (const std::string& line : mash.comment) s.push_back("comment=" + line);
  return s;
}

}  // namespace zy::test
