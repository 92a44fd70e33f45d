// zymarta-cli calc end to end: the built program run on fixture files, its
// exit status, its JSON line and its error output.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <variant>

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/utf8.h"
#include "support/test_support.h"

extern char** environ;

namespace zy {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using ::testing::HasSubstr;

const std::filesystem::path kFixtures = ZY_FIXTURES;
const std::filesystem::path kRecipe = kFixtures / "recipe_every_table_as_saved.xml";

struct CliRun {
  int status = -1;
  std::string out, err;
};

// Runs zymarta-cli with `args`, its output and errors captured.
CliRun RunCli(const std::vector<std::string>& args) {
  TempDir capture;
  std::string outPath = (capture / "out").string(), errPath = (capture / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = {ZY_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  CliRun run;
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, ZY_CLI, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << ZY_CLI;
    return run;
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

// --- A small strict JSON reader, enough to check the output's shape --------------

struct Json;
using JsonObject = std::vector<std::pair<std::string, Json>>;  // members in written order
using JsonArray = std::vector<Json>;

struct Json {
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> v;

  const Json& operator[](std::string_view key) const {
    for (const auto& [k, value] : object())
      if (k == key) return value;
    throw std::runtime_error("no member " + std::string(key));
  }
  const Json& operator[](size_t i) const { return array().at(i); }
  const std::string& str() const { return std::get<std::string>(v); }
  const JsonArray& array() const { return *std::get<std::shared_ptr<JsonArray>>(v); }
  const JsonObject& object() const { return *std::get<std::shared_ptr<JsonObject>>(v); }
  std::vector<std::string> keys() const {
    std::vector<std::string> k;
    for (const auto& member : object()) k.push_back(member.first);
    return k;
  }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}

  // The whole text must be one value.
  Json Document() {
    Json value = Value();
    Blank();
    if (i_ != s_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " at offset " + std::to_string(i_));
  }
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool Take(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected ") + c);
  }
  bool Word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  Json Value() {
    Blank();
    if (i_ >= s_.size()) Fail("unexpected end");
    char c = s_[i_];
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') return Json{String()};
    if (Word("true")) return Json{true};
    if (Word("false")) return Json{false};
    if (Word("null")) return Json{nullptr};
    size_t start = i_;
    if (s_[i_] == '-') ++i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    if (i_ == start || (s_[start] == '-' && i_ == start + 1)) Fail("unexpected character");
    return Json{ParseNumber(s_.substr(start, i_ - start))};
  }
  std::string String() {
    Expect('"');
    std::string out;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (static_cast<unsigned char>(c) < 0x20) Fail("raw control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) Fail("unfinished escape");
      char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (i_ + 4 > s_.size()) Fail("short \\u escape");
          char32_t cp = 0;
          for (int k = 0; k < 4; ++k, ++i_) {
            char h = s_[i_];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) Fail("bad \\u escape");
            cp = cp * 16 + static_cast<char32_t>(digit);
          }
          AppendUtf8(out, cp);
          break;
        }
        default: Fail("unknown escape");
      }
    }
    Expect('"');
    return out;
  }
  Json Array() {
    Expect('[');
    auto array = std::make_shared<JsonArray>();
    if (!Take(']')) {
      do array->push_back(Value());
      while (Take(','));
      Expect(']');
    }
    return Json{array};
  }
  Json Object() {
    Expect('{');
    auto object = std::make_shared<JsonObject>();
    if (!Take('}')) {
      do {
        Blank();
        std::string key = String();
        Expect(':');
        object->emplace_back(std::move(key), Value());
      } while (Take(','));
      Expect('}');
    }
    return Json{object};
  }

  std::string_view s_;
  size_t i_ = 0;
};

// The output must be exactly one line holding one JSON object.
Json ParseOutput(const std::string& out) {
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "more than one line";
  return JsonReader(out).Document();
}

std::vector<std::string> Texts(const Json& array, std::string_view key) {
  std::vector<std::string> texts;
  for (const Json& row : array.array()) texts.push_back(row[key].str());
  return texts;
}

