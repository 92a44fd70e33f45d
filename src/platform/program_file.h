#pragma once
// The program's own XML files that hold the brewer's data (settings, reference
// library): created with their default lines when missing, loaded once, and
// written back whole. A file that cannot be read is never silently lost.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml_document.h"

namespace zy {

class ProgramFile {
 public:
  explicit ProgramFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }
  XmlDocument& document() { return document_; }
  const XmlDocument& document() const { return document_; }

  // Writes the lines (UTF-8, as windows-1251 with CR LF) when no file of that
  // name exists. Throws FileError.
  void EnsureFile(const std::vector<std::string>& defaultLines) const;

  // Parses the file. When it cannot be read or parsed, the run goes on with
  // `fallback` (XML text in UTF-8) in memory, the file stays untouched, and
  // the error is thrown for the window to show, saying where the file will be
  // kept.
  void Load(std::string_view fallback);

  // Writes the document back atomically. A file that could not be read at
  // start-up is first kept aside under the first free name of NAME.bad,
  // NAME.1.bad, NAME.2.bad…, beside the file a link points to. Throws
  // FileError or XmlError.
  void Save();

 private:
  std::filesystem::path file_;
  XmlDocument document_;
  bool unreadable_ = false;
};

// The first name of NAME.bad, NAME.1.bad, NAME.2.bad… that no entry holds.
std::filesystem::path FreeBadName(const std::filesystem::path& file);

}  // namespace zy
