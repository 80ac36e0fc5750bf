// Tessapress on a project whose documents, titles, folders and pictures are
// named in German, Russian and Japanese: every window shows the names as
// their letters (read back wide, and drawn as letters, not as boxes), the
// build log names them so, and a name typed into a page is kept in UTF-8
// and shown again after reopening.
#include "apps/tessapress/tests/tessapress_fixture.h"

#include <functional>

#include "common/tests/support/glyph_check.h"
#include "common/tests/support/script_names.h"
#include "common/tests/support/tree_item_text.h"
#include "common/text/text_encoding.h"
#include "host/pages/prop_resource.h"

namespace {

using namespace presstest;
using TessapressScripts = TessapressTest;

std::wstring WideWindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

RecordNode* EntryWithSource(RecordNode* first, const std::string& ending) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOC_ITEM) {
      const std::string source = RecordData<TocItemData>(record)->src;
      if (source.size() >= ending.size() && source.compare(source.size() - ending.size(), ending.size(), ending) == 0)
        return record;
    }
    if (RecordNode* found = EntryWithSource(record->child, ending)) return found;
  }
  return nullptr;
}

RecordNode* ChildOfType(RecordNode* parent, int type) {
  for (RecordNode* child = parent ? parent->child : nullptr; child; child = child->next)
    if (child->type == type) return child;
  return nullptr;
}

// The entry's first class (its page styles' first child) and the meta
// tags folder of that class.
RecordNode* MetaTagsOf(RecordNode* entry) {
  RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout;
  while (settings && settings->type != REC_PAGE_STYLES) settings = settings->next;
  return ChildOfType(settings ? settings->child : nullptr, REC_META_TAGS);
}

// Runs `script` on the entry's properties dialog once it is up, found by
// its caption read wide, then closes it with OK.
struct PropertiesScript {
  static inline std::wstring caption;
  static inline std::function<void(HWND)> script;
  static inline bool ran = false;
  static void CALLBACK Run(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(L"#32770", caption.c_str());
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    ran = true;
    script(dialog);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
  static bool On(HWND main, RecordNode* entry, const std::wstring& shownCaption, std::function<void(HWND)> run) {
    caption = shownCaption;
    script = std::move(run);
    ran = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, Run);
    press::ShowRecordProperties(main, entry);
    KillTimer(nullptr, timer);
    return ran;
  }
};

