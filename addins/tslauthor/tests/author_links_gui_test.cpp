// The link wizard and the expand/collapse block in Word: Word (the suite's
// stand-in program) runs the templates' macros through TslAuthor.dll, the
// wizard shows over Word, and the test answers it as the author would.
// A topic link reads the project's topics from Word's copied tables of
// contents (the author's clipboard survives that); an e-mail link of the
// longest address still reaches the macro whole; a block's bookmark keeps
// only what a bookmark may hold and its arrow lands in the project.
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/tests/author_word_session.h"
#include "common/tests/support/settled_waits.h"

namespace {

using authortest::Check;
using authortest::Click;
using authortest::Enabled;
using authortest::Type;
using authortest::Visible;
using tsltest::WaitUntil;

std::string Line(const std::string& answers, const std::string& key) {
  const size_t at = answers.find(key + "=");
  if (at == std::string::npos) return "";
  const size_t end = answers.find('\n', at);
  return answers.substr(at + key.size() + 1, end - at - key.size() - 1);
}

void PutText(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
  memcpy(GlobalLock(data), text, strlen(text) + 1);
  GlobalUnlock(data);
  SetClipboardData(CF_TEXT, data);
  CloseClipboard();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

HTREEITEM TreeItem(HWND tree, UINT relation, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

TEST(LinkWizard, ATopicLinkReadsTheTopicsFromWordAndKeepsTheClipboard) {
  authortest::WordSession word;
  word.WriteProject();
  PutText("the author's own text");
  ASSERT_TRUE(word.Start("17 " + word.intro() + "|the guide\nsave\n"));
  HWND frame = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(frame, nullptr);
  // Page 215: a topic link is the choice; Next leads on.
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_LINK_KIND_TOPIC); }));
  EXPECT_EQ(SendDlgItemMessageA(frame, IDC_LINK_KIND_TOPIC, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageA(frame, IDC_LINK_SHOW_TEXT, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(authortest::WindowText(GetDlgItem(frame, IDC_LINK_TEXT)), "the guide");
  EXPECT_TRUE(Visible(frame, IDC_AUTHOR_NEXT));
  EXPECT_FALSE(Visible(frame, IDC_AUTHOR_FINISH));
  EXPECT_FALSE(Visible(frame, IDC_LINK_ADDRESS));
  EXPECT_EQ(authortest::WindowText(GetDlgItem(frame, IDC_LINK_LAST_TEXT)), "Click the NEXT button to continue");
  tsltest::SaveSettledScreenshot(frame, "author_link_page_215.bmp");
  Click(frame, IDC_AUTHOR_NEXT);

  // Page 216: the project's documents, no topics yet; update them all.
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_TOPIC_TREE); }));
  HWND tree = GetDlgItem(frame, IDC_TOPIC_TREE);
  // The page's controls are shown one after another: Back may come after
  // the tree.
  EXPECT_TRUE(WaitUntil([&] { return Visible(frame, IDC_AUTHOR_BACK); }));
  EXPECT_FALSE(Enabled(frame, IDC_AUTHOR_FINISH));
  HTREEITEM intro = TreeItem(tree, TVGN_ROOT, nullptr);
  ASSERT_NE(intro, nullptr);
  HTREEITEM guide = TreeItem(tree, TVGN_NEXT, intro);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(TreeItem(tree, TVGN_CHILD, guide), nullptr);
  Check(frame, IDC_TOPIC_ALL);
  ASSERT_TRUE(WaitUntil([&] { return Enabled(frame, IDC_TOPIC_UPDATE); }));
  Click(frame, IDC_TOPIC_UPDATE);
  // Word copies each document's contents in turn; the wizard stays.
  HTREEITEM topic = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    HTREEITEM second = TreeItem(tree, TVGN_NEXT, TreeItem(tree, TVGN_ROOT, nullptr));
    topic = second ? TreeItem(tree, TVGN_CHILD, second) : nullptr;
    return topic != nullptr || !word.running();
  }));
  ASSERT_NE(topic, nullptr);
  EXPECT_NE(TreeItem(tree, TVGN_CHILD, TreeItem(tree, TVGN_ROOT, nullptr)), nullptr);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(topic));
  ASSERT_TRUE(WaitUntil([&] { return Enabled(frame, IDC_AUTHOR_FINISH); }));
  tsltest::SaveSettledScreenshot(frame, "author_link_page_216.bmp");
  Click(frame, IDC_AUTHOR_FINISH);

  // The wizard's first request asked Word for the first document's
  // contents; the link came at the end of the chain.
  const std::string answers = word.Finish();
  EXPECT_EQ(Line(answers, "call0"), "10") << answers;
  EXPECT_NE(answers.find("=contents " + word.intro() + "\n"), std::string::npos) << answers;
  EXPECT_NE(answers.find("=contents " + word.guide() + "\n"), std::string::npos) << answers;
  // The project keeps the topics it read, with their bookmarks.
  CatalogueTree* tree_ = word.ReadProject();
  ASSERT_NE(tree_, nullptr);
  RecordNode* groups = tree_->lists[CATALOGUE_TOPICS];
  ASSERT_NE(groups, nullptr);
  ASSERT_NE(groups->next, nullptr);
  RecordNode* read = groups->next->child;
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(RecordData<CatalogueItemData>(read)->name, "Installation guide");
  const std::string bookmark = RecordData<CatalogueItemData>(read)->style;
  EXPECT_EQ(bookmark.rfind("_Toc", 0), 0u) << bookmark;
  FreeCatalogueTree(&tree_);
  // The link leads to the other document's topic and shows the typed text.
  EXPECT_NE(answers.find("=link abs: {HYPERLINK \"Guide.doc\" \\l \"" + bookmark + "\"}the guide\n"),
            std::string::npos)
      << answers;
  EXPECT_NE(tsltest::ReadFileBytes(word.intro()).find("{HYPERLINK \"Guide.doc\""), std::string::npos);
  // No project lock is left behind, and the author's clipboard is back.
  EXPECT_FALSE(tsltest::FileExists(word.folder().file("Projects\\Sales.chk")));
  EXPECT_EQ(ClipboardText(), "the author's own text");
}

