// Undo and redo of every kind of change a brewer makes to the recipe, typing
// grouped into one step per field or row, the "*" of unsaved changes, and
// opening, importing and New recipe starting afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/application.h"
#include "core/worksheet_helpers.h"
#include "documents/recipe_document.h"

namespace zy {
namespace {

using test::AppFixture;
using test::WorksheetSnapshot;
using Answer = UserDialogs::Answer;

// ZY_FIXTURES names the directory of test files; kRecipe is opened by every Opened, and kBeerXml
// serves the import and open-from-outside cases.
const std::filesystem::path kFixtures = ZY_FIXTURES;
const std::filesystem::path kRecipe = kFixtures / "recipe_every_table_as_saved.xml";
const std::filesystem::path kBeerXml = kFixtures / "beerxml_pale_ale.xml";

// The lines of two worksheet snapshots that differ, for a short message.
std::string Differences(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // Builds the message line by line up to the longer snapshot's length, so an empty result means
  // both snapshots agree in length and in every line.
  std::string text;
  for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    // A line present on one side only is paired with "(none)": an actual {a, b} against an
    // expected {a} gives one pair, "is b" and "was (none)".
    const std::string a = i < actual.size() ? actual[i] : "(none)";
    const std::string e = i < expected.size() ? expected[i] : "(none)";
    if (a != e) text += "\n  is " + a + "\n  was " + e;
  }
  return text;
}
// Comparing against "" makes a failure print only the differing lines instead of both whole
// snapshots.
#define EXPECT_SAME_WORKSHEET(actual, expected) EXPECT_EQ(Differences(actual, expected), "")

// Every call goes through Application::Run, as the windows make it.
void Do(Application& app, const std::function<void(RecipeWorksheet&)>& handler) {
  // The handler gets the application's worksheet inside Run, so each simulated event takes the
  // same path, with its error handling, that a window event takes.
  app.Run([&] { handler(app.worksheet()); });
}

// Keys typed into a header field as the window sends them: the key press, then
// the field's new text and its key release. "\r" is Enter.
void TypeField(Application& app, Field f, std::string_view keys) {
  RecipeWorksheet& w = app.worksheet();
  // test::Type applies each key to the field's text as the press callback answers it, and calls
  // the release callback after each key.
  test::Type(
      w.FieldControl(f).text, keys,
      [&](char32_t k) {
        // Starts as the typed key and is then replaced by FieldKeyPress's answer, which may change
        // or refuse the key; that answer is what gets applied to the text.
        char32_t entered = k;
        Do(app, [&](RecipeWorksheet& ws) { entered = ws.FieldKeyPress(f, w.FieldControl(f).text, k); });
        return entered;
      },
      [&] { Do(app, [&](RecipeWorksheet& ws) { ws.FieldKeyUp(f); }); });
}

// Keys typed into a cell: a click selects it, then each release pushes the editor's text and runs the handler.
void TypeCell(Application& app, WorksheetTable t, int col, int row, std::string_view keys) {
  RecipeWorksheet& w = app.worksheet();
  // The click selects the cell first, so the presses and releases below go to this column and row.
  Do(app, [&](RecipeWorksheet& ws) { ws.TableClick(t, col, row); });
  // The editor starts empty, so the typed keys form the whole new cell text rather than editing
  // what the cell held: "5.25" replaces the grain weight outright.
  std::string editor;
  test::Type(
      editor, keys,
      [&](char32_t k) {
        char32_t entered = k;
        Do(app, [&](RecipeWorksheet& ws) { entered = ws.TableKeyPress(t, editor, k); });
        return entered;
      },
      [&] {
        // The cell is written before TableKeyUp runs, so the handler reads the text just typed.
        w.Table(t).SetCell(col, row, editor);
        Do(app, [&](RecipeWorksheet& ws) { ws.TableKeyUp(t); });
      });
}

// A started application with the small library, the recipe of every table open.
struct Opened {
  // Each Opened starts its own application, so every case begins from the saved recipe with an
  // empty history and no dialog answers queued.
  std::unique_ptr<AppFixture> fx = test::StartApp(false, test::kLibrary);
  // Bound to fx's members and declared after fx, these references are initialised after it and
  // stay valid while this Opened lives.
  Application& app = fx->app;
  RecipeWorksheet& w = fx->app.worksheet();
  Opened() {
    Do(app, [&](RecipeWorksheet& ws) { LoadRecipeDocument(kRecipe, 0, ws); });
    EXPECT_TRUE(fx->dialogs.errors.empty());
    // Loading must leave no undo step, since every case counts its Undo calls from here.
    EXPECT_FALSE(app.history().CanUndo());
  }
  void RowMenu(WorksheetTable t, void (RecipeWorksheet::*command)(WorksheetTable)) {
    // Calls the row command through the member pointer inside Run, acting on whichever row the
    // case selected beforehand with TableMouseDown.
    Do(app, [&](RecipeWorksheet& ws) { (ws.*command)(t); });
  }
};

TEST(RecipeHistory, EveryKindOfChangeIsUndoneAndRedoneWithItsFigures) {
  using T = WorksheetTable;
  // One change to apply, how many Undo and Redo calls reverse and replay it, optional preparation
  // done before the first snapshot, and whether the change marks the recipe unsaved.
  struct Case {
    const char* what;
    std::function<void(Opened&)> change;
    size_t steps = 1;
    std::function<void(Opened&)> before = {};  // what is shown when the change starts
    bool unsaved = true;                       // the recipe a file keeps changed
  };
  const Case cases[] = {
      {"batch size typed and committed", [](Opened& o) { TypeField(o.app, Field::BatchSize, "\b\b25\r"); }},
      {"efficiency typed", [](Opened& o) { TypeField(o.app, Field::Efficiency, "\b\b70"); }},
      {"boil time typed", [](Opened& o) { TypeField(o.app, Field::BoilTime, "\b\b90"); }},
      {"attenuation typed", [](Opened& o) { TypeField(o.app, Field::Attenuation, "\b5"); }},
      {"fermentation days typed", [](Opened& o) { TypeField(o.app, Field::FermentationDays, "\b\b10"); }},
      {"two spinner clicks",
       [](Opened& o) {
         // Each spinner click is its own step, so two clicks need two undos, unlike keys typed in
         // one field.
         for (int i = 0; i < 2; ++i) Do(o.app, [](RecipeWorksheet& w) { w.SpinnerClick(Field::BoilTime, true); });
       },
       2},
      {"recipe name typed",
       [](Opened& o) {
         // This field has no key handler here: its text is set directly and EndTyping closes the
         // step.
         o.w.recipeName.text = "Тёмный эль";  // the name field writes the model as it is typed
         o.app.EndTyping();
       }},
      {"grain amount typed", [](Opened& o) { TypeCell(o.app, T::Grains, grain_col::kKg, 1, "5.25"); }},
      {"boil hop time typed", [](Opened& o) { TypeCell(o.app, T::BoilHops, hop_col::kTime, 2, "15"); }},
      {"dry hop amount typed", [](Opened& o) { TypeCell(o.app, T::DryHops, dryhop_col::kGrams, 1, "40"); }},
      {"misc time typed", [](Opened& o) { TypeCell(o.app, T::Miscs, misc_col::kTime, 1, "20"); }},
      {"grain picked", [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.ComboBox1Select(1); }); }},
      {"hop picked", [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.ComboBox2Select(0); }); }},
      {"dry hop picked", [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.ComboBox2Select(2); }); }, 1,
       [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.SetDryHopView(true); }); }},
      {"misc picked", [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.ComboBox3Select(0); }); }},
      {"yeast picked", [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.ComboBox4Select(0); }); }},
      {"style cleared", [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.ClearStyle(); }); }},
      {"grain row duplicated", [](Opened& o) { o.RowMenu(T::Grains, &RecipeWorksheet::RowDuplicate); }, 1,
       [](Opened& o) { o.w.TableMouseDown(T::Grains, 1); }},
      {"boil hop moved down", [](Opened& o) { o.RowMenu(T::BoilHops, &RecipeWorksheet::RowMoveDown); }, 1,
       [](Opened& o) { o.w.TableMouseDown(T::BoilHops, 1); }},
      {"dry hop moved up", [](Opened& o) { o.RowMenu(T::DryHops, &RecipeWorksheet::RowMoveUp); }, 1,
       [](Opened& o) { o.w.TableMouseDown(T::DryHops, 2); }},
      {"misc row deleted", [](Opened& o) { o.RowMenu(T::Miscs, &RecipeWorksheet::RowDelete); }, 1,
       [](Opened& o) { o.w.TableMouseDown(T::Miscs, 1); }},
      {"grain deleted by its mark",
       [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.TableClick(T::Grains, grain_col::kDelete, 1); }); }},
      {"hop form toggled",
       [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.TableClick(T::BoilHops, hop_col::kForm, 2); }); }},
      {"fixed calculation switched on",
       [](Opened& o) { Do(o.app, [](RecipeWorksheet& w) { w.SetFixedCalculation(true); }); },
       1,
       {},
       false},
      {"fixed calculation and a rescaled batch",
       [](Opened& o) {
         // Switching fixed calculation alone leaves the recipe unmarked (case above) yet still
         // makes a step, so with the typed batch this is two steps.
         Do(o.app, [](RecipeWorksheet& w) { w.SetFixedCalculation(true); });
         TypeField(o.app, Field::BatchSize, "\b\b30\r");
       },
       2},
      {"rests added and one deleted",
       [](Opened& o) {
         // Three separate changes, each its own step: a rest appended to the worksheet's mash, a
         // typical rest added through the mash form, then row 1 deleted by its delete column.
         Do(o.app, [](RecipeWorksheet& w) { w.mash().AppendRest("52", "20"); });
         o.app.Run([&] { o.app.mashForm().AddTypicalRest(4); });
         o.app.Run([&] { o.app.mashForm().Grid1Click(mash_col::kDelete, 1); });
       },
       3},
      {"a dead volume saved in the settings",
       [](Opened& o) {
         // The setting is written first, then Form2setButton1Click applies it; that one call is
         // the single undoable step.
         o.app.settingsForm().deadVolume.text = "2";
         o.app.Form2setButton1Click();
       }},
      {"rest typed",
       [](Opened& o) {
         // The rest's editor writes its cell as it is typed, each key through the window's filter.
         for (const char* text : {"6", "65"}) {
           // Each key goes through Grid1KeyPress's filter, then the cell gets the text the editor
           // would show, "6" and then "65"; both keys form one step, closed by EndTyping.
           o.app.Run([&] { o.app.mashForm().Grid1KeyPress(U'5'); });
           o.w.mash().rests.SetCell(mash_col::kTemperature, 1, text);
         }
         o.app.EndTyping();
       }},
      {"comment typed",
       [](Opened& o) {
         // The comment has no key handler here either: its line is appended and EndTyping closes
         // the step.
         o.w.mash().comment.push_back("Охладить до 20 °C");
         o.app.EndTyping();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Opened o;
    // Preparation runs before the first snapshot, so a view switch or row selection it makes is
    // not counted as part of the change.
    if (c.before) c.before(o);
    std::vector<std::string> before = WorksheetSnapshot(o.w);
    c.change(o);
    std::vector<std::string> after = WorksheetSnapshot(o.w);
    // ASSERT stops a case whose change altered nothing, which would otherwise pass every later
    // check trivially.
    ASSERT_NE(after, before);
    EXPECT_EQ(o.app.RecipeModified(), c.unsaved);
    for (size_t i = 0; i < c.steps; ++i) {
      ASSERT_TRUE(o.app.history().CanUndo()) << "step " << i;
      o.app.Undo();
    }
    // After exactly c.steps undos nothing may remain, so a change that recorded extra steps fails
    // here.
    EXPECT_FALSE(o.app.history().CanUndo()) << "one step per change";
    EXPECT_SAME_WORKSHEET(WorksheetSnapshot(o.w), before);
    EXPECT_FALSE(o.app.RecipeModified());
    // The figures are those the recalculation gives.
    Do(o.app, [](RecipeWorksheet& w) {
      w.Recalculate();
      w.RefreshDryHopTotals();
    });
    EXPECT_SAME_WORKSHEET(WorksheetSnapshot(o.w), before);
    // Redo replays exactly the undone steps and must bring back the snapshot taken right after the
    // change.
    for (size_t i = 0; i < c.steps; ++i) o.app.Redo();
    EXPECT_FALSE(o.app.history().CanRedo());
    EXPECT_SAME_WORKSHEET(WorksheetSnapshot(o.w), after);
    // gtest streams the message only when the check fails, so front() is read only when errors
    // holds an entry.
    EXPECT_TRUE(o.fx->dialogs.errors.empty()) << o.fx->dialogs.errors.front();
  }
}

