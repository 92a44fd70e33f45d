#include "platform/text_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/user_error.h"
#include "platform/utf8.h"

namespace zy {

namespace {

std::string FileMessage(const char* what, const std::filesystem::path& path, int error) {
  return std::string(what) + " «" + path.string() + "»: " + std::strerror(error);
}

// windows-1251 bytes 0x80..0xFF as Unicode code points, read once from iconv.
struct Cp1251Table {
  std::array<char32_t, 128> upper{};
  std::unordered_map<char32_t, unsigned char> reverse;

  Cp1251Table() {
    // Without the converter every upper byte stays unassigned; never close a failed descriptor.
    iconv_t opened = iconv_open("UTF-32LE", "CP1251");
    std::unique_ptr<void, int (*)(iconv_t)> cd(opened == reinterpret_cast<iconv_t>(-1) ? nullptr : opened, iconv_close);
    for (int b = 0x80; b <= 0xFF; ++b) {
      char in = static_cast<char>(b);
      unsigned char out[4] = {};
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(out);
      size_t inLeft = 1, outLeft = 4;
      char32_t cp = 0xFFFD;
      if (cd && iconv(static_cast<iconv_t>(cd.get()), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) {
        cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
      }
      upper[b - 0x80] = cp;
      if (cp != 0xFFFD) reverse.emplace(cp, static_cast<unsigned char>(b));
    }
  }
};

const Cp1251Table& Table() {
  static const Cp1251Table table;
  return table;
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileMessage("Не удалось открыть файл", path, errno));
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      throw FileError(FileMessage("Не удалось прочитать файл", path, error));
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) throw FileError(FileMessage("Не удалось записать файл", path, errno));
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    throw FileError(FileMessage("Не удалось записать файл", path, error));
  };
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Keep the permissions of the file being replaced; a new file gets the usual 0644 less umask.
  struct stat st {};
  mode_t mode = 0666;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(tmpl.c_str());
    throw FileError(FileMessage("Не удалось записать файл", path, error));
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(tmpl.c_str());
    throw FileError(FileMessage("Не удалось записать файл", path, error));
  }
  // The new name must survive a power cut too; a folder that cannot be synced
  // still holds the complete new file.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

namespace {

// UTF-8 to windows-1251; `missing` writes a character the code page lacks.
template <typename Missing>
std::string EncodeCp1251(std::string_view utf8, Missing missing) {
  const Cp1251Table& table = Table();
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (auto it = table.reverse.find(cp); it != table.reverse.end()) {
      out += static_cast<char>(it->second);
    } else {
      missing(out, cp);
    }
  }
  return out;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8, char replacement) {
  return EncodeCp1251(utf8, [replacement](std::string& out, char32_t) { out += replacement; });
}

std::string Utf8ToCp1251CharRefs(std::string_view utf8) {
  return EncodeCp1251(
      utf8, [](std::string& out, char32_t cp) { out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";"; });
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  const Cp1251Table& table = Table();
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    AppendUtf8(out, b < 0x80 ? b : table.upper[b - 0x80]);
  }
  return out;
}

bool FitsCp1251(std::string_view utf8) {
  const Cp1251Table& table = Table();
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x80 && !table.reverse.count(cp)) return false;
  }
  return true;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

void WriteCp1251Lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += Utf8ToCp1251(line);
    bytes += "\r\n";
  }
  WriteFileAtomically(path, bytes);
}

}  // namespace zy
