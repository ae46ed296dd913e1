// A fast single pass over a JSON text that builds no tree: it accepts exactly what the JSON
// library's parse accepts (with the client's nesting limit) and finds the raw text of a few
// members of the root object. The session judges every reply with it, so a list load
// parses its reply once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zv::detail {

// Containers nested deeper than this make a text unreadable for every reader of the client.
constexpr std::size_t kMaxJsonDiepte = 512;

struct TJsonScan {
  bool Leesbaar = false;       // valid JSON within the nesting limit
  bool RootIsObject = false;
  // Raw value text of the last occurrence of each asked member of the root object.
  std::array<std::optional<std::string_view>, 2> Leden;
};

// Scans json; namen are the (at most two) root member names whose raw values are wanted.
TJsonScan ScanJson(std::string_view json, std::string_view naam1, std::string_view naam2);

}  // namespace zv::detail
