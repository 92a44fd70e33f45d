/*
 * Builds a ReferenceEditor over a library file in a temporary directory. The constructor writes
 * the given lines with WriteCp1251Lines and loads them into ReferenceData. It then fills four
 * picker controls from the grain, hop, misc and yeast sections, sets the editor's colour unit, and
 * links the pickers and five result fields to the editor. The helpers read back what the editor
 * did: SavedRecord and SavedCount reload the file from disk, while Row and RowEmpty read the
 * editor's listing grid. Members are declared in the order the constructor needs them: dir before
 * file, and data before editor.
 */
#pragma once
// A reference window over a library in a temporary program directory, linked
// to stand-ins for the main window's pickers and result fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_file.h"
#include "reference/reference_data.h"
#include "reference/reference_editor.h"
#include "support/test_support.h"

namespace zy::test {

// The lines of a library file with the given sections' contents.
inline std::vector<std::string> Library(const std::string& styles, const std::string& grains, const std::string& hops,
                                        const std::string& yeasts, const std::string& miscs) {
  // Each section goes on its own line, and each argument is pasted in raw, so an empty string
  // gives an empty section element with no records.
  return {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus>",
          "<styles>" + styles + "</styles>",
          "<grains>" + grains + "</grains>",
          "<hops>" + hops + "</hops>",
          "<yeasts>" + yeasts + "</yeasts>",
          "<miscs>" + miscs + "</miscs></zymartarus>"};
}

inline std::string Hop(const std::string& name, const std::string& alpha, const std::string& type) {
  // The caller's texts go into the markup unescaped, so a name holding markup characters would
  // change the record's structure.
  return "<hop><name>" + name + "</name><alpha>" + alpha + "</alpha><hoptype>" + type + "</hoptype></hop>";
}

inline std::string Style(const std::string& name, const std::string& og, const std::string& fg, const std::string& ibu,
                         const std::string& colour, const std::string& abv) {
  // Each range is "min max".
  auto pair = [](const std::string& tag, const std::string& range) {
    // A range without a space makes find return npos: substr(0, npos) puts the whole text in _Min,
    // and npos + 1 wraps to 0, so _Max repeats the whole text.
    size_t space = range.find(' ');
    // For example, pair("OG", "1 2") yields <OG_Min>1</OG_Min><OG_Max>2</OG_Max>.
    return "<" + tag + "_Min>" + range.substr(0, space) + "</" + tag + "_Min><" + tag + "_Max>" +
           range.substr(space + 1) + "</" + tag + "_Max>";
  };
  return "<style><name>" + name + "</name>" + pair("OG", og) + pair("FG", fg) + pair("IBU", ibu) +
         pair("Colour", colour) + pair("ABV", abv) + "</style>";
}

struct EditorFixture {
  // With no arguments, the fixture uses the default library and the SRM colour unit.
  explicit EditorFixture(const std::vector<std::string>& lines = DefaultReferenceLines(),
                         ColourUnit unit = ColourUnit::Srm)
      : file(dir / "ZyData.xml"), data(file), editor(data) {
    WriteCp1251Lines(file, lines);
    data.LoadReferenceData();
    // The picker numbers do not follow the section order: comboBox3 takes misc items and comboBox4
    // takes yeast items, which matches how Link is given them below.
    AppendPickerItems(data, Section::Grains, unit, comboBox1.items);
    AppendPickerItems(data, Section::Hops, unit, comboBox2.items);
    AppendPickerItems(data, Section::Miscs, unit, comboBox3.items);
    AppendPickerItems(data, Section::Yeasts, unit, comboBox4.items);
    editor.colourUnit = unit;
    // The inner brace group holds the result fields in the order og, fg, ibu, colour, abv.
    editor.Link({&comboBox1, &comboBox2, &comboBox3, &comboBox4, {&og, &fg, &ibu, &colour, &abv}});
  }

  // A record as the file on disk holds it: its children's names and texts, in order.
  std::vector<std::pair<std::string, std::string>> SavedRecord(Section section, size_t position) const {
    // A separate ReferenceData rereads the file, so the result shows only what was written, not
    // the in-memory document the editor shares with data.
    ReferenceData saved(file);
    saved.LoadReferenceData();
    std::vector<std::pair<std::string, std::string>> children;
    for (const XmlElement& child : saved.SectionElement(section).ChildAt(position).Children())
      children.emplace_back(child.Name(), child.Text());
    return children;
  }
  size_t SavedCount(Section section) const {
    ReferenceData saved(file);
    saved.LoadReferenceData();
    return saved.Count(section);
  }

  // Row 0 is the header row. Cells are read column by column, up to whatever column count the
  // current category left the grid with.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int c = 0; c < editor.listing.ColCount(); ++c) cells.push_back(editor.listing.Cell(c, row));
    return cells;
  }
  // The one empty row every category listing ends with.
  bool RowEmpty(int row) const {
    for (const std::string& cell : Row(row))
      if (!cell.empty()) return false;
    return true;
  }

  std::vector<bool> PanelsShown() const {
    return {editor.panelGrains.visible, editor.panelHops.visible, editor.panelYeasts.visible,
            editor.panelMiscs.visible};
  }

  TempDir dir;
  std::filesystem::path file;
  ReferenceData data;
  Control comboBox1, comboBox2, comboBox3, comboBox4;
  Control og, fg, ibu, colour, abv;  // Edit4np, Edit5kp, Edit6ibu, Edit8srm, Edit7al
  ReferenceEditor editor;
};

}  // namespace zy::test
