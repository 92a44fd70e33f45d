/*
 * Tests the text-file layer: windows-1251 conversion both ways, CR LF line ends, atomic
 * replacement of files, guarded reading, Russian error texts and the sweep of temporaries left by
 * interrupted saves. Each test works in its own test::TempDir and checks the folder afterwards
 * with Entries. Failures come from real operating-system limits rather than mocks. FileSizeLimit
 * lowers RLIMIT_FSIZE in this process, and forked children either drop root's rights or die from
 * SIGXFSZ. The code under test therefore meets the same errors it would meet on a full disk or in
 * a read-only install.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

// Returns the bare names of one folder level, dot-files included, sorted so that a comparison does
// not depend on the order the directory yields them.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Cp1251, CyrillicRoundTrip) {
  const std::string text = "Жатецкий хмель, ёж Ё № «Мед» – 5€";
  const std::string bytes = Utf8ToCp1251(text);
  // Ж а т е ц к и й: one byte per letter, as the code page has them.
  EXPECT_EQ(bytes.substr(0, 8), "\xC6\xE0\xF2\xE5\xF6\xEA\xE8\xE9");
  // 33 is the number of characters in text: every one of them, including the guillemets, the dash
  // and the euro sign, becomes exactly one byte.
  EXPECT_EQ(bytes.size(), 33u);
  EXPECT_NE(bytes.find("\xB8\xE6 \xA8 \xB9 \xAB\xCC\xE5\xE4\xBB \x96 5\x88"), std::string::npos);
  EXPECT_EQ(Cp1251ToUtf8(bytes), text);
  EXPECT_TRUE(FitsCp1251(text));
}

// Starts at 0x20, so control bytes are not checked; every other byte must decode to UTF-8 and
// encode back to itself.
TEST(Cp1251, EveryAssignedByteRoundTrips) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string utf8 = Cp1251ToUtf8(one);
    // 0x98 decodes to the marker below, and its round trip is not checked.
    if (b == 0x98) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD") << "the one unassigned byte";
      continue;
    }
    EXPECT_EQ(Utf8ToCp1251(utf8), one) << "byte " << b;
  }
}

TEST(Cp1251, CharactersOutsideTheCodePage) {
  const std::string text = "Saaz ✓ Ω 日本 ok";
  EXPECT_FALSE(FitsCp1251(text));
  // The replacement is per code point: the two characters 日本 give two question marks, not one.
  EXPECT_EQ(Utf8ToCp1251(text), "Saaz ? ? ?? ok");
  // The second argument chooses the replacement character.
  EXPECT_EQ(Utf8ToCp1251(text, '_'), "Saaz _ _ __ ok");
  // XML written by hand keeps them as character references.
  EXPECT_EQ(Utf8ToCp1251CharRefs(text), "Saaz &#10003; &#937; &#26085;&#26412; ok");
  // Text that fits the code page gets no references, only its single bytes.
  EXPECT_EQ(Utf8ToCp1251CharRefs("Мед"), "\xCC\xE5\xE4");
  // A malformed UTF-8 byte is a character the code page cannot hold.
  EXPECT_EQ(Utf8ToCp1251("a\xFF"
                         "b"),
            "a?b");
}

// Only a bare LF gains a CR; an existing CR LF is not doubled, and a lone CR stays as it is.
TEST(ToCrLf, LineEnds) {
  EXPECT_EQ(ToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ToCrLf("\n\n"), "\r\n\r\n");
  EXPECT_EQ(ToCrLf("no break"), "no break");
  EXPECT_EQ(ToCrLf("lone\rcr"), "lone\rcr");
}

TEST(WriteCp1251Lines, EachLineEndsWithCrLf) {
  test::TempDir dir;
  // The empty middle line still gets its own CR LF, and ✓ becomes the default '?'.
  WriteCp1251Lines(dir / "lines.txt", {"Мед", "", "ok ✓"});
  EXPECT_EQ(test::ReadFile(dir / "lines.txt"), "\xCC\xE5\xE4\r\n\r\nok ?\r\n");
}

TEST(WriteFileAtomically, ReplacesAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  WriteFileAtomically(dir / "a.xml", "first");
  // The second text is longer than the first, so a leftover tail from the old content would show
  // in the read below.
  WriteFileAtomically(dir / "a.xml", "second, longer text");
  WriteFileAtomically(dir / "b.xml", "");
  EXPECT_EQ(test::ReadFile(dir / "a.xml"), "second, longer text");
  EXPECT_EQ(test::ReadFile(dir / "b.xml"), "");
  // An empty text still creates the file, and no temporary remains beside either file.
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.xml", "b.xml"}));
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheReplacedFile) {
  test::TempDir dir;
  WriteFileAtomically(dir / "a.ini", "x");
  fs::permissions(dir / "a.ini", fs::perms(0640));
  WriteFileAtomically(dir / "a.ini", "y");
  // Masking with perms::all drops the bits that are not permissions before comparing.
  EXPECT_EQ(fs::status(dir / "a.ini").permissions() & fs::perms::all, fs::perms(0640));
}

TEST(WriteFileAtomically, MissingFolderThrowsNamingTheFile) {
  test::TempDir dir;
  const fs::path target = dir / "no-such-folder" / "ZySettings.xml";
  try {
    WriteFileAtomically(target, "x");
    FAIL() << "written into a missing folder";
  } catch (const FileError& e) {
    // The message must carry the full target path, not just the missing folder.
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
}

// Lowers the largest file this process may write, so that a write fails half-way
// as it would on a full disk; restores the limit at the end.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of killing the
  // process. Only the soft limit is lowered; the hard limit is kept, so the destructor can raise
  // it back. ok_ records whether setrlimit succeeded.
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  // Undoes the constructor in reverse order: the limit is restored while the signal is still
  // ignored.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
  bool ok_ = false;
};

TEST(WriteFileAtomically, FailedWriteLeavesTheOldFileIntact) {
  test::TempDir dir;
  const fs::path target = dir / "ZyData.xml";
  test::WriteFile(target, "the brewer's library");
  // 1 MiB, far past the 4096-byte limit, so the write fails part-way.
  std::string big(1 << 20, 'x');
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    try {
      WriteFileAtomically(target, big);
      ADD_FAILURE() << "a write past the size limit succeeded";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
  }
  // Neither the old content nor the folder may show the failed attempt: the old text stays and no
  // temporary remains.
  EXPECT_EQ(test::ReadFile(target), "the brewer's library");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ZyData.xml"});
}

TEST(ReadFileBytes, ReadsARegularFileThroughALink) {
  test::TempDir dir;
  test::WriteFile(dir / "x.bin", std::string("a\0b\r\n", 5));
  fs::create_symlink(dir / "x.bin", dir / "link.xml");
  // The cap of 5 equals the file's size, so a file exactly at the cap is accepted. The NUL and the
  // CR LF come back untouched.
  EXPECT_EQ(ReadFileBytes(dir / "x.bin", 5), std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReadFileBytes(dir / "link.xml", 5), std::string("a\0b\r\n", 5));
}

TEST(ReadFileBytes, RefusesWhatIsNoRegularFileOrTooLargeWithoutWaiting) {
  // A pipe once blocked the program for ever in open(); /dev/zero grew it past 3 GB.
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.xml").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.xml");
  test::WriteFile(dir / "big.xml", std::string(3 << 20, 'x'));
  // A link is judged by what it points to, so this link must be refused like the pipe itself.
  fs::create_symlink(dir / "pipe.xml", dir / "link-to-pipe.xml");
  struct Case {
    fs::path path;
    std::string message;
  };
  // Each case must throw FileError naming the path in «» and giving the reason. big.xml is 3 << 20
  // bytes against the 2 << 20 cap, hence "3 МБ" and "до 2 МБ".
  const Case cases[] = {
      {dir / "pipe.xml", "это не обычный файл"},
      {dir / "link-to-pipe.xml", "это не обычный файл"},
      {"/dev/zero", "это не обычный файл"},
      {dir / "folder.xml", "это папка"},
      {dir / "absent.xml", "нет такого файла или папки"},
      {dir / "big.xml", "слишком велик (3 МБ): программа открывает файлы до 2 МБ"},
  };
  for (const Case& c : cases) {
    try {
      ReadFileBytes(c.path, size_t{2} << 20);
      ADD_FAILURE() << "read " << c.path;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("«" + c.path.string() + "»"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SystemErrorText, CommonFileErrorsInRussianOthersAsTheSystemSaysThem) {
  const std::pair<int, std::string> cases[] = {
      {ENOENT, "нет такого файла или папки"},
      {EACCES, "доступ запрещён"},
      {EROFS, "файловая система только для чтения"},
      {ENOSPC, "на диске нет места"},
      {EISDIR, "это папка"},
      {EFBIG, "файл слишком велик"},
      {EIO, std::strerror(EIO)},
  };
  // Each errno is checked both as a plain int and as a std::error_code; EIO has no Russian text
  // and falls back to strerror.
  for (const auto& [error, text] : cases) {
    EXPECT_EQ(SystemErrorText(error), text) << error;
    EXPECT_EQ(SystemErrorText(std::make_error_code(static_cast<std::errc>(error))), text) << error;
  }
}

TEST(WriteFileAtomically, ALinkStaysALinkToTheNewFile) {
  test::TempDir dir;
  fs::create_directory(dir / "shared");
  test::WriteFile(dir / "shared" / "ZyData.xml", "old library");
  fs::create_symlink(dir / "shared" / "ZyData.xml", dir / "ZyData.xml");
  // The chain is second-link.xml to ZyData.xml (relative, taken from the link's folder) to
  // shared/ZyData.xml. The write must land at the end of the chain.
  fs::create_symlink("ZyData.xml", dir / "second-link.xml");  // a relative link to the link

  WriteFileAtomically(dir / "second-link.xml", "new library");
  EXPECT_TRUE(fs::is_symlink(dir / "ZyData.xml"));
  EXPECT_TRUE(fs::is_symlink(dir / "second-link.xml"));
  EXPECT_EQ(test::ReadFile(dir / "shared" / "ZyData.xml"), "new library");
  // No temporary is left in the folder that holds the real file.
  EXPECT_EQ(Entries(dir / "shared"), std::vector<std::string>{"ZyData.xml"});
  // ResolveLinks follows both hops to the final regular file.
  EXPECT_EQ(ResolveLinks(dir / "second-link.xml"), dir / "shared" / "ZyData.xml");
}

// Runs `body` in a child process as a user without root's rights (root writes
// into any folder); returns the child's exit status.
int AsUnprivilegedUser(const std::function<int()>& body) {
  // In the child, root drops to uid and gid 65534; the group goes first because after setuid the
  // process may no longer change it. 99 means the drop failed. 98 means the child did not exit
  // normally, for example when it was killed or aborted by an uncaught exception. _exit skips the
  // destructors of the forked copy of the test process.
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(WriteFileAtomically, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  // A shared install: the folder is read-only for the user, the settings file is not.
  test::TempDir dir;
  fs::create_directory(dir / "install");
  test::WriteFile(dir / "install" / "ZySettings.xml", "old settings, longer than the new ones");
  test::WriteFile(dir / "install" / "ZyData.xml", "old library");
  // The temporary folder must be traversable by the unprivileged child.
  fs::permissions(dir.path(), fs::perms(0755));
  fs::permissions(dir / "install" / "ZySettings.xml", fs::perms(0666));
  fs::permissions(dir / "install" / "ZyData.xml", fs::perms(0644));
  // 0555 forbids creating files in install, so a temporary plus rename is impossible there.
  fs::permissions(dir / "install", fs::perms(0555));
  // When the tests run as an ordinary user, the file's owner could still write it, so the write
  // bit is removed for that case.
  if (::geteuid() != 0) fs::permissions(dir / "install" / "ZyData.xml", fs::perms(0444));

  EXPECT_EQ(AsUnprivilegedUser([&] {
              // The old settings are longer than the new ones, so the read after this checks that
              // the file is truncated when written in place.
              WriteFileAtomically(dir / "install" / "ZySettings.xml", "new settings");
              return 0;
            }),
            0);
  EXPECT_EQ(test::ReadFile(dir / "install" / "ZySettings.xml"), "new settings");

  // Neither the folder nor the file: refused, the file as it was.
  EXPECT_EQ(AsUnprivilegedUser([&] {
              try {
                WriteFileAtomically(dir / "install" / "ZyData.xml", "new library");
                return 1;
              } catch (const FileError& e) {
                // The child returns 0 only for a FileError naming the file followed by the EACCES
                // text; 1 and 2 distinguish an unexpected success from a wrong message.
                return std::string(e.what()).find("ZyData.xml»: доступ запрещён") != std::string::npos ? 0 : 2;
              }
            }),
            0);
  EXPECT_EQ(test::ReadFile(dir / "install" / "ZyData.xml"), "old library");
  EXPECT_EQ(Entries(dir / "install"), (std::vector<std::string>{"ZyData.xml", "ZySettings.xml"}));
  // Restores write access so the temporary folder can be removed.
  fs::permissions(dir / "install", fs::perms(0755));
}

TEST(RemoveStaleTemporaries, RemovesWhatAKilledSaveLeftAndNothingElse) {
  test::TempDir dir;
  fs::create_directory(dir / "elsewhere");
  test::WriteFile(dir / "ZyData.xml", "library");
  test::WriteFile(dir / "elsewhere" / "ZyScheme.xml", "schemes");
  fs::create_symlink(dir / "elsewhere" / "ZyScheme.xml", dir / "ZyScheme.xml");

  // A save killed half-way: the process dies (SIGXFSZ) while it writes its temporary.
  auto killedSave = [](const fs::path& file) {
    // Both limits are lowered and SIGXFSZ keeps its default action, so the child dies in the
    // middle of writing its temporary. The lambda reports whether it died by a signal.
    pid_t pid = ::fork();
    if (pid == 0) {
      rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      WriteFileAtomically(file, std::string(1 << 20, 'x'));
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
  };
  ASSERT_TRUE(killedSave(dir / "ZyData.xml"));
  ASSERT_TRUE(killedSave(dir / "ZyScheme.xml"));
  // Four entries: ZyData.xml, the ZyScheme.xml link, elsewhere, and one temporary. elsewhere has
  // two because the linked file's temporary goes beside the link's target.
  ASSERT_EQ(Entries(dir.path()).size(), 4u) << "each killed save leaves its temporary";
  ASSERT_EQ(Entries(dir / "elsewhere").size(), 2u);

  // A save still running holds its temporary; the user's own files look alike but are not ours.
  const fs::path running = dir / ".ZyData.xml.a1b2c3.zytmp";
  test::WriteFile(running, "being written");
  int held = ::open(running.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Each of these names lacks one part of that pattern, so none may be taken for a temporary.
  for (const char* name : {".hidden", ".ZyData.xml.a1b2c3", "ZyData.xml.zytmp", ".zytmp"})
    test::WriteFile(dir / name, "mine");

  // Only the two unlocked leftovers go, including the one in elsewhere reached through the link.
  RemoveStaleTemporaries(dir.path());
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{".ZyData.xml.a1b2c3", ".ZyData.xml.a1b2c3.zytmp", ".hidden", ".zytmp",
                                      "ZyData.xml", "ZyData.xml.zytmp", "ZyScheme.xml", "elsewhere"}));
  EXPECT_EQ(Entries(dir / "elsewhere"), std::vector<std::string>{"ZyScheme.xml"});
  EXPECT_EQ(test::ReadFile(dir / "ZyData.xml"), "library");
  ::close(held);

  // A later save of the file sweeps its own leftovers too.
  ASSERT_TRUE(killedSave(dir / "ZyData.xml"));
  // The new leftover goes, and so does the formerly locked temporary, now that its descriptor is
  // closed: the list below no longer has it.
  WriteFileAtomically(dir / "ZyData.xml", "new library");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{".ZyData.xml.a1b2c3", ".hidden", ".zytmp", "ZyData.xml",
                                                           "ZyData.xml.zytmp", "ZyScheme.xml", "elsewhere"}));
}

}  // namespace
}  // namespace zy
