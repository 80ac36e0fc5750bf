// FooterToolbarProc: the navigation toolbar footer (module 9, proc 1):
// Home, Previous, Next and Up buttons that follow the contents tree in
// pre-order, and buttons of the author's own, on every topic page.
#include <vector>

#include "plugins/navigation/modtoc/modtoc_proc_common.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtoc/toolbar_buttons.h"

namespace modtoc {

namespace {

// Writes a row of navigation buttons into a topic page in answer to messages from the host. For
// the page body, WriteBar reads the owner's toolbar and colour records, FindTargets works out the
// neighbours of the current topic, and WriteFooterButton writes one button for each shown child
// record of a known type. The script flag, settled once in WriteBar, picks between picture buttons
// and script-driven tables; the opening markup, the buttons and the closing markup have to agree
// on it.
constexpr int32_t kFooterToolbarOrder = 506;
const int16_t kFooterTypes[] = {REC_TSL_TOOLBAR};

// The records are borrowed from the project's tree. A null member does not drop its button: in
// script mode it is written with an empty link and no second picture.
struct Targets {
  const RecordNode* home = nullptr;
  const RecordNode* previous = nullptr;
  const RecordNode* next = nullptr;
  const RecordNode* up = nullptr;
};

// Used for the parent of a topic: a top-level topic hangs under a record that is no page, and Up
// must not lead there.
bool IsContentsEntry(const RecordNode* record) {
  return record && (record->type == REC_TOPIC || record->type == REC_URL ||
                    record->type == REC_CONTENTS_LINK);
}

// With entries A, B, C and B current, Home and Previous are both A and Next is C. With A current,
// Home and Previous stay null and Next is B.
Targets FindTargets(const BuildContext* context) {
  Targets targets;
  std::vector<RecordNode*> entries;
  CollectPreOrder(ContentsRoot(context), &entries);
  if (entries.empty()) return targets;
  const RecordNode* current = context->currentTopic;
  // The list's size stands for "not found", as no index can reach it.
  size_t at = entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == current) at = i;
  }
  if (entries.front() != current) targets.home = entries.front();
  if (at == entries.size()) {
    // A topic outside the contents goes back to the contents' last entry.
    targets.previous = entries.back();
    // Returning here also keeps current->parent below from being read when there is no current
    // topic, since null matches no entry.
    return targets;
  }
  if (at > 0) targets.previous = entries[at - 1];
  // Adding to the index avoids stepping past the end: for the last of three entries, 3 < 3 fails
  // and Next stays null.
  if (at + 1 < entries.size()) targets.next = entries[at + 1];
  if (IsContentsEntry(current->parent)) targets.up = current->parent;
  return targets;
}

// A button leads to its own link if it has one, otherwise to the target record; with neither it is
// written without a destination.
void WriteFooterButton(MarkupOut& out, RecordNode* colors, const std::string& text,
                       const std::string& icon, const RecordNode* target, const std::string& link,
                       bool script) {
  BuildContext* context = out.context();
  const std::string offIcon = ToolbarIconPath(icon, false);
  const std::string onIcon = ToolbarIconPath(icon, true);
  // Topic pages may lie in subfolders; the pictures lie in the output folder.
  const std::string up = LinkFromPage(context, "");
  if (!script) {
    WritePictureButton(out, colors, offIcon, onIcon, text, target, link, false, up.empty() ? "./" : up);
    return;
  }
  // An empty name must stay empty: with the prefix added it would look like a picture but name
  // only a folder.
  const auto fromPage = [&](const std::string& copied) { return copied.empty() ? copied : up + copied; };
  const bool hasLink = !link.empty() || target;
  const std::string off = fromPage(CopyIconToOutput(context, offIcon));
  // The second picture is copied only for buttons that lead somewhere, so a dead button adds no
  // unused file to the output.
  const std::string on = hasLink ? fromPage(CopyIconToOutput(context, onIcon)) : std::string();
  std::string href;
  if (hasLink) {
    href = ExecuteButtonLink(!link.empty() ? link : LinkFromPage(context, EntryTarget(target)), "");
  }
  WriteButtonTable(out, target ? EntryTitle(target) : std::string(), href, on, off, text);
}

