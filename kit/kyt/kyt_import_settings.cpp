// The engine, contents and target settings of a predecessor project's
// windows, and backgrounds (see kyt_import_settings.h).
#include "kit/kyt/kyt_import_settings.h"

#include <string>

#include "host/records/builtin_types.h"
#include "host/engine/frameset_layout.h"
#include "host/engine/frameset_layout.h"
#include "interfaces/record_flags.h"
#include "interfaces/engine_settings_types.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

using kyt::KytRecord;

// Writes a predecessor project's window and background values into records that already exist in
// the new kit project. Helpers look up a property or child record, and the Apply functions
// overwrite its fields with what the kyt rule functions work out. CreateKytEngineSettings drives
// most of them: it has the engine's proc build a settings list, hangs that under the compiler
// record, then fills the frames the request holds after the call. A property that a record lacks
// is passed over, not created, so the proc's list decides which settings can land.
RecordNode* PropertyOf(RecordNode* owner, int type) {
  return owner && g_table.FindProperty ? g_table.FindProperty(owner, type) : nullptr;
}

// Null when the owner or the property is missing, so callers test only this result. Nothing here
// checks that Data belongs to `type`; each call must pair them correctly.
template <typename Data>
Data* PropertyData(RecordNode* owner, int type) {
  RecordNode* property = PropertyOf(owner, type);
  return property ? RecordData<Data>(property) : nullptr;
}

RecordNode* ChildOfType(RecordNode* parent, int type) {
  for (RecordNode* child = parent ? parent->child : nullptr; child; child = child->next)
    if (child->type == type) return child;
  return nullptr;
}

// A reference to a record outside chain 10 counts as no font and gives an empty name.
// window.window is read untested, so callers check it first.
std::string TabFontFace(const KytRecord& window) {
  const KytRecord* font = window.window->tabFont.to;
  return font && font->chain == 10 ? font->name : std::string();
}

void SetTabFont(HhFontData* font, const KytRecord& window) {
  if (!font) return;
  SetField(font->face, sizeof(font->face), TabFontFace(window).c_str());
  // Integer halving drops the odd half: 17 gives 8.
  font->size = window.window->tabFontSize / 2;
}

void ApplyHtmlHelpWindow(RecordNode* pane, const KytRecord& window, const kyt::KytImageOptions& options) {
  if (!pane || !window.window) return;
  // Two flag words are in play: window.flags belongs to the record, windowFlags to its window
  // data. The format takes the first, the tabs the second and the size both; a mix-up would still
  // compile.
  const uint32_t windowFlags = window.window->windowFlags;
  ApplyKytBackground(pane, window.window->background, options);
  if (auto* format = PropertyData<HhFormatData>(pane, REC_HHFORMAT))
    format->attrib = kyt::HtmlHelpFormatFlags(window.flags);
  if (auto* tabs = PropertyData<HhTabsData>(pane, REC_HHTABS)) tabs->attrib = kyt::HtmlHelpTabFlags(windowFlags);
  SetTabFont(PropertyData<HhFontData>(pane, REC_HHFONT), window);
  if (auto* buttons = PropertyData<HhButtonsData>(pane, REC_HHBUTTONS))
    buttons->attrib = kyt::HtmlHelpButtonFlags(window);
  if (auto* size = PropertyData<HhSizeData>(pane, REC_HHSIZE)) {
    // Scaled by 5 / 2, so a width of 320 becomes 800.
    size->x = kyt::HtmlHelpUnits(window.window->left);
    size->y = kyt::HtmlHelpUnits(window.window->top);
    size->width = kyt::HtmlHelpUnits(window.window->width);
    size->height = kyt::HtmlHelpUnits(window.window->height);
    size->attrib = kyt::HtmlHelpSizeFlags(window.flags, windowFlags);
  }
}

void ApplyHtmlHelpContents(RecordNode* frame, const KytRecord& window, const kyt::KytImageOptions& options) {
  if (!frame || !window.window) return;
  ApplyKytBackground(frame, window.window->background, options);
  if (auto* format = PropertyData<HhXFormatData>(frame, REC_HHXFORMAT))
    format->attrib = kyt::HtmlHelpContentsFormatFlags(window.flags);
  SetTabFont(PropertyData<HhFontData>(frame, REC_HHFONT), window);
}

void ApplyWebContents(RecordNode* frame, const KytRecord& window, const kyt::KytImageOptions& options) {
  if (!frame || !window.window) return;
  const kyt::KytWindow& w = *window.window;
  ApplyKytBackground(frame, w.background, options);
  if (auto* colours = PropertyData<DhtmlColorData>(frame, REC_DHTML_COLOR)) {
    colours->txtfore = w.colours[0];
    colours->selfore = w.colours[1];
    colours->selback = w.colours[2];
  }
  const uint32_t flags = kyt::WebTabFlags(w.windowFlags);
  if (auto* tabs = PropertyData<TslTabsData>(frame, REC_TSL_TABS)) {
    tabs->attrib = flags;
    SetField(tabs->face, sizeof(tabs->face), TabFontFace(window).c_str());
    tabs->size = w.tabFontSize / 2;
    tabs->color = w.colours[0];
  }
  // The second tabs property gets the flags only; its face, size and colour stay as they were.
  if (auto* tabs = PropertyData<TslTabsData>(frame, REC_TSL_JTABS)) tabs->attrib = flags;
}

