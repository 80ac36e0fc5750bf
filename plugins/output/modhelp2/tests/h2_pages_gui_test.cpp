// modhelp2's property pages under Xvfb, each opened for its record in a
// stand-in sheet, driven through its controls and applied: the contents
// look (installed faces, sizes 6 to 40, a face no longer installed kept),
// the compile options' two boxes and the namespace's 260-character texts.
// (Leaving symbol fonts out is the shared face list's, tested with it.)
// Each page is screenshotted.
#include <windows.h>

#include <string>

#include "host/tests/host_binding.h"
#include "plugins/navigation/modtoc/tests/record_page_double.h"
#include "plugins/output/modhelp2/h2_pages.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "common/win/handles.h"

namespace {

using namespace modhelp2;

using pagetest::CountDirty;
using pagetest::g_dirty;

constexpr char kInstalledFace[] = "DejaVu Sans";

int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// True when a font family of that face is installed.
bool Installed(const char* face) {
  LOGFONTA font{};
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  const tsl::WindowDc dc(nullptr);
  EnumFontFamiliesExA(dc.get(), &font, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

class H2Page : public pagetest::RecordPageTest {
 public:
  static void SetUpTestSuite() {
    RecordPageTest::SetUpTestSuite();
    host_ = new hosttest::HostBinding;
    ASSERT_NE(host_->Bind(), 0);
    host_->table.SetDirtyFlag = CountDirty;
    tslplugin::SetTable(&host_->table);
    RegisterEngineRecords();
  }
  static void TearDownTestSuite() {
    tslplugin::SetTable(nullptr);
    delete host_;
    RecordPageTest::TearDownTestSuite();
  }
  void SetUp() override { g_dirty = 0; }
  void TearDown() override {
    RecordPageTest::TearDown();
    if (record_) host_->table.DeleteAllFromLinkedList(&record_);
  }

  // A record made by its handler with its defaults, its page opened.
  RecordNode* OpenNew(int dialog, int16_t type, void (*change)(RecordNode*) = nullptr) {
    RecordHandler* handler = host_->table.GetRecordHandlerPntr(type);
    record_ = handler ? reinterpret_cast<RecordNode*>(
                            SendRecordMessage(handler, nullptr, RECM_CREATE, 0, 0))
                      : nullptr;
    EXPECT_NE(record_, nullptr);
    if (!record_) return nullptr;
    if (change) change(record_);
    EXPECT_NE(OpenRegistered(host_->table, type, dialog, record_), nullptr);
    return record_;
  }
  LRESULT Limit(int id) { return SendDlgItemMessageA(page_, id, EM_GETLIMITTEXT, 0, 0); }
  LRESULT Count(int id) { return SendDlgItemMessageA(page_, id, CB_GETCOUNT, 0, 0); }
  bool Listed(int id, const char* text) {
    return SendDlgItemMessageA(page_, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text)) != CB_ERR;
  }
  void Select(int id, const char* text) {
    SendDlgItemMessageA(page_, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(text));
  }

  static inline hosttest::HostBinding* host_ = nullptr;
  RecordNode* record_ = nullptr;
};

TEST_F(H2Page, ThePanePageShowsTheViewersPicture) {
  record_ = CreateDefaultSettings();
  ASSERT_NE(OpenRegistered(host_->table, REC_HELP2_WINDOW, IDD_H2_WINDOW, record_), nullptr);
  EXPECT_TRUE(ShowsBitmap(IDC_H2_PICTURE));
  ExpectPictureCentred(IDC_H2_PICTURE);
  EXPECT_FALSE(Screenshot("h2_page_window.bmp").empty());
}

// The face list holds the installed faces; the sizes run from 6 to 40;
// apply stores the selections and the box.
TEST_F(H2Page, TheContentsLookListsFacesAndSizesAndApplyStoresThem) {
  RecordNode* toc = OpenNew(IDD_H2_TOC, REC_H2TOC);
  ASSERT_NE(toc, nullptr);
  EXPECT_EQ(Text(IDC_H2_FONT), "MS Sans Serif");
  EXPECT_EQ(Text(IDC_H2_SIZE), "8");
  EXPECT_FALSE(Checked(IDC_H2_FOLDER_ICONS));
  EXPECT_EQ(Count(IDC_H2_SIZE), 35);
  EXPECT_TRUE(Listed(IDC_H2_SIZE, "6"));
  EXPECT_TRUE(Listed(IDC_H2_SIZE, "40"));
  EXPECT_FALSE(Listed(IDC_H2_SIZE, "41"));
  // The build machine's fonts (fonts-dejavu-core); the default face is
  // listed too, installed or not.
  ASSERT_TRUE(Installed(kInstalledFace)) << "the font this check needs";
  EXPECT_TRUE(Listed(IDC_H2_FONT, kInstalledFace));
  EXPECT_TRUE(Listed(IDC_H2_FONT, "MS Sans Serif"));
  EXPECT_FALSE(Screenshot("h2_page_toc.bmp").empty());

  Select(IDC_H2_FONT, kInstalledFace);
  Select(IDC_H2_SIZE, "12");
  Click(IDC_H2_FOLDER_ICONS);
  ASSERT_TRUE(Apply());
  const auto* d = RecordData<H2TocData>(toc);
  EXPECT_STREQ(d->font, kInstalledFace);
  EXPECT_EQ(d->size, 12);
  EXPECT_EQ(d->attrib, static_cast<uint32_t>(H2TOC_FOLDER_ICONS));
  EXPECT_EQ(g_dirty, 1);
}

// A face the project names that is not installed here stays selected and
// survives apply unchanged.
TEST_F(H2Page, AFaceNoLongerInstalledStaysSelected) {
  RecordNode* toc = OpenNew(IDD_H2_TOC, REC_H2TOC, [](RecordNode* r) {
    lstrcpyA(RecordData<H2TocData>(r)->font, "Retired Face");
    RecordData<H2TocData>(r)->attrib = H2TOC_FOLDER_ICONS;
  });
  ASSERT_NE(toc, nullptr);
  EXPECT_EQ(Text(IDC_H2_FONT), "Retired Face");
  EXPECT_TRUE(Checked(IDC_H2_FOLDER_ICONS));
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<H2TocData>(toc)->font, "Retired Face");
  EXPECT_EQ(RecordData<H2TocData>(toc)->attrib, static_cast<uint32_t>(H2TOC_FOLDER_ICONS));
}

// The two boxes show the two bits; apply rebuilds the attribute from them.
TEST_F(H2Page, TheCompileOptionsBoxesShowAndStoreTheirBits) {
  const struct {
    int click;
    uint32_t attrib;
  } cases[] = {
      {IDC_H2_SEPARATE_INDEX, H2OPTIONS_SEPARATE_INDEX | H2OPTIONS_FULL_TEXT},
      {IDC_H2_FULL_TEXT, H2OPTIONS_SEPARATE_INDEX},
      {IDC_H2_SEPARATE_INDEX, 0},
  };
  RecordNode* options = OpenNew(IDD_H2_OPTIONS, REC_H2OPTIONS);
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(Checked(IDC_H2_SEPARATE_INDEX));
  EXPECT_TRUE(Checked(IDC_H2_FULL_TEXT)) << "a new project indexes the full text";
  EXPECT_FALSE(Screenshot("h2_page_options.bmp").empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrib);
    Click(c.click);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(RecordData<H2OptionsData>(options)->attrib, c.attrib);
  }
  EXPECT_EQ(g_dirty, 3);
}

TEST_F(H2Page, TheNamespaceTakes260CharactersAndApplyStoresBothTexts) {
  RecordNode* name = OpenNew(IDD_H2_NAME, REC_H2NAME);
  ASSERT_NE(name, nullptr);
  for (int id : {IDC_H2_NAME, IDC_H2_DESCRIPTION}) {
    EXPECT_EQ(Text(id), "");
    EXPECT_EQ(Limit(id), 260);
  }
  Type(IDC_H2_NAME, "Acme.Guide");
  Type(IDC_H2_DESCRIPTION, "The \"Acme\" guide, R&D edition");
  EXPECT_FALSE(Screenshot("h2_page_name.bmp").empty());
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<H2NameData>(name)->name, "Acme.Guide");
  EXPECT_STREQ(RecordData<H2NameData>(name)->desc, "The \"Acme\" guide, R&D edition");
  EXPECT_EQ(g_dirty, 1);
}

}  // namespace