// Writes nothing unless both the toolbar record and the colour record exist, as the buttons come
// from one and their look from the other.
void WriteBar(RecordNode* owner, BuildContext* context) {
  RecordNode* toolbar = FindPropertyOf(owner, REC_TSL_TOOLBAR);
  RecordNode* colors = FindPropertyOf(owner, REC_TSL_TBAR_COLOR);
  if (!toolbar || !colors || !context) return;
  // Both conditions count: a toolbar set to script buttons falls back to picture buttons where the
  // output takes no script.
  const bool script =
      (RecordData<TslToolbarData>(toolbar)->attr & BUTTONS_SCRIPT) && WritesScript(context);
  if (script) CopyIconToOutput(context, ProgramFile("DhtmlToolbar\\TessalineToolbar.js"));
  const Targets targets = FindTargets(context);

  MarkupOut out(context, nullptr);
  if (!script) {
    const TbarColorData* c = RecordData<TbarColorData>(colors);
    // For a raised bar the light colour edges the top and left and the dark one the right and
    // bottom. A flat bar uses its border colour for both, which gives an even frame.
    const bool raised = (c->attr & TBAR_3D) != 0;
    const std::string bar = ColorHex(ColorOr(c->barback, COLOR_BTNFACE));
    const std::string light = raised ? ColorHex(ColorOr(c->colhigh, COLOR_BTNHIGHLIGHT))
                                     : ColorHex(ColorOr(c->barborder, COLOR_BTNFACE));
    const std::string dark = raised ? ColorHex(ColorOr(c->colshadow, COLOR_BTNSHADOW))
                                    : ColorHex(ColorOr(c->barborder, COLOR_BTNFACE));
    out.Line(
        "<table cellpadding=\"0\" cellspacing=\"0\" style=\"width:100%;height:26px;color:#000000;"
        "background-color:" +
        bar + ";border-top-width:1px;border-top-style:solid;border-top-color:" +
        light + ";border-right-width:1px;border-right-style:solid;border-right-color:" + dark +
        ";border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:" + dark +
        ";border-left-width:1px;border-left-style:solid;border-left-color:" + light +
        ";padding-top:4px;padding-right:1px;padding-bottom:1px;padding-left:3px;\">");
    out.Line("<tr valign=\"middle\">");
    out.Line("<td><p class=\"toolbar\">");
  } else {
    out.Line(
        "<table class=\"TslToolbar\" cellpadding=\"0\" cellspacing=\"0\" "
        "onselectstart=\"javascript:return false;\">");
    out.Line("<tr valign=\"middle\">");
  }

  // Counts only the author's buttons that are really written, because hidden or unnamed ones are
  // skipped before the switch. If the first of three is hidden, the second gets the Glossary icon
  // and the third gets Note.
  int userButtons = 0;
  for (RecordNode* button = toolbar->child; button; button = button->next) {
    const auto* data = RecordData<TslTocTbarData>(button);
    if (!(button->flags & BUTTON_SHOWN) || !data->name[0]) continue;
    switch (data->type) {
      case NAV_BUTTON_USER: {
        ++userButtons;
        const char* icon = userButtons == 1 ? "Glossary" : userButtons == 2 ? "Note"
                                                                            : "User";
        WriteFooterButton(out, colors, data->name, icon, nullptr, data->value, script);
        break;
      }
      case NAV_BUTTON_HOME:
        WriteFooterButton(out, colors, data->name, "Home", targets.home, "", script);
        break;
      case NAV_BUTTON_PREVIOUS:
        WriteFooterButton(out, colors, data->name, "Previous", targets.previous, "", script);
        break;
      case NAV_BUTTON_NEXT:
        WriteFooterButton(out, colors, data->name, "Next", targets.next, "", script);
        break;
      case NAV_BUTTON_UP:
        WriteFooterButton(out, colors, data->name, "Up", targets.up, "", script);
        break;
      default:
        break;
    }
  }

  // Picture buttons share one paragraph and cell, closed here. Script buttons have no such cell;
  // an empty one takes up the remaining width and keeps them at the left.
  out.Line(script ? "<td width=\"100%\"></td>" : "</p></td>");
  out.Line("</tr></table>");
  // The flag on the owner lets the button styles be added once, however many pages show this
  // toolbar.
  if (script && !(owner->flags & RECORD_USED)) {
    owner->flags |= RECORD_USED;
    AddToolbarButtonCss(context, colors);
  }
}

}  // namespace

}  // namespace modtoc

using namespace modtoc;

// The meaning of p1 and p2 depends on the message: EXTM_INIT passes the callback table in p1, so
// owner and context may be used only in the cases that really receive them.
extern "C" LRESULT TSL_API FooterToolbarProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  auto* owner = reinterpret_cast<RecordNode*>(p1);
  auto* context = reinterpret_cast<BuildContext*>(p2);
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      // The 1 is the number of entries in kFooterTypes and has to grow with it.
      RegisterRecordTypes(kFooterTypes, 1);
      return 0;
    case EXTM_GETNAME:
      LoadProcName(IDS_MODTOC_NAVIGATION_TOOLBAR, p1, p2);
      return REC_TSL_TOOLBAR;
    case EXTM_GETORDER:
      return kFooterToolbarOrder;
    case EXTM_CREATEDEFAULTS:
      // WriteBar needs the two records together, so they are made as a pair.
      CreateRecordUnder(owner, REC_TSL_TOOLBAR);
      CreateRecordUnder(owner, REC_TSL_TBAR_COLOR);
      return 0;
    case EXTM_WRITEHEAD:
      if (context && WritesScript(context) && context->services.WriteToHtmlFile) {
        // The head names the script whatever the buttons are drawn as: it
        // must be in the output then, not only for script buttons.
        CopyIconToOutput(context, ProgramFile("DhtmlToolbar\\TessalineToolbar.js"));
        // The script lies in the output root, so its address is worked out anew for each page's
        // folder.
        const std::string script = "<script type=\"text/javascript\" src=\"" +
                                   LinkFromPage(context, "TessalineToolbar.js") +
                                   "\"></script>\r\n";
        context->services.WriteToHtmlFile(context, script.c_str());
      }
      return 0;
    case EXTM_ENSURERECORDS:
      EnsureRecordUnder(owner, REC_TSL_TOOLBAR);
      EnsureRecordUnder(owner, REC_TSL_TBAR_COLOR);
      return 0;
    case EXTM_WRITEBODY:
      WriteBar(owner, context);
      return 0;
    case EXTM_ISINUSE:
      return FindPropertyOf(owner, REC_TSL_TOOLBAR) ? 1 : 0;
    default:
      return 0;
  }
}
