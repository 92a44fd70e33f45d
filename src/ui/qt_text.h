#pragma once
// The program's texts, UTF-8 in std::string, as Qt's strings.

#include <QString>
#include <string_view>

namespace zy::ui {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace zy::ui
