#include "platform/user_error.h"

#include <cerrno>
#include <cstring>

namespace zy {

namespace {
std::string NumberMessage(const std::string& text, bool whole) {
  return "«" + text + (whole ? "» не является целым числом" : "» не является числом");
}
}  // namespace

NumberFormatError::NumberFormatError(std::string text, bool whole)
    : UserError(NumberMessage(text, whole)), text_(std::move(text)) {}

NumberFormatError::NumberFormatError(std::string text, bool whole, std::string_view place)
    : UserError(NumberMessage(text, whole) + "\n" + std::string(place)), text_(std::move(text)) {}
std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES: return "доступ запрещён";
    case EROFS: return "файловая система только для чтения";
    case ENOSPC: return "на диске нет места";
    case EISDIR: return "это папка";
    case EFBIG: return "файл слишком велик";
    default: return std::strerror(error);
  }
}

std::string SystemErrorText(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category())
    return SystemErrorText(error.value());
  return error.message();
}

}  // namespace zy
