// The page host: pages' controls created in, shown in and removed from one
// host window, read from their dialog templates.
#include "winlib/wizard_pages.h"

#include "common/dialogs/dialog_pages.h"
#include "common/win/handles.h"

namespace {

// The list owns its pages until RemoveWizardPages deletes them. Of two pages with the same host,
// group and index, a lookup finds the one added last.
WizardPage* g_pages = nullptr;  // newest first

const wchar_t* const kAtomClasses[] = {L"button", L"edit", L"static", L"listbox", L"scrollbar", L"combobox"};

// The page font from the template's font, at its point size on the screen.
HFONT MakePageFont(const WizardPage* page) {
  size_t size = 0;
  const void* resource = FindDialogTemplate(page->module, page->templateId, &size);
  LOGFONTW font;
  int points = 0;
  if (!ReadDialogTemplateFont(resource, size, &font, &points)) return nullptr;
  const tsl::WindowDc screen(nullptr);
  // A negative height asks for the height of the characters without internal leading, as point
  // sizes are meant: 8 points at 96 dpi give -11.
  font.lfHeight = -MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
  return CreateFontIndirectW(&font);
}

// Carries the page, the caller's procedure and its data through the template walker's single
// context pointer.
struct Walk {
  WizardPage* page;
  DialogTemplateItemProc proc;
  LPARAM data;
};

bool VisitControl(const DialogTemplateControl& control, void* context) {
  const Walk& walk = *static_cast<Walk*>(context);
  DialogTemplateItem item{};
  item.style = control.style;
  item.exStyle = control.exStyle;
  item.rect = control.place;
  // The host has to be a dialog box, since MapDialogRect scales dialog units by that window's
  // font, not by the page's.
  MapDialogRect(walk.page->host, &item.rect);
  item.id = control.id;
  // The ordinal less 0x80 is the index into the table: 0x82 gives entry 2, "static". An ordinal
  // outside the range leaves the class name empty.
  if (!control.className && control.classOrdinal >= 0x80 && control.classOrdinal <= 0x85)
    item.className = kAtomClasses[control.classOrdinal - 0x80];
  else
    item.className = control.className ? control.className : L"";
  item.title = control.title ? control.title : (control.titleOrdinal ? nullptr : L"");
  item.titleOrdinal = control.titleOrdinal;
  return walk.proc(walk.page, item, walk.data) != FALSE;
}

// A null host matches pages of any host, which is how FindWizardPage searches.
WizardPage* FindPage(HWND host, int group, int index) {
  for (WizardPage* page = g_pages; page; page = page->next) {
    if (page->group == group && page->index == index && (!host || page->host == host)) return page;
  }
  return nullptr;
}

LRESULT CallPage(WizardPage* page, UINT message, WPARAM wParam, LPARAM lParam) {
  return page->proc ? page->proc(page->host, message, wParam, lParam) : 0;
}

// Kept pages do not come through here, so their created flag stays false although their controls
// exist; whoever asks whether there are controls must test keep as well.
void CreateControls(WizardPage* page) {
  EnumDialogTemplateItems(page, CreatePageControlProc, 0);
  page->created = true;
}

void DestroyControls(WizardPage* page) {
  EnumDialogTemplateItems(page, DestroyPageControlProc, 0);
  page->created = false;
}

}  // namespace

// No control handles are stored: showing, hiding and destroying walk the template again and look
// up each control by its id. Ids must therefore differ between all pages whose controls exist in
// one host at the same time, which includes the old and new page during a switch.
int EnumDialogTemplateItems(WizardPage* page, DialogTemplateItemProc proc, LPARAM data) {
  if (!page || !proc) return -1;
  size_t size = 0;
  const void* resource = FindDialogTemplate(page->module, page->templateId, &size);
  Walk walk{page, proc, data};
  return WalkDialogTemplateControls(resource, size, VisitControl, &walk);
}

