#include "platform/program_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Renames without replacing what may stand under the new name; returns 0 or the error.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename so: a second link, then the old name goes.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::filesystem::path FreeBadName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file.string() + ".bad";
  for (int n = 1; Exists(candidate); ++n) candidate = file.string() + "." + std::to_string(n) + ".bad";
  return candidate;
}

void ProgramFile::EnsureFile(const std::vector<std::string>& defaultLines) const {
  if (!Exists(file_)) WriteCp1251Lines(file_, defaultLines);
}

void ProgramFile::Load(std::string_view fallback) {
  unreadable_ = false;
  try {
    document_ = XmlDocument::Load(file_);
  } catch (const UserError& e) {
    unreadable_ = true;
    document_ = XmlDocument::Parse(Utf8ToCp1251(fallback), file_.filename().string());
    std::filesystem::path target = ResolveLinks(file_);
    if (!Exists(target)) throw;
    std::string kept =
        "\nФайл оставлен как есть; перед тем как записать его заново, программа сохранит его копию как «" +
        FreeBadName(target).string() + "».";
    if (dynamic_cast<const XmlError*>(&e)) throw XmlError(e.what() + kept);
    throw FileError(e.what() + kept);
  }
}

void ProgramFile::Save() {
  if (unreadable_) {
    // The copy goes beside the file itself, so that a link keeps pointing at the new one.
    std::filesystem::path target = ResolveLinks(file_);
    while (Exists(target)) {
      std::filesystem::path bad = FreeBadName(target);
      int error = RenameNoReplace(target, bad);
      if (error == 0) break;
      if (error != EEXIST)
        throw FileError("Не удалось сохранить копию файла «" + target.string() + "» как «" + bad.string() +
                        "»: " + SystemErrorText(error));
    }
    unreadable_ = false;
  }
  document_.Save(file_);
}

}  // namespace zy
