#pragma once
// Errors the user sees. Every failure that reaches the screen carries the user's words.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zy {

// Root of every error shown to the brewer in an error box; what() is the message.
class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that must be a number (or a whole number) and is not.
class NumberFormatError : public UserError {
 public:
  NumberFormatError(std::string text, bool whole);
  // The same error read from a file: `place` (the file and the element the
  // text stood in) follows the standard text on a line of its own.
  NumberFormatError(std::string text, bool whole, std::string_view place);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A file that cannot be read, created, written or renamed.
class FileError : public UserError {
 public:
  using UserError::UserError;
};

// A document that is not well-formed XML, or XML that cannot be saved.
class XmlError : public UserError {
 public:
  using UserError::UserError;
};

}  // namespace zy