TEST(RecipeHistory, TypingIsOneStepUntilTheBrewerTurnsElsewhere) {
  Opened o;
  // "\b\b9" and then "0" in the same field, with nothing in between, join one step.
  TypeField(o.app, Field::BoilTime, "\b\b9");
  TypeField(o.app, Field::BoilTime, "0");
  EXPECT_EQ(o.app.history().UndoSteps(), 1u) << "keys in one field";
  // Another field starts a new step (2); after EndTyping, typing in that same field again starts a
  // third.
  TypeField(o.app, Field::Efficiency, "\b");
  EXPECT_EQ(o.app.history().UndoSteps(), 2u) << "another field";
  o.app.EndTyping();
  TypeField(o.app, Field::Efficiency, "80");
  EXPECT_EQ(o.app.history().UndoSteps(), 3u) << "the same field again after leaving it";
  // The kg and extract cells of row 1 join one step (4); row 2 starts another (5).
  TypeCell(o.app, WorksheetTable::Grains, grain_col::kKg, 1, "4");
  TypeCell(o.app, WorksheetTable::Grains, grain_col::kExtract, 1, "79");
  TypeCell(o.app, WorksheetTable::Grains, grain_col::kKg, 2, "1");
  EXPECT_EQ(o.app.history().UndoSteps(), 5u) << "cells of one row together, another row apart";

  // The two undos remove the row 2 step and then the row 1 step, so row 1's weight is back to
  // "4.5" while the efficiency still holds "780": "\b" had left "7" and "80" was appended.
  o.app.Undo();
  o.app.Undo();
  EXPECT_EQ(o.w.grains.Cell(grain_col::kKg, 1), "4.5");
  EXPECT_EQ(o.w.efficiency.text, "780");
  // The third undo removes only the "80" step, leaving the "7" of the step before.
  o.app.Undo();
  EXPECT_EQ(o.w.efficiency.text, "7");
  // A change after undoing drops the steps undone.
  EXPECT_TRUE(o.app.history().CanRedo());
  Do(o.app, [](RecipeWorksheet& w) { w.ComboBox1Select(0); });
  EXPECT_FALSE(o.app.history().CanRedo());
}

