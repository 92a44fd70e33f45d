#pragma once
// The brewing calculators tested through their models, in a started
// application with the default settings (batch 20 l, boil 60 min, boil-off 10 l/h).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/app_fixture.h"

namespace zy::test {

struct CalculatorTest : ::testing::Test {
  AppFixture fx;
  Application& app = fx.app;
  RecipeWorksheet& w = fx.app.worksheet();

  // The text of control `name` of `model`.
  static std::string Text(const WindowModel& model, std::string_view name) {
    const Control* c = model.controls().Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? c->text : std::string();
  }
  static void Set(WindowModel& model, std::string_view name, std::string text) {
    Control* c = model.controls().Find(name);
    ASSERT_NE(c, nullptr) << name;
    c->text = std::move(text);
  }
  // Runs a handler as the window does; false when it stopped on an error.
  bool Call(WindowModel& model, std::string_view handler) {
    std::vector<std::string_view> names = model.HandlerNames();
    EXPECT_NE(std::find(names.begin(), names.end(), handler), names.end()) << handler;
    return app.Run([&] { model.Call(handler); });
  }
  // Types into a field key by key with the caret at the end: each key judged
  // against the text it would replace (all of a selected text), then released.
  void Type(WindowModel& model, std::string_view field, std::string_view keys) {
    Control* c = model.controls().Find(field);
    ASSERT_NE(c, nullptr) << field;
    test::Type(
        c->text, keys,
        [&](char32_t key) {
          std::string kept = c->selectText ? std::string() : c->text;
          char32_t entered = kKeyRefused;
          app.Run([&] { entered = model.KeyPress(field, kept, key); });
          // A key typed over a selection replaces it (Backspace deletes it).
          if (c->selectText && entered != kKeyRefused && entered != kKeyEnter) {
            c->text.clear();
            c->selectText = false;
          }
          return entered;
        },
        [&] { app.Run([&] { model.KeyUp(field); }); });
  }
  // A grain row of `kg` kilograms.
  void AddGrain(const std::string& kg) {
    w.AppendRow(WorksheetTable::Grains, {"", "Солод  -  Базовый солод", "3", "80", kg, "0", "X"});
  }
};

}  // namespace zy::test
