// Pictures Word wrote only as VML: a "v:shape" holding a "v:imagedata"
// with the file, and no "<img>" for browsers (pages saved to rely on VML).
// A browser draws no VML, so the picture becomes an img of the shape's
// size and goes the way of every picture: copied, or reported missing.
#include "convert/shared/topic_handlers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/text_compare.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_writer.h"

namespace {

// A CSS length of the shape's style in pixels (96 to the inch), or 0.
int PixelsOf(const char* length) {
  char* unit = nullptr;
  const double value = strtod(length, &unit);
  if (!(value > 0) || value > 100000) return 0;
  double pixels = 0;
  if (StartsWithNoCase(unit, "pt")) pixels = value * 96 / 72;
  else if (StartsWithNoCase(unit, "px") || !*unit) pixels = value;
  else if (StartsWithNoCase(unit, "in")) pixels = value * 96;
  else if (StartsWithNoCase(unit, "cm")) pixels = value * 96 / 2.54;
  else if (StartsWithNoCase(unit, "mm")) pixels = value * 96 / 25.4;
  else if (StartsWithNoCase(unit, "pc")) pixels = value * 16;
  else return 0;
  const long rounded = std::lround(pixels);
  return rounded > 0 ? static_cast<int>(rounded) : 0;
}

void RememberShapeSize(VmlShape* shape, const RecordNode* tag) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  char value[64];
  shape->width = GetTagValue(style, "width", value, sizeof value) ? PixelsOf(value) : 0;
  shape->height = GetTagValue(style, "height", value, sizeof value) ? PixelsOf(value) : 0;
  shape->open = 1;
}

}  // namespace

bool HandleVmlTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  const char* name = RecordData<TagRecord>(tag)->name;
  VmlShape& shape = conversion.walk.vmlShape;
  if (EqualNoCase(name, "v:shape")) {
    RememberShapeSize(&shape, tag);
    return true;
  }
  if (EqualNoCase(name, "/v:shape")) {
    shape = VmlShape{};
    return true;
  }
  if (!EqualNoCase(name, "v:imagedata")) return false;
  char source[kAttributeValueChars + 1];
  if (!GetTagValue(tag, "src", source, sizeof source) || !source[0]) return true;
  RecordNode* img = NewTagRecord("img");
  if (!img) return true;
  if (shape.open && shape.width) SetTagValue(img, "width", std::to_string(shape.width).c_str());
  if (shape.open && shape.height) SetTagValue(img, "height", std::to_string(shape.height).c_str());
  SetTagValue(img, "src", source);
  char title[kAttributeValueChars + 1];
  if (GetTagValue(tag, "o:title", title, sizeof title) && title[0]) SetTagValue(img, "alt", title);
  HandleImageTag(file, context, conversion, img);
  DeleteTagRecord(&img);
  return true;
}