TEST(RecipeHistory, KeepsTheLastHundredSteps) {
  Opened o;
  // 130 clicks, each its own step, exceed the cap, so the oldest are dropped and exactly
  // RecipeHistory::kMaxSteps remain.
  for (int i = 0; i < 130; ++i) Do(o.app, [](RecipeWorksheet& w) { w.SpinnerClick(Field::FermentationDays, true); });
  EXPECT_EQ(o.app.history().UndoSteps(), RecipeHistory::kMaxSteps);
  while (o.app.history().CanUndo()) o.app.Undo();
  // Undoing every kept step stops after the dropped clicks, so the field does not return to the
  // loaded value.
  EXPECT_EQ(o.w.fermentationDays.text, "51");
}

TEST(RecipeHistory, NewOpenAndImportStartAfresh) {
  struct Case {
    const char* what;
    std::function<void(Opened&)> replace;
  };
  // Each case replaces the open recipe: N11Click, N12Click with a queued file, Zymarta1261Click
  // with the BeerXML file queued, or OpenFromOutside.
  const Case cases[] = {
      {"New recipe", [](Opened& o) { o.app.N11Click(); }},
      {"Открыть",
       [](Opened& o) {
         // The queued path is what the fixture's file dialog returns when N12Click asks for a
         // file.
         o.fx->dialogs.files.push_back(kRecipe);
         o.app.N12Click();
       }},
      {"import",
       [](Opened& o) {
         o.fx->dialogs.files.push_back(kBeerXml);
         o.app.Zymarta1261Click();
       }},
      {"from outside", [](Opened& o) { o.app.OpenFromOutside(kBeerXml); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Opened o;
    // An unsaved change makes each replacement ask first; the queued No lets it go on without
    // saving.
    TypeField(o.app, Field::BoilTime, "5");
    ASSERT_TRUE(o.app.history().CanUndo());
    o.fx->dialogs.choices.push_back(Answer::No);
    c.replace(o);
    // Exactly one question, and afterwards the history and the '*' of unsaved changes are gone
    // with the old recipe.
    EXPECT_EQ(o.fx->dialogs.questions.size(), 1u);
    EXPECT_FALSE(o.app.history().CanUndo());
    EXPECT_FALSE(o.app.history().CanRedo());
    EXPECT_FALSE(o.app.RecipeModified());
    EXPECT_EQ(o.app.MainWindowTitle().find('*'), std::string::npos);
  }
}

TEST(RecipeHistory, UnsavedChangesFollowTheRecipeNotTheView) {
  Opened o;
  EXPECT_EQ(o.app.MainWindowTitle(), "Янтарный эль & <Mittelfrüh> — Zymarta Rus v.1.81 + Kettlenet");
  // A view switch, a row selection and a click on a name cell change only what is shown: no step
  // and no '*'.
  Do(o.app, [](RecipeWorksheet& w) { w.SetDryHopView(true); });
  o.w.TableMouseDown(WorksheetTable::Grains, 1);
  Do(o.app, [](RecipeWorksheet& w) { w.TableClick(WorksheetTable::Grains, grain_col::kName, 2); });
  EXPECT_FALSE(o.app.RecipeModified()) << "what is shown is not the recipe";
  EXPECT_FALSE(o.app.history().CanUndo());

  TypeField(o.app, Field::FermentationDays, "\b7");
  EXPECT_TRUE(o.app.RecipeModified());
  // Once the recipe differs from the saved one, a '*' follows the recipe name in the title.
  EXPECT_EQ(o.app.MainWindowTitle(), "Янтарный эль & <Mittelfrüh>* — Zymarta Rus v.1.81 + Kettlenet");
  TypeField(o.app, Field::FermentationDays, "\b1");
  // Unsaved is judged against the saved recipe, not by the history: typing the saved value back
  // clears it while the steps remain.
  EXPECT_FALSE(o.app.RecipeModified()) << "typed back as it was saved";

  TypeField(o.app, Field::FermentationDays, "\b0");
  // Button2Click saves to the queued path; the setting is switched off first so no further dialog
  // follows the save.
  o.fx->dialogs.files.push_back(o.fx->dir / "saved.xml");
  o.app.settings().Set("recipesite", "false");  // no offer to share after saving
  o.app.Button2Click();
  EXPECT_FALSE(o.app.RecipeModified());
  // Undoing a step made before the save leaves the recipe different from the saved file again.
  o.app.Undo();
  EXPECT_TRUE(o.app.RecipeModified()) << "undone past the save";
}

// Closing, New recipe and opening another file with unsaved changes ask first.
TEST(RecipeHistory, TheUnsavedChangesQuestionOnEveryPath) {
  struct Path {
    const char* what;
    std::function<bool(Opened&)> go;  // true when the recipe was closed or replaced
  };
  const Path paths[] = {
      {"closing", [](Opened& o) { return o.app.ConfirmLeavingRecipe(); }},
      {"New recipe",
       [](Opened& o) {
         o.app.N11Click();
         // New recipe counts as done when the grain table has been emptied.
         return o.w.IngredientRows(WorksheetTable::Grains) == 0;
       }},
      {"Открыть",
       [](Opened& o) {
         o.fx->dialogs.files.push_back(kBeerXml);  // taken only when the question lets the command go on
         o.app.N12Click();
         // The queued file is taken only if the command got past the question, so an empty queue
         // means it went on; any leftover is cleared either way.
         bool asked = o.fx->dialogs.files.empty();
         o.fx->dialogs.files.clear();
         return asked;
       }},
      {"import",
       [](Opened& o) {
         o.fx->dialogs.files.push_back(kBeerXml);
         o.app.Zymarta1261Click();
         bool asked = o.fx->dialogs.files.empty();
         o.fx->dialogs.files.clear();
         return asked;
       }},
      {"from outside", [](Opened& o) { return o.app.OpenFromOutside(kBeerXml); }},
  };
  for (const Path& p : paths) {
    // Every path with every answer, each on a fresh Opened: five paths times three answers,
    // fifteen runs.
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
      SCOPED_TRACE(std::string(p.what) + " answered " + std::to_string(static_cast<int>(answer)));
      Opened o;
      // "\b5" leaves the field at "25", the value looked for in the saved file and after Cancel.
      TypeField(o.app, Field::FermentationDays, "\b5");
      std::filesystem::path saved = o.fx->dir / "kept.xml";
      o.fx->dialogs.choices.push_back(answer);
      // A Yes goes on to the save dialog, which needs a path to take.
      if (answer == Answer::Yes) o.fx->dialogs.files.push_back(saved);
      bool went = p.go(o);
      ASSERT_EQ(o.fx->dialogs.questions.size(), 1u);
      EXPECT_EQ(o.fx->dialogs.questions[0], "Сохранить изменения в рецепте «Янтарный эль & <Mittelfrüh>»?");
      // Yes and No both go on, Yes after writing the file; only Cancel keeps the recipe.
      EXPECT_EQ(went, answer != Answer::Cancel);
      EXPECT_EQ(std::filesystem::exists(saved), answer == Answer::Yes);
      if (answer == Answer::Yes) EXPECT_NE(test::ReadFile(saved).find("<timebro>25</timebro>"), std::string::npos);
      if (answer == Answer::Cancel) EXPECT_EQ(o.w.fermentationDays.text, "25") << "the recipe stays as it is";
    }
  }
  // A save dialog cancelled after Да keeps the recipe too.
  Opened o;
  TypeField(o.app, Field::FermentationDays, "\b5");
  o.fx->dialogs.choices.push_back(Answer::Yes);
  // An empty answer from the save dialog means no file was chosen, so nothing is written and
  // leaving is refused.
  o.fx->dialogs.files.push_back(std::nullopt);
  EXPECT_FALSE(o.app.ConfirmLeavingRecipe());
  // Without changes nothing is asked.
  o.app.Undo();
  EXPECT_TRUE(o.app.ConfirmLeavingRecipe());
  EXPECT_EQ(o.fx->dialogs.questions.size(), 1u);
}

}  // namespace
}  // namespace zy