BOOL CreatePageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM) {
  RECT rect = item.rect;
  if (page->hasOffset) OffsetRect(&rect, page->offset.x, page->offset.y);
  // Made as the template shows it, so that the page's WM_INITDIALOG can
  // hide what it does not want; RememberPageShown reads the outcome.
  HWND control = CreateWindowExW(item.exStyle, item.className, item.title ? item.title : L"",
                                 item.style, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, page->host,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), page->module, nullptr);
  // WM_SETFONT only lends the font. The page still owns it, so the controls must be destroyed
  // before the page is deleted.
  if (control && page->font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(page->font.get()), FALSE);
  return TRUE;
}

namespace {

// Whether the page wants a control shown while it is current: what the
// template and the page's own code made of it, kept while the page is
// hidden, so that showing the page again does not undo the page's hiding.
const wchar_t kShownProperty[] = L"TslPageShown";

BOOL RememberShownProc(WizardPage* page, const DialogTemplateItem& item, LPARAM) {
  if (HWND control = GetDlgItem(page->host, static_cast<int>(item.id))) {
    // The control's own style bit is read because IsWindowVisible would also answer false while
    // the host itself is hidden.
    if (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) SetPropW(control, kShownProperty, reinterpret_cast<HANDLE>(1));
    else RemovePropW(control, kShownProperty);
  }
  return TRUE;
}

void RememberPageShown(WizardPage* page) { EnumDialogTemplateItems(page, RememberShownProc, 0); }

BOOL SetControlShown(WizardPage* page, const DialogTemplateItem& item, LPARAM data, UINT show) {
  HWND control = GetDlgItem(page->host, static_cast<int>(item.id));
  if (!control) return TRUE;
  // Only showing heeds the mark; hiding applies to each control found.
  if (show == SWP_SHOWWINDOW && !GetPropW(control, kShownProperty)) return TRUE;
  const UINT flags = show | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (data) {
    HDWP batch = DeferWindowPos(reinterpret_cast<HDWP>(data), control, nullptr, 0, 0, 0, 0, flags);
    // A failed batch is gone; the rest of the page is moved one by one.
    if (!batch) SetWindowPos(control, nullptr, 0, 0, 0, 0, flags);
  } else {
    SetWindowPos(control, nullptr, 0, 0, 0, 0, flags);
  }
  return TRUE;
}

}  // namespace

BOOL HidePageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM data) {
  // The state must be noted before the hide clears WS_VISIBLE. Hiding a page that is already
  // hidden would therefore drop its marks, and the next show would leave its controls out.
  RememberShownProc(page, item, 0);
  return SetControlShown(page, item, data, SWP_HIDEWINDOW);
}

BOOL ShowPageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM data) {
  return SetControlShown(page, item, data, SWP_SHOWWINDOW);
}

BOOL DestroyPageControlProc(WizardPage* page, const DialogTemplateItem& item, LPARAM) {
  if (HWND control = GetDlgItem(page->host, static_cast<int>(item.id))) {
    // Windows expects a property to be removed before its window is destroyed.
    RemovePropW(control, kShownProperty);
    DestroyWindow(control);
  }
  return TRUE;
}

int AddWizardPage(HWND host, int group, int index, HINSTANCE module, const char* templateId, DLGPROC proc,
                  BOOL keep) {
  // Checked before anything is allocated, so that a failed call leaves no page in the list.
  if (!FindResourceA(module, templateId, reinterpret_cast<LPCSTR>(RT_DIALOG))) return 0;
  auto* page = new WizardPage{};
  page->host = host;
  page->group = group;
  page->index = index;
  page->module = module;
  page->proc = proc;
  page->keep = keep != FALSE;
  // An ordinal is a number in pointer form and can be stored as it is. A text name is copied into
  // the page, because the template is looked up again on each later walk, long after this call.
  if (IS_INTRESOURCE(templateId)) {
    page->templateId = templateId;
  } else {
    lstrcpynA(page->templateName, templateId, sizeof(page->templateName));
    page->templateId = page->templateName;
  }
  // Reads module and templateId, so both must be set by now. Without a font the controls keep
  // their default one.
  page->font.reset(MakePageFont(page));
  page->next = g_pages;
  g_pages = page;
  // The page is already in the list here, so its procedure can find it during WM_INITDIALOG.
  if (page->keep) {
    EnumDialogTemplateItems(page, CreatePageControlProc, 0);
    CallPage(page, WM_INITDIALOG, 0, 0);
    // Kept hidden until the page is switched to.
    EnumDialogTemplateItems(page, HidePageControlProc, 0);
  }
  return 1;
}

