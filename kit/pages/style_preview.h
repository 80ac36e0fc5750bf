// DD_STYLEPREVIEW, the preview of a topic style or link style on the style
// pages, registered with the kit's other window classes.
#pragma once

#include <windows.h>

namespace kit {

// lParam: the topic-style or link-style record to show.
constexpr UINT kStylePreviewShow = 2067;

[[nodiscard]] bool RegisterStylePreviewClass(HINSTANCE instance);
void UnregisterStylePreviewClass(HINSTANCE instance);

// The font weight of a CSS font-weight value: normal 100, bolder 900, bold
// 700, lighter 500, a number itself, anything else 100 (the values are the
// module's string of the link weights).
int FontWeightFromCss(HINSTANCE module, const char* value);

}  // namespace kit
