// CSS declarations that style records add to a build's CSS records
// (RECM_ADDCSS): the rules of a css-rules list, the background colour and
// the watermark.
#include <cstdio>
#include <cstring>

#include "host/records/builtin_records.h"
#include "host/modbase_internal.h"
#include "interfaces/record_flags.h"

namespace modbase {

namespace {

// The host service that stores a declaration is optional; without it the call does nothing. The
// context must not be null here, which AddBuiltinRecordCss checks before anything else.
void SetValue(BuildContext* context, RecordNode* css, const char* name, const char* value) {
  if (context->services.SetTagValue) context->services.SetTagValue(css, name, value);
}

void AddColorDeclaration(BuildContext* context, RecordNode* css, const char* name,
                         COLORREF color) {
  if (color == kNoColor) return;
  // Seven characters and the closing null fill the buffer exactly. A COLORREF keeps red in its low
  // byte, so the parts are taken out singly: 0x000000FF becomes "#FF0000".
  char text[8];
  snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(color), GetGValue(color),
           GetBValue(color));
  SetValue(context, css, name, text);
}

void AddWatermarkCss(BuildContext* context, RecordNode* css, RecordNode* record) {
  const auto* data = RecordData<WatermarkData>(record);
  if (record->flags & BKCOLOR_CHOSEN) {
    AddColorDeclaration(context, css, "background-color", data->color);
  }
  if (!data->src[0] || !context->services.CopyFileToOutput) return;
  char link[MAX_PATH * 2];
  // The copy service works on this scratch buffer, so the record keeps its own path.
  lstrcpynA(link, data->src, sizeof(link));
  // A picture that could not be copied (reported by the copy) leaves the
  // background without it: the author's own path must not reach the page.
  if (!context->services.CopyFileToOutput(context, link, context->imageFolder) ||
      strchr(link, ':') || link[0] == '\\' || link[0] == '/')
    return;
  // "url(" and ")" add five characters to the link, so the eight extra bytes keep it from being
  // cut.
  char url[sizeof(link) + 8];
  snprintf(url, sizeof(url), "url(%s)", link);
  SetValue(context, css, "background-image", url);

  static const char* const kRepeat[] = {"no-repeat", "repeat-x", "repeat-y", "repeat"};
  // A tile value outside 0 to 3 falls back to the last entry, "repeat".
  SetValue(context, css, "background-repeat", kRepeat[data->tile >= 0 && data->tile <= 3 ? data->tile : 3]);
  SetValue(context, css, "background-attachment", data->mode == 0 ? "fixed" : "scroll");

  static const char* const kRows[] = {"top", "center", "bottom"};
  static const char* const kColumns[] = {"left", "center", "right"};
  // Alignment counts the nine cells row by row: 5 is row 5 / 3 = 1 and column 5 % 3 = 2, "center
  // right". A value out of range becomes 0, "top left".
  const int align = data->align >= 0 && data->align <= 8 ? data->align : 0;
  char position[32];
  // The middle cell would come out as "center center"; one word says the same.
  if (align == 4) {
    snprintf(position, sizeof(position), "%s", kRows[1]);
  } else {
    snprintf(position, sizeof(position), "%s %s", kRows[align / 3], kColumns[align % 3]);
  }
  SetValue(context, css, "background-position", position);
}

}  // namespace

void AddBuiltinRecordCss(int16_t type, RecordNode* record, RecordNode* css,
                         BuildContext* context) {
  if (!css || !context) return;
  switch (type) {
    case REC_CSS_RULES:
      for (RecordNode* rule = record->child; rule; rule = rule->next) {
        const auto* data = RecordData<CssRuleData>(rule);
        // A rule without a value declares nothing and is passed over.
        if (rule->type == REC_CSS_RULE && data->value[0]) {
          SetValue(context, css, data->name, data->value);
        }
      }
      break;
    case REC_BKCOLOR:
      if (record->flags & BKCOLOR_CHOSEN) {
        AddColorDeclaration(context, css, "background-color",
                            RecordData<BkColorData>(record)->color);
      }
      break;
    case REC_WATERMARK:
      AddWatermarkCss(context, css, record);
      break;
    default:
      break;
  }
}

}  // namespace modbase