// A topic of the document being edited is linked by its bookmark alone.
TEST(LinkWizard, ATopicOfTheCurrentDocumentNeedsNoFile) {
  authortest::WordSession word;
  word.WriteProject("Introduction", "_Toc100");
  ASSERT_TRUE(word.Start("17 " + word.intro() + "|see here\n"));
  HWND frame = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_LINK_KIND_TOPIC) && Enabled(frame, IDC_AUTHOR_NEXT); }));
  Click(frame, IDC_AUTHOR_NEXT);
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_TOPIC_TREE); }));
  HWND tree = GetDlgItem(frame, IDC_TOPIC_TREE);
  HTREEITEM topic = TreeItem(tree, TVGN_CHILD, TreeItem(tree, TVGN_ROOT, nullptr));
  ASSERT_NE(topic, nullptr);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(topic));
  ASSERT_TRUE(WaitUntil([&] { return Enabled(frame, IDC_AUTHOR_FINISH); }));
  Click(frame, IDC_AUTHOR_FINISH);
  const std::string answers = word.Finish();
  EXPECT_EQ(Line(answers, "call0"), "9") << answers;
  EXPECT_NE(answers.find("=link abs: {HYPERLINK \\l \"_Toc100\"}see here\n"), std::string::npos) << answers;
}

TEST(LinkWizard, TheLongestEmailAddressReachesTheMacroWhole) {
  authortest::WordSession word;
  word.WriteProject();
  ASSERT_TRUE(word.Start("17 " + word.intro() + "|\n"));
  HWND frame = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_LINK_KIND_TOPIC); }));
  // No text was selected: the link shows what it leads to.
  EXPECT_EQ(SendDlgItemMessageA(frame, IDC_LINK_SHOW_TARGET, BM_GETCHECK, 0, 0), BST_CHECKED);
  Check(frame, IDC_LINK_KIND_MAIL);
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_LINK_ADDRESS) && Visible(frame, IDC_AUTHOR_FINISH); }));
  EXPECT_FALSE(Visible(frame, IDC_AUTHOR_NEXT));
  EXPECT_EQ(authortest::WindowText(GetDlgItem(frame, IDC_LINK_SHOW_TARGET)), "Email address this link invokes");
  EXPECT_FALSE(Enabled(frame, IDC_AUTHOR_FINISH));
  Type(frame, IDC_LINK_ADDRESS, std::string(254, 'a') + "@x");
  Type(frame, IDC_LINK_TARGET, "_self");
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_LINK_TARGET, CBN_EDITCHANGE), 0);
  ASSERT_TRUE(WaitUntil([&] { return Enabled(frame, IDC_AUTHOR_FINISH); }));
  tsltest::SaveSettledScreenshot(frame, "author_link_page_215_email.bmp");
  Click(frame, IDC_AUTHOR_FINISH);

  const std::string answers = word.Finish();
  EXPECT_EQ(Line(answers, "call0"), "9") << answers;
  // The edit holds 260 characters; the address keeps 253 of them after
  // "mailto:", which fits the macro's 261-byte buffer with its end.
  const std::string kept(253, 'a');
  EXPECT_NE(answers.find("=link abs: {HYPERLINK \"mailto:" + kept + "\" \\t \"_self\"}" + kept + "\n"),
            std::string::npos)
      << answers;
}

