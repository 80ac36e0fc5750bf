// The attributes of the tags of an HTML page the build wrote, walked where
// they stand: for the steps that read or rewrite attribute values (links
// to escape, anchors to find) without a parser of their own.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tsl {

// An attribute with a value: the tag's name and the attribute's as
// written, and where the value stands in the page, its quotes left out.
struct PageAttribute {
  std::string_view tag;
  std::string_view name;
  size_t valueStart;
  size_t valueEnd;
};

// Calls visit for each attribute with a value of each start tag of the
// page, in order; comments and the text of script and style elements are
// passed over. visit answers false to end the walk. Linear in the page.
void ForEachPageAttribute(std::string_view page, const std::function<bool(const PageAttribute&)>& visit);

}  // namespace tsl
