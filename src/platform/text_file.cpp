#include "platform/text_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/number_text.h"
#include "platform/user_error.h"
#include "platform/utf8.h"

namespace zy {

namespace {

std::string FileMessage(const char* what, const std::filesystem::path& path, int error) {
  return std::string(what) + " «" + path.string() + "»: " + SystemErrorText(error);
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

namespace {

// Closes a descriptor at the end of its scope.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int d = -1) : fd(d) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string Megabytes(uintmax_t bytes) {
  return FormatNumber(RoundTo(static_cast<double>(bytes) / (1 << 20), 1)) + " МБ";
}

// Returns 0 or the error that stopped the writing.
int WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

// Temporary files are named ".NAME.XXXXXX.zytmp", so that a start-up can
// tell its own leftovers from the user's files.
constexpr std::string_view kTemporarySuffix = ".zytmp";
constexpr size_t kTemporaryRandom = 6;

bool IsTemporaryName(std::string_view entry) {
  size_t tail = 1 + kTemporaryRandom + kTemporarySuffix.size();  // ".XXXXXX.zytmp"
  return entry.size() > 1 + tail && entry.front() == '.' && entry.ends_with(kTemporarySuffix) &&
         entry[entry.size() - tail] == '.';
}

bool IsTemporaryOf(std::string_view entry, const std::string& name) {
  return IsTemporaryName(entry) && entry.size() == 1 + name.size() + 1 + kTemporaryRandom + kTemporarySuffix.size() &&
         entry.substr(1, name.size()) == name;
}

// A save that is still running holds a lock on its temporary; the lock dies with the process.
void RemoveIfStale(const std::filesystem::path& temporary) {
  Descriptor d{::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (d.fd >= 0 && ::flock(d.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(temporary.c_str());
}

std::vector<std::filesystem::path> Entries(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> entries;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    entries.push_back(it->path());
  return entries;
}

void RemoveStaleTemporariesOf(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  const std::string name = file.filename().string();
  for (const auto& entry : Entries(dir))
    if (IsTemporaryOf(entry.filename().string(), name)) RemoveIfStale(entry);
}

// The folder cannot take a temporary file but the file itself may be written:
// it is rewritten where it stands.
void WriteInPlace(const std::filesystem::path& path, const std::filesystem::path& target, std::string_view bytes) {
  auto fail = [&](int error) { throw FileError(FileMessage("Не удалось записать файл", path, error)); };
  Descriptor d{::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)};
  if (d.fd < 0) fail(errno);
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) fail(errno);
  if (!S_ISREG(st.st_mode)) throw FileError("Не удалось записать файл «" + path.string() + "»: это не обычный файл");
  if (::ftruncate(d.fd, 0) != 0) fail(errno);
  if (int error = WriteAll(d.fd, bytes)) fail(error);
  if (::fsync(d.fd) != 0) fail(errno);
  int fd = d.fd;
  d.fd = -1;
  if (::close(fd) != 0) fail(errno);
}

}  // namespace

std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
    std::filesystem::path to = std::filesystem::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

std::string ReadFileBytes(const std::filesystem::path& path, size_t maxBytes) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer for ever.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (d.fd < 0) throw FileError(FileMessage("Не удалось открыть файл", path, errno));
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) throw FileError(FileMessage("Не удалось прочитать файл", path, errno));
  if (S_ISDIR(st.st_mode)) throw FileError(FileMessage("Не удалось открыть файл", path, EISDIR));
  if (!S_ISREG(st.st_mode)) throw FileError("Не удалось открыть файл «" + path.string() + "»: это не обычный файл");
  auto tooLarge = [&](const std::string& size) {
    return FileError("Файл «" + path.string() + "» слишком велик (" + size + "): программа открывает файлы до " +
                     Megabytes(maxBytes));
  };
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) throw tooLarge(Megabytes(static_cast<uintmax_t>(st.st_size)));
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(d.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(FileMessage("Не удалось прочитать файл", path, errno));
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // A file that grows while it is read, or one of the system's own that tells no size.
    if (bytes.size() > maxBytes) throw tooLarge("больше " + Megabytes(maxBytes));
  }
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = ResolveLinks(path);
  const std::filesystem::path dir = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  auto fail = [&](int error) { throw FileError(FileMessage("Не удалось записать файл", path, error)); };

  std::string temporary;
  Descriptor d;
  for (int attempt = 0; d.fd < 0; ++attempt) {
    temporary = (dir / ("." + target.filename().string() + ".XXXXXX" + std::string(kTemporarySuffix))).string();
    d.fd = ::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (d.fd < 0) {
      int error = errno;
      if ((error == EACCES || error == EPERM) && ::access(target.c_str(), W_OK) == 0) {
        WriteInPlace(path, target, bytes);
        return;
      }
      fail(error);
    }
    // The lock marks the temporary as in use until the rename. A sweep that
    // removed it in the moment before the lock was taken makes us start again.
    struct stat mine {
    }, named{};
    if (::flock(d.fd, LOCK_EX) == 0 && ::fstat(d.fd, &mine) == 0 && ::stat(temporary.c_str(), &named) == 0 &&
        mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
      break;
    ::close(d.fd);
    d.fd = -1;
    if (attempt == 3) fail(ENOENT);
  }
  auto failRemoving = [&](int error) {
    ::unlink(temporary.c_str());
    fail(error);
  };
  if (int error = WriteAll(d.fd, bytes)) failRemoving(error);
  // Keep the permissions of the file being replaced; a new file gets the usual 0644 less umask.
  struct stat st {};
  mode_t mode = 0666;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (::fchmod(d.fd, mode) != 0 || ::fsync(d.fd) != 0) failRemoving(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) failRemoving(errno);
  // The new name must survive a power cut too; a folder that cannot be synced
  // still holds the complete new file.
  Descriptor folder{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
  // What earlier saves of this file, killed half-way, left behind.
  RemoveStaleTemporariesOf(target);
}

void RemoveStaleTemporaries(const std::filesystem::path& dir) {
  for (const auto& entry : Entries(dir)) {
    std::error_code ec;
    if (IsTemporaryName(entry.filename().string()))
      RemoveIfStale(entry);
    else if (std::filesystem::is_symlink(std::filesystem::symlink_status(entry, ec)))
      RemoveStaleTemporariesOf(ResolveLinks(entry));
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
