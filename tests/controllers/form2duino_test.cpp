// The export window's model in the running application, sending to a fake
// network controller on 127.0.0.1: what each button sends, what it asks and
// shows, the address check, and the text line's file.

#include "controllers/form2duino.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "support/app_fixture.h"
#include "support/peer_process.h"

namespace zy {
namespace {

using test::FakeController;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The exact request line the controller must receive for the worked example in slot 1.
constexpr std::string_view kExampleUpload =
    "GET /saverec.htm?nr=1&name=Pivo&P0=62&P1=67&P2=72&P3=76&P4=&P5=&P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=60&P13=15&"
    "P14=5&P15=&P16=&";

// AppFixture provides app, dialogs and dir. The constructor fills the worksheet name and boil
// time, the rests through the mash model, and four boil-hop rows whose last column is the time, so
// opening the window yields the Pivo example.
class Form2duinoTest : public ::testing::Test, public test::AppFixture {
 protected:
  Form2duinoTest() {
    // Пиво: rests 67/60, 72/20, 76/5, boil 60, hops timed 60, 60, 15, 5.
    RecipeWorksheet& w = app.worksheet();
    w.recipeName.text = "Пиво";
    w.boilTime.text = "60";
    for (auto [t, m] : {std::pair{"67", "60"}, {"72", "20"}, {"76", "5"}}) app.mash().AppendRest(t, m);
    for (const char* time : {"60", "60", "15", "5"})
      w.AppendRow(WorksheetTable::BoilHops, {"", "Saaz", "3", "10", time});
  }
  // The form belongs to app and is returned by reference, so state persists between calls within
  // one test.
  Form2duino& form() { return app.controllerForm(); }
  // Opens the window addressed to `peer`, as the brewer types its address.
  void OpenFor(const FakeController& peer) {
    app.Mashtron1Click();
    ASSERT_TRUE(form().shown);
    form().address.text = peer.address();
  }
};

// With no ipkettlenet setting the address is 192.168.1.10. The name box is trimmed, transliterated
// and cut to 15, so the trailing blank of "Yolka  svetloe " comes from the cut. The line uses the
// untrimmed name cut to 20, and the slot box offers 12 items. Reopening picks up a changed
// setting, and FormClose clears the line and hides the window.
TEST_F(Form2duinoTest, OpeningFillsTheWindowFromTheRecipeAndTheSettings) {
  app.worksheet().recipeName.text = "  Ёлка; светлое очень ";
  app.Mashtron1Click();
  ASSERT_TRUE(form().shown);
  EXPECT_EQ(form().address.text, "192.168.1.10");
  EXPECT_EQ(form().name.text, "Yolka  svetloe ") << "trimmed, transliterated, cut to 15";
  EXPECT_EQ(form().line.text, "  Yolka  svetloe och,3,67,72,76,60,20,5,60,3,60,15,5;") << "the line keeps the blanks";
  EXPECT_EQ(form().preview.Cell(1, 1), "62");
  EXPECT_EQ(form().preview.Cell(2, 12), "5");
  EXPECT_EQ(form().slot.text, "Рецепт 1");
  EXPECT_EQ(form().slot.items.size(), 12u);
  EXPECT_THAT(dialogs.errors, IsEmpty());

  app.settings().Set("ipkettlenet", "kettlenet.local:8080");
  app.Mashtron1Click();
  EXPECT_EQ(form().address.text, "kettlenet.local:8080");

  form().FormClose();
  EXPECT_EQ(form().line.text, "");
  EXPECT_FALSE(form().shown);
}

TEST_F(Form2duinoTest, AFirstRestThatIsNotAWholeNumberKeepsTheWindowClosed) {
  // Cell (1,1) is the first rest's temperature; 67.5 makes the open fail with an error quoting
  // that text.
  app.mash().rests.SetCell(1, 1, "67.5");
  app.Mashtron1Click();
  EXPECT_FALSE(form().shown);
  EXPECT_THAT(dialogs.errors, ElementsAre(HasSubstr("67.5")));
}

// The first upload goes to slot 1 unchanged. Item index 11 is then sent as nr=12, and the retyped
// name " Ёлка; 1 " is trimmed and transliterated to "Yolka  1". The 14 characters of
// "nr=1&name=Pivo" are swapped for that new head.
TEST_F(Form2duinoTest, TheUploadSendsTheExampleByteForByteIntoTheChosenSlot) {
  FakeController peer(dir.path(), "ok");
  OpenFor(peer);
  form().Button3Click();
  form().slot.itemIndex = 11;
  form().name.text = " Ёлка; 1 ";
  app.Run([&] { form().Call("Button3Click"); });
  std::string second(kExampleUpload);
  second.replace(second.find("nr=1&name=Pivo"), 14, "nr=12&name=Yolka%20%201");
  EXPECT_THAT(peer.Requests(), ElementsAre(kExampleUpload, second));
  EXPECT_THAT(dialogs.errors, IsEmpty());
  EXPECT_THAT(dialogs.questions, IsEmpty());
}

// Answers are consumed in order, so the first press of each button is declined and sends nothing,
// while the second is accepted. Both commands go to /upiv.htm.
TEST_F(Form2duinoTest, MashAndBoilAskFirstAndSendOnlyOnYes) {
  FakeController peer(dir.path(), "ok");
  OpenFor(peer);
  dialogs.answers = {false, true, false, true};
  form().Button5Click();
  form().Button5Click();
  form().Button6Click();
  form().Button6Click();
  EXPECT_THAT(dialogs.questions,
              ElementsAre(kStartMashingQuestion, kStartMashingQuestion, kStartBoilingQuestion, kStartBoilingQuestion));
  EXPECT_THAT(peer.Requests(),
              ElementsAre("GET /upiv.htm?P=1&TZ=62&T1=67&T2=72&T3=76&T4=&T5=&V1=60&V2=20&V3=5&V4=&V5=&",
                          "GET /upiv.htm?P=20&VV=60&H1=60&H2=15&H3=5&H4=&H5=&"));
  EXPECT_THAT(dialogs.errors, IsEmpty());
}

TEST_F(Form2duinoTest, TheConnectionCheckAsksForTheRoot) {
  FakeController peer(dir.path(), "ok");
  OpenFor(peer);
  form().Button4Click();
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /"));
  EXPECT_THAT(dialogs.errors, IsEmpty()) << "a successful check shows nothing";
}

// What the brewer sees when the device fails in each way; a long answer is
// still an answer.
TEST_F(Form2duinoTest, FailuresOfTheDevice) {
  // Each mode makes the controller fail differently. For a failure, the upload shows
  // kControllerUnreachable and the check shows the transport's message, whereas "big" answers both
  // without an error.
  struct Case {
    std::string mode;  // "" for a port where nothing listens
    std::optional<std::string> checkError;
  } cases[] = {
      {"", "Проверка соединения не удалась: Failed to connect to 127.0.0.1 port"},
      {"error", "Проверка соединения не удалась: HTTP/1.0 500 Internal Server Error"},
      {"silent", "Проверка соединения не удалась: Operation too slow"},
      {"big", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<FakeController> peer;
    // The optional stays empty for the no-listener case, whose address is an unused port.
    if (!c.mode.empty()) peer.emplace(dir.path(), c.mode);
    app.Mashtron1Click();
    form().address.text = peer ? peer->address() : "127.0.0.1:" + std::to_string(test::UnusedPort());
    // app and dialogs persist across iterations, so errors from the previous case are cleared
    // first.
    dialogs.errors.clear();
    form().Button3Click();
    form().Button4Click();
    if (c.checkError) {
      EXPECT_THAT(dialogs.errors, ElementsAre(kControllerUnreachable, HasSubstr(*c.checkError))) << c.mode;
    } else {
      EXPECT_THAT(dialogs.errors, IsEmpty()) << c.mode;
    }
    if (peer) {
      // Even a failing controller records both the upload and the check.
      EXPECT_EQ(peer->Requests().size(), 2u) << c.mode;
    }
  }
}

// An address with a path, scheme, user part, fragment or inner blank, or an empty one, is refused
// by each button: four presses give four errors, the first quoting the address. No question is
// asked and nothing is sent, so the check below is the peer's only request.
TEST_F(Form2duinoTest, AnAddressThatIsNotAHostIsRefusedBeforeAnythingIsSent) {
  FakeController peer(dir.path(), "ok");
  OpenFor(peer);
  for (const std::string& address :
       std::vector<std::string>{peer.address() + "/saverec.htm?nr=5&", "http://" + peer.address(),
                                "user@" + peer.address(), peer.address() + "#", "", "127.0.0.1 :" + peer.address()}) {
    form().address.text = address;
    dialogs.errors.clear();
    for (const char* button : {"Button3Click", "Button4Click", "Button5Click", "Button6Click"})
      app.Run([&] { form().Call(button); });
    EXPECT_EQ(dialogs.errors.size(), 4u) << address;
    EXPECT_THAT(dialogs.errors.front(), HasSubstr("Адрес устройства «" + address + "» не подходит")) << address;
  }
  form().address.text = "  " + peer.address() + " ";  // blanks around are trimmed
  form().Button4Click();
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /"));
  EXPECT_THAT(dialogs.questions, IsEmpty());
}

// A rest temperature of "x" stops the upload and the mash command before the mash question. Only
// the boil question is asked, and only the boil command is sent.
TEST_F(Form2duinoTest, ARestThatIsNotAWholeNumberStopsTheRestCommandsBeforeTheQuestion) {
  FakeController peer(dir.path(), "ok");
  OpenFor(peer);
  app.mash().rests.SetCell(1, 1, "x");
  dialogs.answers = {true};
  form().Button3Click();
  form().Button5Click();
  form().Button6Click();
  EXPECT_THAT(dialogs.errors, ElementsAre(kControllerUnreachable, kControllerUnreachable));
  EXPECT_THAT(dialogs.questions, ElementsAre(kStartBoilingQuestion));
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /upiv.htm?P=20&VV=60&H1=60&H2=15&H3=5&H4=&H5=&"));
}

// The line is written in CP1251 with CRLF, a character outside CP1251 becomes "?", and the file is
// overwritten, so the longer old text is gone. A nullopt file means the dialog was cancelled and
// the file is left untouched. A folder that does not exist reports an error naming the path.
TEST_F(Form2duinoTest, TheLineIsSavedAsTheProgramWritesTextFiles) {
  app.Mashtron1Click();
  std::filesystem::path file = dir / "line.txt";
  test::WriteFile(file, "old contents that are longer");
  form().line.text = "Пиво,3,67;中";
  dialogs.files = {file, std::nullopt};
  form().Button1Click();
  EXPECT_EQ(test::ReadFile(file), Utf8ToCp1251("Пиво,3,67;?") + "\r\n");
  EXPECT_THAT(dialogs.filters, ElementsAre(kLineFileFilter));
  EXPECT_THAT(dialogs.proposedNames, ElementsAre(kLineFileName));

  form().line.text = "changed";
  form().Button1Click();  // cancelled
  EXPECT_EQ(test::ReadFile(file), Utf8ToCp1251("Пиво,3,67;?") + "\r\n");

  dialogs.files = {dir / "missing" / "line.txt"};
  app.Run([&] { form().Button1Click(); });
  EXPECT_THAT(dialogs.errors, ElementsAre(HasSubstr("missing")));
}

// Edit1name refuses a printing key once it holds 15 characters, counted as characters rather than
// UTF-8 bytes, but still takes backspace. Edit1 has no limit.
TEST_F(Form2duinoTest, TheNameBoxTakesFifteenCharacters) {
  Form2duino& f = form();
  EXPECT_EQ(f.KeyPress("Edit1name", "Пивоварня Ёлки1", U'x'), kKeyRefused);
  EXPECT_EQ(f.KeyPress("Edit1name", "Пивоварня Ёлки1", kKeyBackspace), kKeyBackspace);
  EXPECT_EQ(f.KeyPress("Edit1name", "Пивоварня Ёлки", U'ж'), U'ж');
  EXPECT_EQ(f.KeyPress("Edit1", "Пивоварня Ёлки1", U'x'), U'x') << "the line box has no limit";
}

// Call returns true for a known handler and false for an unknown name such as Button7Click. Open
// shows the window and Button2Click hides it.
TEST_F(Form2duinoTest, TheWindowIsReachedByItsOwnNames) {
  Form2duino& f = form();
  EXPECT_EQ(f.WindowName(), "Form2duino");
  for (const char* control : {"Edit1name", "ComboBox1nr", "Edit2ip", "Edit1"})
    EXPECT_NE(f.controls().Find(control), nullptr) << control;
  EXPECT_TRUE(f.Call("Open"));
  EXPECT_TRUE(f.shown);
  EXPECT_TRUE(f.Call("Button2Click"));
  EXPECT_FALSE(f.shown);
  EXPECT_FALSE(f.Call("Button7Click"));
  EXPECT_THAT(f.HandlerNames(), ::testing::Contains("Button4Click"));
}

}  // namespace
}  // namespace zy
