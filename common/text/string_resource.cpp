#include "common/text/string_resource.h"

namespace {
// A string table entry holds at most 65535 UTF-16 units; a code page takes
// at most four bytes for one of them.
constexpr size_t kLargestText = 4 * 65536;
}  // namespace

std::string LoadStringResource(HINSTANCE module, UINT id) {
  // LoadStringA fills the buffer but for the ending zero when the text is
  // cut, so a text that leaves room to spare arrived whole.
  std::string text(256, '\0');
  for (;;) {
    const int length = LoadStringA(module, id, text.data(), static_cast<int>(text.size()));
    if (length <= 0) return {};
    if (static_cast<size_t>(length) + 1 < text.size() || text.size() >= kLargestText) {
      text.resize(static_cast<size_t>(length));
      return text;
    }
    text.resize(text.size() * 2);
  }
}