TEST(ExpandCollapseBlock, TheBlockKeepsItsTextAndACleanNameAndItsArrowLandsInTheProject) {
  authortest::WordSession word;
  word.WriteProject();
  ASSERT_TRUE(word.Start("23 " + word.intro() + "\nsave\n"));
  HWND frame = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_BLOCK_TEXT); }));
  // The block's page is the only one: Finish, no Back or Next.
  EXPECT_TRUE(Visible(frame, IDC_AUTHOR_FINISH));
  EXPECT_FALSE(Visible(frame, IDC_AUTHOR_NEXT));
  EXPECT_FALSE(Visible(frame, IDC_AUTHOR_BACK));
  EXPECT_EQ(SendDlgItemMessageA(frame, IDC_BLOCK_COLLAPSED, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(Enabled(frame, IDC_AUTHOR_FINISH));
  Type(frame, IDC_BLOCK_TEXT, "Show the details");
  // Typed into the bookmark field: only letters, digits and "_" stay.
  HWND bookmark = GetDlgItem(frame, IDC_BLOCK_BOOKMARK);
  for (char c : std::string("my block-2_x")) PostMessageA(bookmark, WM_CHAR, static_cast<unsigned char>(c), 1);
  ASSERT_TRUE(WaitUntil([&] { return authortest::WindowText(bookmark) == "myblock2_x"; }))
      << authortest::WindowText(bookmark);
  Check(frame, IDC_BLOCK_EXPANDED);
  SendDlgItemMessageA(frame, IDC_BLOCK_COLLAPSED, BM_SETCHECK, BST_UNCHECKED, 0);
  ASSERT_TRUE(WaitUntil([&] { return Enabled(frame, IDC_AUTHOR_FINISH); }));
  tsltest::SaveSettledScreenshot(frame, "author_block_page_221.bmp");
  Click(frame, IDC_AUTHOR_FINISH);

  const std::string answers = word.Finish();
  EXPECT_EQ(Line(answers, "call0"), "13") << answers;
  // Word's macro makes the link show and hide the bookmarked block.
  EXPECT_NE(answers.find("=block {HYPERLINK \"javascript:TessalineShowHide('myblock2_x')\"}"
                         "{INCLUDEPICTURE \".\\\\Images\\\\arrowdn.gif\"}Show the details {BOOKMARK DIV_myblock2_x}\n"),
            std::string::npos)
      << answers;
  EXPECT_TRUE(tsltest::FileExists(word.own() + "\\Images\\arrowdn.gif"));
}

// A document outside every project still gets its block: the typed text
// and name reach the macro, and the arrow is the program folder's.
TEST(ExpandCollapseBlock, ADocumentOutsideAProjectStillGetsItsTextAndName) {
  authortest::WordSession word;
  word.WriteProject();
  const std::string loose = word.folder().file("Loose.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(loose, "Notes\r\n"));
  ASSERT_TRUE(word.Start("23 " + loose + "\n", loose));
  HWND frame = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(frame, IDC_BLOCK_TEXT); }));
  Type(frame, IDC_BLOCK_TEXT, "More");
  Type(frame, IDC_BLOCK_BOOKMARK, "Notes_1");
  ASSERT_TRUE(WaitUntil([&] { return Enabled(frame, IDC_AUTHOR_FINISH); }));
  Click(frame, IDC_AUTHOR_FINISH);

  const std::string answers = word.Finish();
  EXPECT_EQ(Line(answers, "call0"), "13") << answers;
  std::string arrow = kittest::ProgramFolder() + "\\arrowrt.gif";
  for (size_t at = 0; (at = arrow.find('\\', at)) != std::string::npos; at += 2) arrow.insert(at, 1, '\\');
  EXPECT_NE(answers.find("=block {HYPERLINK \"javascript:TessalineShowHide('Notes_1')\"}{INCLUDEPICTURE \"" + arrow +
                         "\"}More {BOOKMARK DIV_Notes_1}\n"),
            std::string::npos)
      << answers;
  EXPECT_TRUE(tsltest::FileExists(kittest::ProgramFolder() + "\\arrowrt.gif"));
}

}  // namespace
