#pragma once
// The project web site as the program names it in its files and messages.
// The addresses the program connects to are settings with these defaults.

#include <string_view>

namespace zy {

inline constexpr std::string_view kSiteDomain = "zymarta.ru";
inline constexpr std::string_view kSiteAddress = "http://zymarta.ru";

}  // namespace zy
