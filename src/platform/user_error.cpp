/*
 * Builds the texts of number format errors: one wording for a number or a whole number, to which
 * the form read from a file adds the place on its own line.
 */
#include "platform/user_error.h"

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

}  // namespace zy