HWND FirstTabPage(HWND dialog) {
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  SendMessageW(GetDlgItem(dialog, IDC_PRESS_PROP_TABS), TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return reinterpret_cast<HWND>(item.lParam);
}

TEST_F(TessapressScripts, NamesInEveryScriptAreShownTypedAndKept) {
  // From an empty clipboard, as a new session starts: the tests before
  // this one in the same session leave entries they copied there.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  CloseClipboard();
  const std::string folder = CopyExample("tessapress_scripts");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_TRUE(Open(project)) << (g_boxes.empty() ? "" : g_boxes[0]);

  // A document per script, in a folder of that script, titled so.
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) {
    SCOPED_TRACE(name.script);
    const std::string documents = folder + "\\" + name.name;
    ASSERT_TRUE(CreateDirectoryW(tsl::Utf8ToWide(documents).c_str(), nullptr)) << documents;
    const std::string document = documents + "\\" + name.name + ".htm";
    // With a picture named in the same script in a folder beside it, and
    // one that is not there, which the build log names.
    const std::string pictures = documents + "\\images";
    ASSERT_TRUE(CreateDirectoryW(tsl::Utf8ToWide(pictures).c_str(), nullptr)) << pictures;
    // Bytes of its own after the picture's end, so that the build does not
    // take it for the project's picture of the same bytes.
    ASSERT_TRUE(tsltest::WriteFileBytes(pictures + "\\" + name.name + ".png",
                                        tsltest::ReadFileBytes(folder + "\\chapters\\images\\toolbar.png") + name.name));
    ASSERT_TRUE(tsltest::WriteFileBytes(
        document, std::string("<html><head><meta charset=\"utf-8\"><title>") + name.name + "</title></head><body><h1>" +
                      name.name + "</h1><p><img src=\"images/" + name.name + ".png\" width=\"16\" height=\"16\"><img src=\"images/" +
                      name.name + " gone.png\" width=\"16\" height=\"16\"></p></body></html>"));
    g_files = {document};
    SendMessageW(Page(0), RECM_CONTEXTMENU, IDM_ENTRY_FILE, 0);
    Pump();
    ASSERT_TRUE(g_boxes.empty()) << g_boxes[0];
  }
  Screenshot(main_, "tessapress_scripts_contents.bmp");

  HWND tree = ContentsTree();
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) {
    SCOPED_TRACE(name.script);
    RecordNode* entry = EntryWithSource(Table().TocLayoutList->child, std::string(name.name) + ".htm");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(RecordData<TocItemData>(entry)->title), name.name);
    // The contents tree shows the title as its letters.
    EXPECT_EQ(tsltest::WideTreeItemText(tree, reinterpret_cast<HTREEITEM>(entry->user)), name.wide);
    // The tree's font draws every letter of it, none as a box.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(tree, WM_GETFONT, 0, 0));
    for (const wchar_t* letter = name.wide; *letter; ++letter)
      EXPECT_TRUE(tsltest::DrawsLetter(font, *letter)) << "U+" << std::hex << static_cast<int>(*letter);

    // The properties dialog names the document in its caption; a meta
    // tag's name typed into its page is kept in UTF-8.
    RecordNode* metaTags = MetaTagsOf(entry);
    ASSERT_NE(metaTags, nullptr);
    const std::wstring caption = L"Properties for " + std::wstring(name.wide) + L".htm";
    EXPECT_TRUE(PropertiesScript::On(main_, entry, caption, [&](HWND dialog) {
      SelectRecordInTree(GetDlgItem(dialog, IDC_PRESS_PROP_TREE), metaTags);
      Pump();
      SendMessageW(dialog, RECM_CONTEXTMENU, IDM_ENTRY_NEW, 0);
      Pump();
      ASSERT_NE(metaTags->child, nullptr);
      HWND typed = GetDlgItem(FirstTabPage(dialog), IDC_META_NAME);
      ASSERT_NE(typed, nullptr);
      SetWindowTextW(typed, name.wide);
      Pump();
      Screenshot(dialog, (std::string("tessapress_scripts_properties_") + name.script + ".bmp").c_str());
    }));
    ASSERT_NE(metaTags->child, nullptr);
    EXPECT_EQ(std::string(RecordData<MetaData>(metaTags->child)->name), name.name);
  }

  // Built: the log names the documents and pictures as their letters,
  // read wide as the screen shows them.
  SendMessageW(main_, WM_COMMAND, IDM_BUILD_COMPILE, 0);  // with the project's own engine
  Pump();
  const std::wstring log = WideLogText();
  tsltest::WriteFileBytes(tsltest::ArtifactPath("tessapress_scripts_log.txt"), tsl::WideToUtf8(log));
  EXPECT_EQ(press::State().errors, 0) << tsl::WideToUtf8(log);
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) {
    SCOPED_TRACE(name.script);
    const std::wstring page = std::wstring(name.wide) + L".htm";
    EXPECT_NE(log.find(L"Parsing \"" + page + L"\" ..."), std::wstring::npos) << tsl::WideToUtf8(log);
    EXPECT_NE(log.find(L"WARNING: The file \"images/" + std::wstring(name.wide) + L" gone.png\" that \"" + page +
                       L"\" refers to is missing"),
              std::wstring::npos)
        << tsl::WideToUtf8(log);
    EXPECT_TRUE(tsltest::FileExists(folder + "\\manual output\\Images\\" + name.name + ".png"));
  }
  Screenshot(main_, "tessapress_scripts_build.bmp");

  // Saved as UTF-8, and shown again as typed once the project is reopened.
  ASSERT_EQ(press::SavePublishingProject(main_), 1) << (g_boxes.empty() ? "" : g_boxes[0]);
  ASSERT_TRUE(Open(project));
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) {
    SCOPED_TRACE(name.script);
    RecordNode* entry = EntryWithSource(Table().TocLayoutList->child, std::string(name.name) + ".htm");
    ASSERT_NE(entry, nullptr);
    RecordNode* metaTags = MetaTagsOf(entry);
    ASSERT_TRUE(metaTags && metaTags->child);
    EXPECT_EQ(std::string(RecordData<MetaData>(metaTags->child)->name), name.name);
    std::wstring shown;
    const std::wstring caption = L"Properties for " + std::wstring(name.wide) + L".htm";
    EXPECT_TRUE(PropertiesScript::On(main_, entry, caption, [&](HWND dialog) {
      SelectRecordInTree(GetDlgItem(dialog, IDC_PRESS_PROP_TREE), metaTags->child);
      Pump();
      shown = WideWindowText(GetDlgItem(FirstTabPage(dialog), IDC_META_NAME));
    }));
    EXPECT_EQ(shown, name.wide);
  }
  press::State().modified = false;
}

}  // namespace
