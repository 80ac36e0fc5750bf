/*
 * Hosts the tabbed help panes in a child window and connects them to the help data. Create leads
 * through WM_CREATE to StartUp, which builds the tabs, links them to the container's site, opens
 * the help folder, loads the panes and applies the header's look. Later, size changes and
 * accelerators are passed on to the tabs, and ShowLocation moves the tree selection to match a
 * page.
 */
#include "common/text/text_compare.h"
#include "control/qrtoc/control_window.h"

#include <commctrl.h>

#include "control/qrtoc/qrtoc_module.h"
#include "control/qrtoc/window_class.h"
#include "common/text/text_encoding.h"

namespace qrtoc {

namespace {

constexpr char kWindowClass[] = "TessalineContentsControl";

}  // namespace

// The folder of a page's location: up to its last "/" for a web address,
// else up to its last "\" or, without one, its last "/".
std::string LocationFolder(const std::string& location) {
  size_t cut = std::string::npos;
  // Any "http" prefix counts, so "https" does too. The cut keeps the separator: "docs\a\page.htm"
  // gives "docs\a\", and a location with no separator gives an empty folder.
  if (location.compare(0, 4, "http") == 0) {
    cut = location.rfind('/');
  } else {
    cut = location.rfind('\\');
    if (cut == std::string::npos) cut = location.rfind('/');
  }
  return cut == std::string::npos ? std::string() : location.substr(0, cut + 1);
}

ControlWindow::ControlWindow() : help_(fetcher_, view_) {}

ControlWindow::~ControlWindow() {
  // The panes were given a pointer to link_, so the window goes before the link is detached.
  Destroy();
  link_.Detach();
}

bool ControlWindow::Create(HWND parent, const RECT& rect, IOleClientSite* site) {
  if (window_) return true;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!RegisterObjectClass(kWindowClass, &ObjectProcedure<ControlWindow>)) return false;
  // Lent only for the creation call: WM_CREATE arrives inside CreateWindowExW, and StartUp reads
  // site_ there.
  site_ = site;
  CreateWindowExW(WS_EX_CONTROLPARENT, tsl::WideText(kWindowClass).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, ModuleInstance(), this);
  site_ = nullptr;
  // Filled in while the creation messages are handled, through the this pointer passed above, not
  // from the call's return value.
  return window_ != nullptr;
}

void ControlWindow::Destroy() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void ControlWindow::Move(const RECT& rect) {
  if (window_) {
    MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
}

bool ControlWindow::PreTranslate(const MSG& message) { return window_ && tabs_.PreTranslate(message); }

void ControlWindow::ShowLocation(std::string_view location) {
  if (!window_) return;
  const std::string key = help_.ResolveLocation(location);
  for (const tsl::TocEntry& entry : help_.Entries()) {
    if (!EqualNoCase(entry.file, key)) {
      continue;
    }
    HWND tree = tabs_.Contents().Tree();
    auto* item = static_cast<HTREEITEM>(entry.item);
    // Only the first matching entry counts, even when it has no tree item; an item already
    // selected is left alone.
    if (item && item != TreeView_GetSelection(tree)) tabs_.Contents().SelectQuietly(item);
    return;
  }
}

LRESULT ControlWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Returning -1 from WM_CREATE makes the window's creation fail.
      return StartUp() ? 0 : -1;
    case WM_SIZE: {
      RECT client{0, 0, LOWORD(lParam), HIWORD(lParam)};
      if (tabs_.Handle()) tabs_.Move(client);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == tabs_.Handle() && header->code == TCN_SELCHANGE) tabs_.OnSelectionChange();
      return 0;
    }
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

