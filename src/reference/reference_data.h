#pragma once
// The library of styles and ingredients in "ZyData.xml", loaded once into an
// in-memory document that serves the whole run.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_file.h"
#include "platform/xml_document.h"
#include "reference/colour_unit.h"

namespace zy {

enum class Section { Styles, Grains, Hops, Yeasts, Miscs };

// Element names of a section and of its records.
std::string_view SectionName(Section section);  // "styles", "grains", ...
std::string_view RecordName(Section section);   // "style", "grain", ...

class ReferenceData {
 public:
  static constexpr std::string_view kFileName = "ZyData.xml";

  explicit ReferenceData(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_.file(); }

  // Writes the default seven lines when the file does not exist. Throws FileError.
  void EnsureReferenceFile() const;

  // Parses the file into the in-memory document. On a parse failure the
  // document stays empty (every picker empty for the run), the unreadable file
  // is left untouched and will be kept aside as "ZyData.xml.bad" before the
  // first save replaces it; the parser's message is thrown as XmlError.
  void LoadReferenceData();

  // Number of records of a section (a missing section reads as empty).
  size_t Count(Section section);
  // The text of a field of the record at a position; a missing field is added
  // empty to the document, as the program's lookups always did.
  std::string Field(Section section, size_t position, std::string_view field);

  // The section element (added when missing) for the reference editor.
  XmlElement SectionElement(Section section);

  // Writes the whole document back to the file, atomically. Throws FileError or XmlError.
  void SaveReferenceData();

 private:
  XmlElement Root();

  ProgramFile file_;
};

// The default file's seven lines (UTF-8; written as windows-1251 with CR LF).
std::vector<std::string> DefaultReferenceLines();

// Picker item texts at start-up. Items are appended to `items` one record at a
// time, so that a colour which is not a number (EBC mode) stops the filling at
// that record with the items before it kept.
void AppendPickerItems(ReferenceData& data, Section section, ColourUnit unit, std::vector<std::string>& items);
std::string PickerItemText(ReferenceData& data, Section section, size_t position, ColourUnit unit);

// The reference editor's two other item forms (no colour unit, no conversion).
// Both read the record at `position` of the document.
std::string AddedPickerItemText(ReferenceData& data, Section section, size_t position);
std::string RebuiltPickerItemText(ReferenceData& data, Section section, size_t position);

// A style's ranges, as stored texts.
struct StyleRecord {
  std::string name, ogMin, ogMax, fgMin, fgMax, ibuMin, ibuMax, colourMin, colourMax, abvMin, abvMax;
};
StyleRecord ReadStyle(ReferenceData& data, size_t position);

}  // namespace zy
