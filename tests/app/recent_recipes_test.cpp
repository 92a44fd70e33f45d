// "Недавние рецепты": what was opened, imported or saved, most recent first,
// eight at most, kept in zyproject.ini across a restart; a file that is gone
// leaves the list with a message.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/ini_file.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

const fs::path kFixtures = ZY_FIXTURES;

TEST(RecentRecipes, OpenedImportedAndSavedFilesSurviveARestartMostRecentFirst) {
  test::AppFixture f;
  // The window position shares the file and stays as it is.
  IniFile position(f.dir / "zyproject.ini");
  position.WriteInteger("FORM1", "Form1Top", 40);
  position.Save();

  fs::path recipe = kFixtures / "recipe_every_table_as_saved.xml";
  fs::path beer = kFixtures / "beerxml_pale_ale.xml";
  fs::path saved = f.dir / "мой рецепт & co.xml";
  f.dialogs.files = {recipe, beer};
  f.app.N12Click();
  f.app.Zymarta1261Click();
  f.dialogs.files.push_back(saved);
  f.app.settings().Set("recipesite", "false");  // no offer to share after saving
  f.app.Button2Click();
  f.app.OpenFromOutside(recipe);  // again: moves to the front
  EXPECT_THAT(f.app.recent().files(), ElementsAre(recipe, saved, beer));
  EXPECT_TRUE(f.dialogs.errors.empty());

  Application again(f.dir.path(), f.dialogs, f.credentials);
  again.StartUp();
  EXPECT_THAT(again.recent().files(), ElementsAre(recipe, saved, beer));
  EXPECT_EQ(IniFile(f.dir / "zyproject.ini").ReadInteger("FORM1", "Form1Top", 0), 40);

  // Opening from the list tells a BeerXML file from a recipe file by its root.
  again.OpenRecent(2);
  EXPECT_EQ(again.worksheet().recipeName.text, "Pale Ale");
  EXPECT_EQ(again.recent().files().front(), beer);
}

TEST(RecentRecipes, KeepsEightAndDropsAFileThatIsGone) {
  test::AppFixture f;
  f.app.settings().Set("recipesite", "false");  // no offer to share after saving
  std::vector<fs::path> files;
  for (int i = 1; i <= 9; ++i) {
    files.push_back(f.dir / ("r" + std::to_string(i) + ".xml"));
    f.dialogs.files.push_back(files.back());
    f.app.Button2Click();
  }
  ASSERT_EQ(f.app.recent().files().size(), RecentRecipes::kMaxFiles);
  EXPECT_EQ(f.app.recent().files().front(), files[8]);
  EXPECT_EQ(f.app.recent().files().back(), files[1]);

  fs::remove(files[8]);
  std::string name = f.app.worksheet().recipeName.text;
  f.app.OpenRecent(0);
  EXPECT_THAT(f.dialogs.messages,
              ElementsAre("Файл «" + files[8].string() + "» не найден. Он убран из списка недавних рецептов."));
  EXPECT_EQ(f.app.recent().files().size(), 7u);
  EXPECT_EQ(f.app.recent().files().front(), files[7]);
  EXPECT_EQ(f.app.worksheet().recipeName.text, name) << "nothing was opened";
  Application again(f.dir.path(), f.dialogs, f.credentials);
  again.StartUp();
  EXPECT_EQ(again.recent().files().size(), 7u);
}

}  // namespace
}  // namespace zy
