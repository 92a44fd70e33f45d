// zymarta-cli window end to end: every window with a model driven by its own
// names, the JSON it prints, and how it stops.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/test_support.h"

namespace zy {
namespace {

using test::CliRun;
using test::RunCli;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// Example recipe loaded with --recipe by the cases that need a filled worksheet.
const std::string kExample = std::string(ZY_EXAMPLES) + "/amber-ale.xml";

// The first entry of args is the window name, and the rest follow --data-dir. An empty printed
// list means stdout must be empty, and an empty error means stderr must be empty.
struct WindowCase {
  const char* source;
  std::vector<std::string> args;  // after "window NAME --data-dir DIR"
  int status;
  std::vector<std::string> printed;  // parts of the JSON line
  std::string error;                 // part of stderr
};

TEST(WindowCommand, DrivesEveryWindowByItsNames) {
  // Key texts use \b for backspace and \n for Enter. In the hydrometer case an out-of-range
  // temperature prints the message on stderr and resets the box to 71, yet the exit status stays
  // 0. A text that is not a number exits 1 and skips the later commands, so Edit1kp keeps 3 and
  // label1alc shows 4.8, but one JSON line still comes out. Unknown handlers, controls and windows
  // exit 2 with nothing on stdout.
  const WindowCase cases[] = {
      {"alcohol",
       {"Form2alc", "set", "Edit1np=16", "set", "Edit1kp=4", "call", "ComputeAlcohol", "print"},
       0,
       {R"("Labelnp":{"text":"1.064")", R"("Labelkp":{"text":"1.016")", R"("label1alc":{"text":"6.57")",
        R"("main":{}})"},
       ""},
      {"water: typed keys, the hydromodule handed back on closing",
       {"Form2wtr", "--recipe", kExample, "key", R"(Edit1gm=\b\b\b5)", "call", "FormClose", "print"},
       0,
       {R"("Edit1gm":{"text":"5")", R"("Labelz":{"text":"23.5")", R"("Labeli":{"text":"35.17")",
        R"("main":{"Edit2gm":{"text":"5")"},
       ""},
      {"carbonation opened on an empty recipe",
       {"Form2karb", "print"},
       0,
       {R"("Edit4np":{"text":"12")", R"("label3kro":{"text":"1.124")", R"("Label3dext":{"text":"86.957")",
        R"("UpDown1":{"text":"","checked":false,"enabled":true,"visible":true,"colour":"#000000","minimum":-999,)"},
       ""},
      {"dilution: a wanted volume above the current one",
       {"Form2razb", "set", "Edit4jelpart=24", "call", "ComputeBoilOff", "print"},
       0,
       {R"("Label12itognp":{"text":"11.67")", R"("Label9time":{"text":"0 : -24")"},
       ""},
      {"hydrometer: a temperature out of range is answered and put back",
       {"Form1Calibr", "key", R"(Edit3=2\n)", "print"},
       0,
       {R"("Edit3":{"text":"71")", R"("label1":{"text":"0")"},
       "Температура должна быть от 0 до 71 °C"},
      {"labels: tick boxes clicked",
       {"Form2printlabel", "--recipe", kExample, "call", "CheckBox1dateClick", "call", "CheckBox1commClick", "print"},
       0,
       {R"("CheckBox1date":{"text":"Дата","checked":false)",
        R"("WebBrowser1prew":{"text":"<h3>Янтарный эль</h3>Стиль: <u>American Amber Ale</u>)", R"(Алк: 5.68 %<br>")"},
       ""},
      {"mash: a typical rest added",
       {"Form2zatir", "call", "SpeedButton2Click", "print"},
       0,
       {R"("Grid1":{"rows":[["","Темп-ра, гр","Время, мин.","Удалить"],["","52","20","X"]]})"},
       ""},
      {"settings: the batch size saved into the recipe",
       {"Form2set", "key", R"(Edit2part=x5\n)", "call", "UpDown1Click", "call", "Button1Click", "print"},
       0,
       {R"("Edit2part":{"text":"206")", R"("main":{"Edit2partbruh":{"text":"206")"},
       ""},
      {"reference: the hops listing",
       {"Form2styles", "call", "N8Click", "print"},
       0,
       {R"("Form2styles":{"text":"Хмель")", R"("Grid1styles":{"rows":[["","Название","Альфа","Тип","Удалить"])"},
       ""},
      {"controller export: the name transliterated, the text line and the preview of the example recipe",
       {"Form2duino", "--recipe", kExample, "print"},
       0,
       {R"("Edit1name":{"text":"Yantarnyy el")", R"("Edit1":{"text":"Yantarnyy el,3,67,72,78,60,20,5,60,2,60,10;")",
        R"(["1 пауза","67","60"])"},
       ""},
      {"controller export over an imported BeerXML recipe: its name cut to the box's 15 characters",
       {"Form2duino", "--beerxml", ZY_BEERXML_CORPUS "/beersmith2-dr-smurtos-golden-ale-crlf.xml", "print"},
       0,
       {R"("Edit1name":{"text":"Dr Smurto's Gol")"},
       ""},
      {"a text that is not a number: the rest skipped, one print",
       {"Form2alc", "set", "Edit1np=.", "call", "ComputeAlcohol", "set", "Edit1kp=5", "print"},
       1,
       {R"("Edit1np":{"text":".")", R"("Edit1kp":{"text":"3")", R"("label1alc":{"text":"4.8")"},
       "«.» не является числом"},
      {"an unknown handler", {"Form2alc", "call", "Foo", "print"}, 2, {}, "нет обработчика «Foo»"},
      {"an unknown control", {"Form2wtr", "set", "Edit9=1", "print"}, 2, {}, "нет элемента «Edit9»"},
      {"an unknown window", {"Form2xyz", "print"}, 2, {}, "Нет окна «Form2xyz»"},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.source);
    // Each case gets a fresh data directory, so none sees files written by an earlier one.
    TempDir data;
    // Arguments are assembled as window NAME --data-dir DIR followed by the case's remaining
    // commands, matching the layout noted on WindowCase::args.
    std::vector<std::string> args = {"window", c.args.front(), "--data-dir", data.path().string()};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    CliRun run = RunCli(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const std::string& part : c.printed) EXPECT_THAT(run.out, HasSubstr(part));
    // Where output is expected it must be exactly one newline-terminated JSON line, even if the
    // line holds several windows (such as "main").
    if (c.printed.empty())
      EXPECT_EQ(run.out, "");
    else
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one JSON line";
    if (c.error.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_THAT(run.err, HasSubstr(c.error));
  }
}

// A missing window name, set without "=", an unknown command word, and --recipe without a path
// each give exit status 64 with usage text naming "zymarta-cli window".
TEST(WindowCommand, CommandLinesItCannotRead) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"window"},
                                                                             {"window", "Form2alc", "set", "Edit1np"},
                                                                             {"window", "Form2alc", "press", "x"},
                                                                             {"window", "Form2alc", "--recipe"}}) {
    CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64) << args.back();
    EXPECT_THAT(run.err, HasSubstr("zymarta-cli window")) << args.back();
  }
}

}  // namespace
}  // namespace zy
