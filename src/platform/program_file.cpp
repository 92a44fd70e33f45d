#include "platform/program_file.h"

#include <system_error>

#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

void ProgramFile::EnsureFile(const std::vector<std::string>& defaultLines) const {
  std::error_code ec;
  if (std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::not_found)
    WriteCp1251Lines(file_, defaultLines);
}

void ProgramFile::Load(std::string_view fallback) {
  unreadable_ = false;
  try {
    document_ = XmlDocument::Load(file_);
  } catch (const UserError&) {
    unreadable_ = true;
    document_ = XmlDocument::Parse(Utf8ToCp1251(fallback), file_.filename().string());
    throw;
  }
}

void ProgramFile::Save() {
  if (unreadable_) {
    std::error_code ec;
    std::filesystem::rename(file_, file_.string() + ".bad", ec);
    if (ec && std::filesystem::exists(file_))
      throw FileError("Не удалось сохранить копию файла «" + file_.string() + "»: " + ec.message());
    unreadable_ = false;
  }
  document_.Save(file_);
}

}  // namespace zy