WizardPage* FindWizardPage(int group, int index) { return FindPage(nullptr, group, index); }

// Builds the new page first, flips both pages in one batch, tells both procedures, and destroys
// the old controls last. An index without a page, such as -1, just hides the current one.
void SwitchWizardPage(HWND host, int group, int* current, int index) {
  if (!current || *current == index) return;
  WizardPage* old = FindPage(host, group, *current);
  WizardPage* page = FindPage(host, group, index);
  *current = index;
  // *current already names the new page, so a host that forwards by it reaches that page during
  // the messages below.
  if (page && !page->created && !page->keep) {
    CreateControls(page);
    CallPage(page, WM_INITDIALOG, 0, 0);
    // Must follow WM_INITDIALOG, so that controls the procedure has hidden are not marked and stay
    // hidden when the page is shown.
    RememberPageShown(page);
    RECT client;
    GetClientRect(host, &client);
    const LPARAM size = MAKELPARAM(client.right, client.bottom);
    // New controls stand where the template puts them, so the page gets the host's present size to
    // lay them out. With an offset the message goes straight to the page, otherwise through the
    // host's own procedure.
    if (page->hasOffset) CallPage(page, WM_SIZE, SIZE_RESTORED, size);
    else SendMessageA(host, WM_SIZE, SIZE_RESTORED, size);
  }
  // 32 is only the starting capacity. If no batch can be had, the null goes on as data 0 and each
  // control is changed at once.
  HDWP batch = BeginDeferWindowPos(32);
  if (page) EnumDialogTemplateItems(page, ShowPageControlProc, reinterpret_cast<LPARAM>(batch));
  if (old && (old->created || old->keep))
    EnumDialogTemplateItems(old, HidePageControlProc, reinterpret_cast<LPARAM>(batch));
  if (batch) EndDeferWindowPos(batch);
  // Pages have no window of their own, so this message is sent by hand: 0 for the page being left,
  // 1 for the one entered.
  if (old) CallPage(old, WM_SHOWWINDOW, 0, 0);
  if (page) CallPage(page, WM_SHOWWINDOW, 1, 0);
  // WM_DESTROY comes after the controls are gone here, so a page that wants their contents must
  // read them at WM_SHOWWINDOW with 0.
  if (old && old->created && !old->keep) {
    DestroyControls(old);
    CallPage(old, WM_DESTROY, 0, 0);
  }
}

LRESULT SendWizardPageMessage(HWND host, int group, int index, UINT message, WPARAM wParam, LPARAM lParam) {
  if (index == -1) {
    for (WizardPage* page = g_pages; page; page = page->next) {
      if (page->group == group && page->host == host) CallPage(page, message, wParam, lParam);
    }
    return 0;
  }
  WizardPage* page = FindPage(host, group, index);
  return page ? CallPage(page, message, wParam, lParam) : 0;
}

void RemoveWizardPages(int group) {
  WizardPage** link = &g_pages;
  // link points at whichever pointer leads to the page, so the first page and a later one are
  // unlinked the same way.
  while (WizardPage* page = *link) {
    if (page->group != group) {
      link = &page->next;
      continue;
    }
    *link = page->next;
    // The procedure can still read its controls in this WM_DESTROY, but a lookup no longer finds
    // the page.
    if (page->created || page->keep) {
      CallPage(page, WM_DESTROY, 0, 0);
      EnumDialogTemplateItems(page, DestroyPageControlProc, 0);
    }
    delete page;
  }
}