// Module and item must both match, and the first matching record wins.
RecordNode* CompilerRecordOf(RecordNode* compilers, const kyt::ModuleItem& engine) {
  for (RecordNode* child = compilers ? compilers->child : nullptr; child; child = child->next) {
    if (child->type != REC_ZEP_COMPILER) continue;
    const auto* data = RecordData<ZepCompilerData>(child);
    if (data->module == engine.module && data->item == engine.item) return child;
  }
  return nullptr;
}

}  // namespace

void ApplyKytBackground(RecordNode* record, const kyt::KytBackground& background,
                        const kyt::KytImageOptions& options) {
  if (!record) return;
  const bool colourSet = kyt::BackgroundSetsColour(background);
  // A record with a watermark property is dealt with entirely in this block, so its bkcolor
  // property is not touched even if it has one.
  if (RecordNode* watermark = PropertyOf(record, REC_WATERMARK)) {
    auto* data = RecordData<WatermarkData>(watermark);
    if (colourSet) {
      data->color = background.colour;
      watermark->flags |= BKCOLOR_CHOSEN;
    }
    const KytRecord* file = background.watermark.to;
    // Without a named file of chain 9 the picture already in the record stays; only the colour
    // above may have changed.
    if (!file || file->chain != 9 || file->name.empty()) return;
    const kyt::WatermarkLayout layout = kyt::WatermarkLayoutOf(background.mode);
    std::string picture;
    if (layout.kept) picture = kyt::WatermarkPicture(*file, (background.mode & kyt::kWatermarkTransparent) != 0, options);
    // Runs for an empty name too: a mode without a layout blanks the old picture, while tile and
    // align keep their values.
    SetField(data->src, sizeof(data->src), picture.c_str());
    if (picture.empty()) return;
    // Mode 0 sets tile to 3 and leaves align alone; mode 6 sets align to 5 and tile to 0.
    if (layout.tiled) {
      data->tile = layout.value;
    } else {
      // A picture placed in one spot is shown once there.
      data->align = layout.value;
      data->tile = 0;
    }
    return;
  }
  if (RecordNode* colour = PropertyOf(record, REC_BKCOLOR); colour && colourSet) {
    RecordData<BkColorData>(colour)->color = background.colour;
    colour->flags |= BKCOLOR_CHOSEN;
  }
}

void ApplyKytTargetWindow(RecordNode* target, const KytRecord& window) {
  if (!target || !window.window) return;
  if (RecordNode* frame = ChildOfType(target, REC_FRAMETARGET)) RecordData<FrameTargetData>(frame)->attr &= ~FRAMETARGET_INCLUDED;
  RecordNode* help = ChildOfType(target, REC_HHTARGET);
  if (!help) return;
  auto* data = RecordData<HhTargetData>(help);
  const bool main = window.name == "main";
  // Worked out from the attributes already there, and done before the return below because the
  // main window needs it as well.
  data->attr = kyt::HtmlHelpTargetFlags(data->attr, window.flags, main);
  if (main) return;
  // Scaled by 5 / 8, so 640 becomes 400.
  data->x = kyt::TargetUnits(window.window->left);
  data->y = kyt::TargetUnits(window.window->top);
  data->width = kyt::TargetUnits(window.window->width);
  data->height = kyt::TargetUnits(window.window->height);
  SetField(data->caption, sizeof(data->caption), window.window->caption.c_str());
}

void CreateKytEngineSettings(const kyt::KytProject& project, const KytRecord& main, RecordNode* compilers,
                             const kyt::OutputChoice& choice, const kyt::KytImageOptions& options) {
  if (!g_table.GetModulePntr || !g_table.DeleteAllFromLinkedList) return;
  ModuleEntry* engine = g_table.GetModulePntr(choice.engine.module, choice.engine.item);
  RecordNode* compiler = CompilerRecordOf(compilers, choice.engine);
  if (!engine || !engine->proc || !compiler) return;
  LayoutRequest request{choice.contents.module, choice.contents.item, 0, 33, nullptr, nullptr};
  const KytRecord* contents = kyt::FindKytRecordByName(project.Chain(20), "contents");
  // A contents record without window data is treated as absent, so the later tests of `contents`
  // also cover its window.
  if (contents && !contents->window) contents = nullptr;
  if (contents) {
    request.contentFirst = (contents->flags & kyt::kWindowContentsSecond) ? 0 : 1;
    // Without record flag 0x4000000, a contents width of 80 against 320 gives 25 percent.
    request.percent = kyt::ContentsPercent(*contents, main);
  }
  auto* settings = reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  if (!settings) return;
  // The old list is freed only once the new one exists, so a proc that returns nothing leaves the
  // compiler record as it was.
  if (compiler->child) g_table.DeleteAllFromLinkedList(&compiler->child);
  compiler->child = settings;
  // The settings are a chain of siblings, and each one needs its parent set, not just the head.
  for (RecordNode* child = settings; child; child = child->next) child->parent = compiler;

  // With an engine of module 3 both panes are windows of the same kind and share one routine; the
  // return keeps the contents-only routines below from running on them.
  if (choice.engine.module == 3) {
    if (contents) ApplyHtmlHelpWindow(request.otherFrame, *contents, options);
    ApplyHtmlHelpWindow(request.contentFrame, main, options);
    return;
  }
  // For other engines the contents proc's module picks the routine; with a module other than 3 or
  // 4 the contents frame keeps the proc's settings.
  if (contents && choice.contents.module == 3) ApplyHtmlHelpContents(request.otherFrame, *contents, options);
  if (contents && choice.contents.module == 4) ApplyWebContents(request.otherFrame, *contents, options);
  if (request.contentFrame && main.window) ApplyKytBackground(request.contentFrame, main.window->background, options);
}

}  // namespace kit
