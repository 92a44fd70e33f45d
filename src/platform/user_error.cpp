#include "platform/user_error.h"

namespace zy {

namespace {
std::string NumberMessage(const std::string& text, bool whole) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of + here in optimised builds.
  std::string message = "«";
  message += text;
  message += whole ? "» не является целым числом" : "» не является числом";
  return message;
}
}  // namespace

NumberFormatError::NumberFormatError(std::string text, bool whole)
    : UserError(NumberMessage(text, whole)), text_(std::move(text)) {}

}  // namespace zy
