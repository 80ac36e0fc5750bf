// Tabbed topics: a contents page of the project's own whose tabs each show
// a topic, a file or a web address.
#include <cstring>

#include "common/controls/edit_fields.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

void TabRuleFileUrl(const KitContext& kit, const char* url, char* out, int size) {
  lstrcpynA(out, url, size);
  if (!StartsWithNoCase(url, "file:")) return;
  char path[300];
  const char* rest = url + 5;
  if (strncmp(rest, "///", 3) == 0) rest += 3;
  lstrcpynA(path, rest, sizeof(path));
  // Only the first bar is replaced, the one that stands for the drive colon in old file addresses.
  if (char* bar = strchr(path, '|')) *bar = ':';
  ConvertToBackslashes(path);
  ShortenPathMacros(CurrentZepPath(kit), path, sizeof(path));
  lstrcpynA(out, "file:", size);
  // The path starts on the terminator of "file:", so five bytes less are left for it. A buffer of
  // five or fewer has no room and keeps the cut prefix.
  if (size > 5) lstrcpynA(out + 5, path, size - 5);
}

INT_PTR CALLBACK DoZepTopicTabMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TabbedTopicPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPICTAB);
  switch (message) {
    case RECM_CREATE: {
      auto* folder = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* tab = NewKitRecord(kit, REC_ZEP_TOPICTAB);
      if (!tab) return 0;
      auto* data = RecordData<ZepTopicTabData>(tab);
      data->atext = data->aback = data->itext = data->iback = data->tbrdr = kNoColor;
      // Without a folder the tab takes its style from the open project, and it stays outside the
      // tree with no id and no child records.
      RecordNode* project = folder ? ProjectOf(folder) : kit.project;
      if (project) data->style = FirstChildOf(RecordData<ZepProjectData>(project)->topicStyles);
      SetField(data->font, sizeof(data->font), "tahoma");
      data->size = 8;
      LoadKitString(IDS_UNTITLED_TOPIC, data->title, sizeof(data->title));
      if (folder) {
        // The id comes from the same counter member, ZepProjectData::top, that ordinary topics
        // use, so the two kinds share one numbering.
        data->id = NextId(folder, &ZepProjectData::top);
        AppendChild(folder, tab);
        // The resort starts from the tab itself, so the tab must already be in its folder. A zero
        // wParam leaves it where it was appended.
        if (wParam) ResortTopicFolder(tab);
        CreateRecord(REC_ZEP_TABHEADER, 0, reinterpret_cast<LPARAM>(tab));
        CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(tab));
      }
      return reinterpret_cast<INT_PTR>(tab);
    }
    case RECM_WRITE: {
      auto* tab = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* header = g_table.FindProperty(tab, REC_ZEP_TABHEADER);
      RecordNode* index = g_table.FindProperty(tab, REC_ZEP_TOPICINDEX);
      // The flag is worked out anew at each write and must be set before HandleKitRecord runs. One
      // child under either property is enough to keep the block.
      if ((header && header->child) || (index && index->child)) {
        tab->flags &= ~RECORD_NOPROPERTIES;
      } else {
        tab->flags |= RECORD_NOPROPERTIES;
      }
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
    }
    case RECM_GETLABEL:
      if (RecordNode* tab = LabelRecord(lParam)) {
        char title[132];
        TopicTitleOf(tab, title, sizeof(title));
        SetLabel(lParam, title);
      }
      return 1;
    case RECM_VERIFY: {
      // For this message the context carries the record, not a window.
      auto* tab = reinterpret_cast<RecordNode*>(context);
      EnsureKitProperty(tab, REC_ZEP_TABHEADER, 0);
      EnsureKitProperty(tab, REC_ZEP_TOPICINDEX, 0);
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTabHeaderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TabsPage(kit, context, message, wParam, lParam);
  // The page's grid asks for its menu and for the topic of a tab.
  if ((message == RECM_CONTEXTMENU || message == GENERICEDITM_PRESSBUTTON) && IsWindow(context))
    return TabsPageRequest(kit, context, message, wParam, lParam);
  return HandlePropertyHead(kit, *FindKitType(REC_ZEP_TABHEADER), context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepTabRuleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_TABRULE);
  switch (message) {
    case RECM_CREATE: {
      // A new tab is named "untitled" until the author types its text.
      RecordNode* rule = NewKitRecord(kit, REC_ZEP_TABRULE);
      if (!rule) return 0;
      LoadKitString(IDS_UNTITLED, RecordData<ZepTabRuleData>(rule)->name, sizeof(ZepTabRuleData::name));
      AppendChild(reinterpret_cast<RecordNode*>(lParam), rule);
      return reinterpret_cast<INT_PTR>(rule);
    }
    case RECM_READ: {
      auto* rule = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
      auto* data = rule ? RecordData<ZepTabRuleData>(rule) : nullptr;
      // Five characters are skipped so that only the path after "file:" is expanded, and the size
      // shrinks by the same five bytes.
      if (data && StartsWithNoCase(data->url, "file:")) {
        (void)ExpandReadPath(kit, reinterpret_cast<TagReader*>(wParam), data->url + 5, sizeof(data->url) - 5);  // reported
      }
      return reinterpret_cast<INT_PTR>(rule);
    }
    case RECM_WRITE: {
      auto* rule = reinterpret_cast<RecordNode*>(lParam);
      auto* data = rule ? RecordData<ZepTabRuleData>(rule) : nullptr;
      if (!data || !StartsWithNoCase(data->url, "file:")) {
        return HandleKitRecord(kit, type, context, message, wParam, lParam);
      }
      // The record keeps the address as typed; the file gets the path form.
      char url[sizeof(data->url)];
      // The copy serves twice: as a source that does not overlap the output of TabRuleFileUrl, and
      // as the text to put back after the write.
      memcpy(url, data->url, sizeof(url));
      TabRuleFileUrl(kit, url, data->url, sizeof(data->url));
      const INT_PTR result = HandleKitRecord(kit, type, context, message, wParam, lParam);
      // Put back whatever the write returned, so a failed write does not leave the shortened path
      // in the record.
      memcpy(data->url, url, sizeof(url));
      return result;
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

}  // namespace kit
