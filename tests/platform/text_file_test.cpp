#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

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
  EXPECT_EQ(bytes.size(), 33u);
  EXPECT_NE(bytes.find("\xB8\xE6 \xA8 \xB9 \xAB\xCC\xE5\xE4\xBB \x96 5\x88"), std::string::npos);
  EXPECT_EQ(Cp1251ToUtf8(bytes), text);
  EXPECT_TRUE(FitsCp1251(text));
}

TEST(Cp1251, EveryAssignedByteRoundTrips) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string utf8 = Cp1251ToUtf8(one);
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
  EXPECT_EQ(Utf8ToCp1251(text), "Saaz ? ? ?? ok");
  EXPECT_EQ(Utf8ToCp1251(text, '_'), "Saaz _ _ __ ok");
  // XML written by hand keeps them as character references.
  EXPECT_EQ(Utf8ToCp1251CharRefs(text), "Saaz &#10003; &#937; &#26085;&#26412; ok");
  EXPECT_EQ(Utf8ToCp1251CharRefs("Мед"), "\xCC\xE5\xE4");
  // A malformed UTF-8 byte is a character the code page cannot hold.
  EXPECT_EQ(Utf8ToCp1251("a\xFF"
                         "b"),
            "a?b");
}

TEST(ToCrLf, LineEnds) {
  EXPECT_EQ(ToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ToCrLf("\n\n"), "\r\n\r\n");
  EXPECT_EQ(ToCrLf("no break"), "no break");
  EXPECT_EQ(ToCrLf("lone\rcr"), "lone\rcr");
}

TEST(WriteCp1251Lines, EachLineEndsWithCrLf) {
  test::TempDir dir;
  WriteCp1251Lines(dir / "lines.txt", {"Мед", "", "ok ✓"});
  EXPECT_EQ(test::ReadFile(dir / "lines.txt"), "\xCC\xE5\xE4\r\n\r\nok ?\r\n");
}

TEST(WriteFileAtomically, ReplacesAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  WriteFileAtomically(dir / "a.xml", "first");
  WriteFileAtomically(dir / "a.xml", "second, longer text");
  WriteFileAtomically(dir / "b.xml", "");
  EXPECT_EQ(test::ReadFile(dir / "a.xml"), "second, longer text");
  EXPECT_EQ(test::ReadFile(dir / "b.xml"), "");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.xml", "b.xml"}));
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheReplacedFile) {
  test::TempDir dir;
  WriteFileAtomically(dir / "a.ini", "x");
  fs::permissions(dir / "a.ini", fs::perms(0640));
  WriteFileAtomically(dir / "a.ini", "y");
  EXPECT_EQ(fs::status(dir / "a.ini").permissions() & fs::perms::all, fs::perms(0640));
}

TEST(WriteFileAtomically, MissingFolderThrowsNamingTheFile) {
  test::TempDir dir;
  const fs::path target = dir / "no-such-folder" / "ZySettings.xml";
  try {
    WriteFileAtomically(target, "x");
    FAIL() << "written into a missing folder";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
}

// Lowers the largest file this process may write, so that a write fails half-way
// as it would on a full disk; restores the limit at the end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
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
  EXPECT_EQ(test::ReadFile(target), "the brewer's library");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ZyData.xml"});
}

TEST(ReadFileBytes, ReadsBytesAndNamesAMissingFile) {
  test::TempDir dir;
  test::WriteFile(dir / "x.bin", std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReadFileBytes(dir / "x.bin"), std::string("a\0b\r\n", 5));
  try {
    ReadFileBytes(dir / "absent.xml");
    FAIL() << "read a missing file";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("absent.xml"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zy
