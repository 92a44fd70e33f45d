#pragma once
// The five saved mash schemes: "ZyScheme.xml" in the program directory, read
// into memory when the mash window opens and written back whole by "Запомнить".

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml_document.h"

namespace zy {

// One rest: temperature (°C) and time (minutes) as the texts typed or loaded.
struct MashStep {
  std::string temperature;
  std::string time;
  bool operator==(const MashStep&) const = default;
};

struct MashScheme {
  std::string name;
  std::vector<MashStep> steps;
  bool operator==(const MashScheme&) const = default;
};

inline constexpr int kSchemeSlots = 5;

class SchemeDocument {
 public:
  static constexpr std::string_view kFileName = "ZyScheme.xml";

  explicit SchemeDocument(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }

  // Writes the default schemes when the file does not exist; an existing file,
  // readable or not, is never replaced. Throws FileError.
  void EnsureFile() const;
  // Reads the file into memory. A file that is not well-formed XML throws
  // XmlError (and FileError when unreadable); the document in memory is then
  // left as it was.
  void Load();
  // The same from bytes already read; `source` names them in the error.
  void LoadBytes(std::string_view bytes, std::string_view source);
  bool IsLoaded() const { return !document_.IsNull(); }

  // Slots are 1 to 5. A missing name or scheme element reads empty and is
  // added to the document in memory, to be written with the next Save.
  std::string Name(int slot);
  void SetName(int slot, std::string_view name);
  // Every child of the scheme element is a step, in document order; a step
  // without `temp` or `time` gives an empty text.
  std::vector<MashStep> Steps(int slot);
  // Replaces the scheme's steps (children removed last to first), each written
  // as `step` with `temp` then `time`, the texts as they are.
  void SetSteps(int slot, const std::vector<MashStep>& steps);
  MashScheme Scheme(int slot) { return {Name(slot), Steps(slot)}; }

  // Writes the whole document to the file atomically. Throws FileError or XmlError.
  void Save() const;

 private:
  XmlElement Root() const { return document_.Root(); }

  std::filesystem::path file_;
  XmlDocument document_;
};

// The element names of slot 1 to 5: "nameone" / "schemeone" ... "namefive" / "schemefive".
std::string SchemeNameElement(int slot);
std::string SchemeElement(int slot);

// The default file's seven lines (UTF-8; written as windows-1251 with CR LF).
std::vector<std::string> DefaultSchemeLines();
// The default file as written: windows-1251, every line ended by CR LF.
std::string DefaultSchemeBytes();

}  // namespace zy
