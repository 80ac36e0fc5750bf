#include "common/text/string_resource.h"

#include <string_view>

#include "common/text/text_encoding.h"

namespace {

// The text where the string table holds it: asked for no buffer, the wide
// call gives the table's own characters, which stay as long as the module.
std::wstring_view StringTableText(HINSTANCE module, UINT id) {
  const wchar_t* text = nullptr;
  const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 && text ? std::wstring_view(text, static_cast<size_t>(length)) : std::wstring_view();
}

}  // namespace

std::string LoadStringResource(HINSTANCE module, UINT id) { return tsl::WideToUtf8(StringTableText(module, id)); }

int LoadStringUtf8(HINSTANCE module, UINT id, char* out, int size) {
  if (!out || size <= 0) return 0;
  return static_cast<int>(tsl::CopyUtf8Into(LoadStringResource(module, id), out, static_cast<size_t>(size)));
}
