#pragma once
// Files on disk: reading, writing atomically, and the windows-1251 CR LF text
// files the program writes itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zy {

// The whole file as bytes. Throws FileError.
std::string ReadFileBytes(const std::filesystem::path& path);

// Writes to a temporary file beside `path`, flushes it to disk and renames it
// over `path`: a failure leaves the old file as it was. Throws FileError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// UTF-8 to windows-1251; a character the code page cannot hold becomes `replacement`.
std::string Utf8ToCp1251(std::string_view utf8, char replacement = '?');

// UTF-8 to windows-1251 for XML written by hand: a character the code page
// cannot hold becomes a character reference (&#8364;), so that nothing is lost.
std::string Utf8ToCp1251CharRefs(std::string_view utf8);

// windows-1251 to UTF-8 (the one unassigned byte becomes U+FFFD).
std::string Cp1251ToUtf8(std::string_view bytes);

// True when every character of the UTF-8 text exists in windows-1251.
bool FitsCp1251(std::string_view utf8);

// LF line ends to CR LF (an existing CR LF is kept).
std::string ToCrLf(std::string_view text);

// Writes the UTF-8 lines as windows-1251, each ended by CR LF, atomically.
void WriteCp1251Lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace zy
