#pragma once
// Helpers shared by the worksheet tests: a started application, rows written
// as the recipe reader writes them, and typing into fields and cells.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/recipe_worksheet.h"
#include "platform/text_file.h"
#include "settings/settings_document.h"
#include "support/app_fixture.h"

namespace zy::test {

// A small library: one style (the default one), fermentables, hops of every
// kind, one yeast, one misc.
inline constexpr std::string_view kLibrary =
    R"(<?xml version="1.0" encoding="UTF-8"?><zymartarus>)"
    R"(<styles><style><name>American Amber Ale</name><OG_Min>1.045</OG_Min><OG_Max>1.060</OG_Max>)"
    R"(<FG_Min>1.010</FG_Min><FG_Max>1.015</FG_Max><IBU_Min>25</IBU_Min><IBU_Max>40</IBU_Max>)"
    R"(<Colour_Min>10</Colour_Min><Colour_Max>17</Colour_Max><ABV_Min>4.5</ABV_Min><ABV_Max>6.0</ABV_Max></style>)"
    R"(</styles><grains>)"
    R"(<grain><name>Pale Ale</name><colour>3.5</colour><potential>80</potential><type>Базовый солод</type></grain>)"
    R"(<grain><name>Crystal</name><colour>40.04</colour><potential>74.50</potential><type>Спец солод</type></grain>)"
    R"(</grains><hops>)"
    R"(<hop><name>Cascade</name><alpha>5.50</alpha><hoptype>Ароматный</hoptype></hop>)"
    R"(<hop><name>Magnum</name><alpha>12</alpha><hoptype>Горький</hoptype></hop>)"
    R"(<hop><name>Northern Brewer</name><alpha>8.5</alpha><hoptype>Горько-ароматный</hoptype></hop>)"
    R"(<hop><name>Unknown</name><alpha>7</alpha><hoptype>Неизвестный</hoptype></hop>)"
    R"(</hops><yeasts>)"
    R"(<yeast><name>US-05</name><aa>81.0</aa><yeasttype>Элевые</yeasttype><yeasttemp>18</yeasttemp></yeast>)"
    R"(</yeasts><miscs><misc><name>Ирландский мох</name><type>Растение</type><use>Кипячение</use></misc></miscs>)"
    R"(</zymartarus>)";

// The default settings file with the colour unit EBC.
inline void WriteEbcSettings(const AppFixture& fx) {
  std::vector<std::string> lines = DefaultSettingsLines();
  for (std::string& line : lines) {
    size_t at = line.find("<srmebc>srm</srmebc>");
    if (at != std::string::npos) line.replace(at, 20, "<srmebc>ebc</srmebc>");
  }
  WriteCp1251Lines(fx.dir / "ZySettings.xml", lines);
}

// Starts the application in a fresh directory, in EBC when asked, with
// `library` as ZyData.xml when given (else the default file is created).
inline std::unique_ptr<AppFixture> StartApp(bool ebc, std::string_view library = {}, bool expectErrors = false) {
  auto fx = std::make_unique<AppFixture>(false);
  if (ebc) WriteEbcSettings(*fx);
  if (!library.empty()) WriteFile(fx->dir / "ZyData.xml", library);
  fx->app.StartUp();
  if (!expectErrors) {
    EXPECT_TRUE(fx->dialogs.errors.empty()) << fx->dialogs.errors.front();
  }
  return fx;
}

// The default settings: batch 20 l, no dead volume, efficiency 75 %, boil 60
// min, boil-off 10 l/h, attenuation 75 %, colour in SRM, default library.
struct WorksheetTest : ::testing::Test {
  std::unique_ptr<AppFixture> fx = StartApp(false);
  Application& app = fx->app;
  RecipeWorksheet& w = fx->app.worksheet();
};

inline void AddGrain(RecipeWorksheet& w, std::string colour, std::string extract, std::string kg) {
  w.AppendRow(WorksheetTable::Grains, {"", "Солод  -  Базовый солод", colour, extract, kg, "0", "X"});
}
inline void AddHop(RecipeWorksheet& w, std::string alpha, std::string grams, std::string minutes,
                   std::string form = "Шишки") {
  w.AppendRow(WorksheetTable::BoilHops, {"гор", "Хмель", alpha, grams, minutes, "0", "0", form, "X"});
}
inline void AddDryHop(RecipeWorksheet& w, std::string grams) {
  w.AppendRow(WorksheetTable::DryHops, {"аро", "Хмель", "5", grams, "3", "0", "X"});
}
inline void AddMisc(RecipeWorksheet& w, std::string grams) {
  w.AppendRow(WorksheetTable::Miscs, {"", "Мох", "Растение", "Кипячение", grams, "10", "X"});
}

// Keys typed into a header field, each followed by its key release. "\r" is Enter.
inline void TypeField(RecipeWorksheet& w, Field f, std::string_view keys) {
  Type(
      w.FieldControl(f).text, keys, [&](char32_t k) { return w.FieldKeyPress(f, w.FieldControl(f).text, k); },
      [&] { w.FieldKeyUp(f); });
}

// Keys typed into a cell: a click selects it, the editor starts from its text,
// every key release pushes the editor's text into the table and runs the handler.
inline void TypeCell(RecipeWorksheet& w, WorksheetTable t, int col, int row, std::string_view keys) {
  TextGrid& g = w.Table(t);
  w.TableClick(t, col, row);
  std::string editor = g.Cell(col, row);
  Type(
      editor, keys, [&](char32_t k) { return w.TableKeyPress(t, editor, k); },
      [&] {
        g.SetCell(col, row, editor);
        w.TableKeyUp(t);
        editor = g.Cell(col, row);
      });
}

}  // namespace zy::test
