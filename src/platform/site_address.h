#pragma once
// The project web site as the program names it: its name in titles and
// messages and on the chart picture, and the address its own files carry in
// their comment lines. The addresses the program connects to are settings
// (site/site_config.h) with defaults of their own.

#include <string_view>

namespace zy {

inline constexpr std::string_view kSiteDomain = "zymarta.ru";
inline constexpr std::string_view kSiteAddress = "http://zymarta.ru";

}  // namespace zy
