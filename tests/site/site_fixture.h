#pragma once
// The program started in a temporary directory with its site pointed at a fake
// web site and FTP server on 127.0.0.1, a fixed clock, a chart painter that
// needs no screen, and a temporary directory of its own.

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "documents/recipe_document.h"
#include "support/app_fixture.h"
#include "support/site_peers.h"

namespace zy::test {

inline const std::filesystem::path kFixtureRecipe =
    std::filesystem::path(ZY_FIXTURES) / "recipe_every_table_as_saved.xml";

// The chart as "picture" bytes naming what was drawn last: enough to see that
// the site's name was stamped on before the picture was taken.
class FakeChartPicture : public ChartPicture {
 public:
  std::string Jpeg(const std::vector<ChartPrimitive>& chart) override {
    std::string last = chart.empty() ? ""
                                     : std::visit(
                                           [](const auto& p) -> std::string {
                                             if constexpr (std::is_same_v<std::decay_t<decltype(p)>, ChartText>)
                                               return p.text;
                                             return "line";
                                           },
                                           chart.back());
    return std::string("\xFF\xD8 chart of ") + std::to_string(chart.size()) + " ending " + last + "\xFF\xD9";
  }
};

// 1 August 2021, 14:30:05 local time.
class FixedClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override {
    std::tm t{};
    t.tm_year = 121;
    t.tm_mon = 7;
    t.tm_mday = 1;
    t.tm_hour = 14;
    t.tm_min = 30;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
  }
};
inline constexpr std::string_view kStamp = "210108143005";

struct SiteFixture : AppFixture {
  SiteFixture() {
    Site& s = app.site();
    s.SetClock(&clock);
    s.SetChartPicture(&picture);
    std::filesystem::create_directories(temp);
    std::filesystem::create_directories(dir / "temp");  // the program directory's, made at start
    s.SetTemporaryDirectory(temp);
    s.config().connect = std::chrono::milliseconds(2000);
    s.config().request = std::chrono::milliseconds(2000);
  }
  // Points the site at `site` (and its file host at the same address) and at `ftp`.
  void Use(const FakeSite* site, const FakeFtp* ftp) {
    SiteConfig& c = app.site().config();
    if (site) c.site = c.files = site->address();
    if (ftp) {
      c.ftp = ftp->host();
      c.ftpUser = "uploader";
      c.ftpPassword = "ftp-secret";
    }
  }
  void OpenFixtureRecipe() {
    app.Run([&] { LoadRecipeDocument(kFixtureRecipe, app.worksheet().deadVolume, app.worksheet()); });
  }
  FixedClock clock;
  FakeChartPicture picture;
  std::filesystem::path temp = dir / "user-temp";
};

}  // namespace zy::test