bool ControlWindow::StartUp() {
  RECT client{};
  GetClientRect(window_, &client);
  if (!tabs_.Create(window_, client, captions_)) return false;
  if (site_) link_.Attach(site_);
  for (PaneNumber pane : {kContentsPane, kFindPane, kIndexPane, kTablesPane}) tabs_.PaneOf(pane).SetLink(&link_);

  std::string folder = LocationFolder(link_.GetLocation());
  // A master folder, where one is found, replaces the page's own folder both as the link's base
  // and as the place help is opened from.
  const auto [isMaster, master] = help_.FindMasterFolder(folder);
  if (isMaster) folder = master;
  link_.SetBaseFolder(folder);
  help_.OpenHelp(folder);

  tsl::HelpWindowHandles handles;
  handles.tree = tabs_.Contents().Tree();
  handles.titles = tabs_.Contents().TitleList();
  handles.tablesCombo = tabs_.Tables().Chooser();
  handles.tablesResult = tabs_.Tables().ResultList();
  handles.words = tabs_.Find().WordList();
  handles.keywords = tabs_.Index().KeywordList();
  // help_ was built on view_, so the view gets its handles before help_ binds its windows and
  // loads the lists.
  view_.Bind(handles);
  help_.BindWindows();

  struct OptionalTab {
    PaneNumber pane;
    uint32_t option;
    int position;
    void (tsl::HelpData::*load)();
  };
  const OptionalTab optional[] = {{kFindPane, tsl::kFindTab, 1, &tsl::HelpData::LoadWords},
                                  {kIndexPane, tsl::kIndexTab, 2, &tsl::HelpData::LoadKeywords},
                                  {kTablesPane, tsl::kTablesTab, 3, &tsl::HelpData::LoadLists}};
  for (const OptionalTab& tab : optional) {
    // Positions are fixed: with the find tab off, the index tab is still inserted at 2. A tab that
    // is off skips its load, and its pane is hidden.
    if (help_.ShowsTab(tab.option)) {
      (help_.*tab.load)();
      tabs_.InsertTab(tab.pane, tab.position);
    } else {
      ShowWindow(tabs_.PaneOf(tab.pane).Handle(), SW_HIDE);
    }
  }
  tabs_.Contents().FitLists();
  tabs_.Find().FitLists();
  tabs_.Index().FitLists();
  tabs_.Tables().FitLists();
  for (PaneNumber pane : {kContentsPane, kFindPane, kIndexPane, kTablesPane}) tabs_.PaneOf(pane).SetModel(&help_);

  HWND tree = tabs_.Contents().Tree();
  HTREEITEM root = TreeView_GetRoot(tree);
  // This selection is not a quiet one, so it comes after the panes have their link and model.
  if (root) SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
  tabs_.Tables().FillTableResults();
  ApplyHeader();
  return true;
}

void ControlWindow::ApplyHeader() {
  const tsl::HelpContentsHeader& header = help_.Header();
  // The header's background counts only if its flag is set and no kNoColor bit is; otherwise the
  // system window colour is used. A missing text colour is instead passed on as kNoColor.
  const COLORREF background = (header.flags & tsl::kContentsBackgroundValid) && !(header.background & kNoColor)
                                  ? header.background
                                  : GetSysColor(COLOR_WINDOW);
  const COLORREF text = (header.textColor & kNoColor) ? kNoColor : header.textColor;
  tabs_.Contents().SetTreeColours(text, background);
  for (PaneNumber pane : {kContentsPane, kFindPane, kIndexPane, kTablesPane}) {
    tabs_.PaneOf(pane).SetListColours(text, background);
  }
  tabs_.Contents().ShowButtons(header.buttons & tsl::kContentsButtonOpenClose,
                               header.buttons & tsl::kContentsButtonSortTree);
  tabs_.Find().ShowOperatorButtons(header.buttons & tsl::kFindButtonAnd, header.buttons & tsl::kFindButtonOr);
  // An empty face keeps the font the tabs already have.
  if (!header.fontFace.empty()) tabs_.SetFont(header.fontFace, header.fontSize);
}

}  // namespace qrtoc