// The recipe file with one text replaced (texts in UTF-8), written into `dir`.
std::filesystem::path RecipeWith(const TempDir& dir, std::string_view from, std::string_view to) {
  std::string bytes = ReadFile(kRecipe);
  std::string f = Utf8ToCp1251(from);
  size_t at = bytes.find(f);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, f.size(), Utf8ToCp1251(to));
  WriteFile(dir / "recipe.xml", bytes);
  return dir / "recipe.xml";
}

// --- Tests ---------------------------------------------------------------------

TEST(CliCalc, GoodRecipePrintsTheWorksheetAsOneJsonLine) {
  TempDir data;
  CliRun run = RunCli({"calc", "--data-dir", data.path().string(), kRecipe.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  Json j = ParseOutput(run.out);

  EXPECT_EQ(j.keys(), (std::vector<std::string>{
                          "name",
                          "style",
                          "batch_size",
                          "working_volume",
                          "efficiency",
                          "boil_time",
                          "fermentation_days",
                          "attenuation",
                          "yeast",
                          "hydromodule",
                          "og",
                          "og_plato",
                          "fg",
                          "fg_plato",
                          "ibu",
                          "colour",
                          "colour_unit",
                          "abv",
                          "grain_total",
                          "hop_total",
                          "dry_hop_caption",
                          "swatch",
                          "balance",
                          "style_ranges",
                          "grains",
                          "hops",
                          "dry_hops",
                          "miscs",
                          "mash",
                          "mash_comment",
                      }));
  const std::pair<const char*, const char*> fields[] = {
      {"name", "Янтарный эль & <Mittelfrüh>"},
      {"style", "American Amber Ale"},
      {"batch_size", "20"},
      {"working_volume", "20"},
      {"fermentation_days", "21"},
      {"hydromodule", "3.5"},
      {"og", "1.06"},
      {"og_plato", "15"},
      {"fg", "1.013"},
      {"ibu", "30.01"},
      {"colour", "10.9"},
      {"colour_unit", "srm"},
      {"abv", "6.38"},
      {"grain_total", "5 кг"},
      {"hop_total", "35 гр"},
      {"dry_hop_caption", "Сухое охмеление (50 гр)"},
  };
  for (const auto& [key, value] : fields) EXPECT_EQ(j[key].str(), value) << key;
  EXPECT_EQ(std::get<double>(j["balance"]["min"].v), 42);
  EXPECT_EQ(std::get<double>(j["balance"]["max"].v), 89);

  const JsonArray& ranges = j["style_ranges"].array();
  ASSERT_EQ(ranges.size(), 5u);
  EXPECT_EQ(ranges[0]["text"].str(), "НП:   1.045 - 1.060 (11.25 - 15)");
  EXPECT_FALSE(std::get<bool>(ranges[0]["out_of_range"].v));
  EXPECT_TRUE(std::get<bool>(ranges[4]["out_of_range"].v));  // 6.38 % against 4.5 - 6.0

  EXPECT_EQ(j["grains"][0].keys(), (std::vector<std::string>{"name", "colour", "extract", "kg", "share"}));
  EXPECT_EQ(Texts(j["grains"], "share"), (std::vector<std::string>{"90", "10"}));
  EXPECT_EQ(Texts(j["hops"], "ibu"), (std::vector<std::string>{"24.98", "5.03"}));
  EXPECT_EQ(Texts(j["hops"], "form"), (std::vector<std::string>{"Гранулы", "Шишки"}));
  EXPECT_EQ(Texts(j["dry_hops"], "share"), (std::vector<std::string>{"60", "40"}));
  EXPECT_EQ(Texts(j["miscs"], "name"), std::vector<std::string>{"Ирландский мох"});
  EXPECT_EQ(Texts(j["mash"], "temp"), (std::vector<std::string>{"67", "72", "78"}));
  const JsonArray& comment = j["mash_comment"].array();
  ASSERT_EQ(comment.size(), 3u);
  EXPECT_EQ(comment[0].str(), "Засыпать солод при 70 °C.");
  EXPECT_EQ(comment[1].str(), "");
}

TEST(CliCalc, ANumberThatIsNotOneExits1WithTheWorksheetAsItStands) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* error;
    const char* name;  // the name field afterwards
    const char* colour;
  } cases[] = {
      // The recalculation stops at the hops: the file's values are filled in, the colour already recomputed.
      {"hop time", "<hoptime>60</hoptime>", "<hoptime>60.5</hoptime>", "«60.5» не является целым числом",
       "Янтарный эль & <Mittelfrüh>", "10.9"},
      // The batch size is read before anything is filled: the worksheet stays as start-up left it.
      {"batch size", "<part>20</part>", "<part>20 л</part>", "«20 л» не является числом", "Zymarta Rus рус", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data, in;
    CliRun run = RunCli({"calc", RecipeWith(in, c.from, c.to).string(), "--data-dir", data.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(c.error));
    Json j = ParseOutput(run.out);
    EXPECT_EQ(j["name"].str(), c.name);
    EXPECT_EQ(j["colour"].str(), c.colour);
  }
}

TEST(CliCalc, UnreadableFileExits2WithoutJson) {
  TempDir data, in;
  WriteFile(in / "text.xml", Utf8ToCp1251("Солод 5 кг, хмель 35 г\r\n"));
  WriteFile(in / "truncated.xml", ReadFile(kRecipe).substr(0, 700));
  // A pipe once blocked the run for ever, /dev/zero grew it past 3 GB.
  ASSERT_EQ(::mkfifo((in / "x.xml").c_str(), 0600), 0);
  WriteFile(in / "huge.xml", "");
  std::filesystem::resize_file(in / "huge.xml", size_t{80} << 20);
  const struct {
    std::filesystem::path file;
    const char* error;
  } cases[] = {
      {in / "text.xml", "Ошибка XML"},
      {in / "truncated.xml", "Ошибка XML"},
      {in / "missing.xml", "missing.xml»: нет такого файла или папки"},
      {in / "x.xml", "x.xml»: это не обычный файл"},
      {"/dev/zero", "«/dev/zero»: это не обычный файл"},
      {in / "huge.xml", "huge.xml» слишком велик (80 МБ): программа открывает файлы до 64 МБ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    CliRun run = RunCli({"calc", "--data-dir", data.path().string(), c.file.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
}

TEST(CliCalc, DataDirIsCreatedWithItsFiles) {
  TempDir parent;
  std::filesystem::path data = parent / "новая" / "папка";
  CliRun run = RunCli({"calc", "--data-dir", data.string(), kRecipe.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::is_directory(data / "temp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "ZySettings.xml"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "ZyData.xml"));
  EXPECT_EQ(ParseOutput(run.out)["name"].str(), "Янтарный эль & <Mittelfrüh>");
}

TEST(CliCalc, SettingsOfTheDataDirApply) {
  TempDir data;
  WriteCp1251Lines(data / "ZySettings.xml",
                   {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings><procboil>10</procboil>"
                    "<bruh>2</bruh><srmebc>ebc</srmebc><batchSize>20</batchSize></settings>"});
  CliRun run = RunCli({"calc", "--data-dir", data.path().string(), kRecipe.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  Json j = ParseOutput(run.out);
  EXPECT_EQ(j["colour_unit"].str(), "ebc");
  EXPECT_EQ(Texts(j["grains"], "colour"), (std::vector<std::string>{"5.9", "118.2"}));
  EXPECT_EQ(j["working_volume"].str(), "22");
}

TEST(CliCalc, StartUpErrorExits1AfterPrintingTheRecipe) {
  TempDir data;
  WriteFile(data / "ZySettings.xml", "<settings><batchSize>20</batchSize>");
  CliRun run = RunCli({"calc", "--data-dir", data.path().string(), kRecipe.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("ZySettings.xml"));
  EXPECT_EQ(ParseOutput(run.out)["og"].str(), "1.06");
  EXPECT_EQ(ReadFile(data / "ZySettings.xml"), "<settings><batchSize>20</batchSize>");
}

}  // namespace
}  // namespace zy
