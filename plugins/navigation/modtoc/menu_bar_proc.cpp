// FooterMenuBarProc: the menu bar footer (module 9, proc 4). The bar's
// script and style sheet are written once per menu and build; every page
// that uses the bar only includes them.
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/modtoc_proc_common.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtoc/toolbar_buttons.h"

#include "common/files/buffered_file.h"

namespace modtoc {

namespace {

constexpr int32_t kMenuBarOrder = 508;

struct MenuOwner {
  RecordNode* layout;
  RecordNode* colors;
};

MenuOwner RecordsOf(RecordNode* owner) {
  return {FindPropertyOf(owner, REC_MENU_LAYOUT), FindPropertyOf(owner, REC_MENU_COLOR)};
}

void WritePageLine(BuildContext* context, const std::string& markup) {
  if (context->services.WriteToHtmlFile) {
    context->services.WriteToHtmlFile(context, (markup + "\r\n").c_str());
  }
}

std::string ScriptInclude(const BuildContext* context, const std::string& name) {
  return FormatMarkup("<script type=\"text/javascript\" src=\"%s\"></script>",
                      LinkFromPage(context, name).c_str());
}

// A generated file is written again when it is missing or the project was
// saved after it.
bool OutOfDate(const BuildContext* context, const std::string& path) {
  return IsFileOutOfDate(context->projectPath ? context->projectPath : "", path.c_str()) != 0;
}

// A file of the output root that this build placed, written now or kept as
// up to date, goes on the build's list alike: what reads the list (the
// compiled help's files, the sweep after compiling) must not depend on
// whether the file happened to be there before.
void ListPlaced(BuildContext* context, const std::string& name, bool placed) {
  if (placed && context->services.AddToOutputFileList)
    context->services.AddToOutputFileList(context, name.c_str());
}

void WriteHead(RecordNode* owner, BuildContext* context) {
  const MenuOwner menu = RecordsOf(owner);
  if (!HasMenuTable(menu.layout)) return;
  const MenuFiles files = MenuFileNames(menu.layout, menu.colors, context);
  WritePageLine(context, FormatMarkup("<link rel=\"StyleSheet\" type=\"text/css\" href=\"%s\"%S",
                                      LinkFromPage(context, files.css).c_str(),
                                      EmptyElementEnd(context)));
  WritePageLine(context, ScriptInclude(context, "TessalineMenu.js"));
}

// Every item's link once per build, so that linked files reach the output
// even when the drop-downs' script is up to date (its icons likewise).
void ResolveAllLinks(RecordNode* layout, BuildContext* context) {
  std::string url;
  std::string target;
  for (RecordNode* entry = layout->child; entry; entry = entry->next) {
    if (MenuEntryKind(entry) == MENU_ENTRY_ITEM) ResolveMenuItemLink(context, entry, &url, &target);
  }
}

void WriteBar(RecordNode* owner, BuildContext* context) {
  CopyIconToOutput(context, ProgramFile("DhtmlMenu\\TessalineMenu.js"));
  const MenuOwner menu = RecordsOf(owner);
  if (!HasMenuTable(menu.layout)) return;
  const MenuFiles files = MenuFileNames(menu.layout, menu.colors, context);
  const std::string folder = OutputFolderOf(context);
  const std::string path = folder + files.bar;
  ListPlaced(context, files.bar,
             !OutOfDate(context, path) || WriteMenuBarScript(path, menu.layout, menu.colors));
  WritePageLine(context, ScriptInclude(context, files.bar));
  if (!(owner->flags & RECORD_USED)) {
    owner->flags |= RECORD_USED;
    ListPlaced(context, files.css, WriteMenuStyleSheet(folder + files.css, menu.colors, context));
    ResolveAllLinks(menu.layout, context);
    PlaceMenuIcons(context, menu.layout);
  }
}

void WritePopups(RecordNode* owner, BuildContext* context) {
  const MenuOwner menu = RecordsOf(owner);
  if (!HasMenuTable(menu.layout)) return;
  const MenuFiles files = MenuFileNames(menu.layout, menu.colors, context);
  const std::string path = OutputFolderOf(context) + files.popups;
  ListPlaced(context, files.popups,
             !OutOfDate(context, path) ||
                 WriteMenuPopupsScript(path, menu.layout, menu.colors, context));
  WritePageLine(context, ScriptInclude(context, files.popups));
}

}  // namespace

}  // namespace modtoc

using namespace modtoc;

extern "C" LRESULT TSL_API FooterMenuBarProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  auto* owner = reinterpret_cast<RecordNode*>(p1);
  auto* context = reinterpret_cast<BuildContext*>(p2);
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterMenuRecords();
      CreateMenuTreeImages();
      return 0;
    case EXTM_UNLOAD:
      DestroyMenuTreeImages();
      return 0;
    case EXTM_GETNAME:
      LoadProcName(IDS_MODTOC_MENU_BAR, p1, p2);
      return REC_MENU_LAYOUT;
    case EXTM_GETORDER:
      return kMenuBarOrder;
    case EXTM_CREATEDEFAULTS:
      CreateRecordUnder(owner, REC_MENU_LAYOUT);
      CreateRecordUnder(owner, REC_MENU_COLOR);
      return 0;
    case EXTM_WRITEHEAD:
      if (owner && context) WriteHead(owner, context);
      return 0;
    case EXTM_ENSURERECORDS:
      EnsureRecordUnder(owner, REC_MENU_LAYOUT);
      EnsureRecordUnder(owner, REC_MENU_COLOR);
      return 0;
    case EXTM_WRITEBODY:
      if (owner && context) WriteBar(owner, context);
      return 0;
    case EXTM_WRITEBODYEND:
      if (owner && context) WritePopups(owner, context);
      return 0;
    case EXTM_ISINUSE:
      return FindPropertyOf(owner, REC_MENU_LAYOUT) ? 1 : 0;
    default:
      return 0;
  }
}
