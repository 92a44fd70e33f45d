#pragma once
// Files on disk: reading, writing atomically, and the windows-1251 CR LF text
// files the program writes itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zy {

// The largest files the program reads: a recipe or BeerXML file, and one of
// its own files (settings, library, schemes, window position).
inline constexpr size_t kMaxDocumentBytes = size_t{64} << 20;
inline constexpr size_t kMaxProgramFileBytes = size_t{16} << 20;

// The whole file as bytes. Only a regular file (links followed) of at most
// `maxBytes` is read; a pipe or a device is refused without waiting on it.
// Throws FileError.
std::string ReadFileBytes(const std::filesystem::path& path, size_t maxBytes);

// Writes to a temporary file beside `path` (beside the file a link points
// to, so the link stays), flushes it to disk and renames it over the file: a
// failure leaves the old file as it was. Where the folder cannot be written
// but the file can, the file is rewritten in place. Throws FileError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes what saves killed half-way left behind: the temporary files of the
// files in `dir` and of the files its links point to. A temporary that a
// running save still holds is kept.
void RemoveStaleTemporaries(const std::filesystem::path& dir);

// The file a link points to, through every link in turn (the path itself
// when it is no link). The file need not exist.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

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
