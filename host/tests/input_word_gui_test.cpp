// The Word input with Word's stand-in (word_standin.cpp) registered as the
// ".doc" open command: conversion, the up-to-date page, Word's version, a
// running Word and the failures the build reports. A window test: a
// visible Word main window is part of it, and the registration of ".doc"
// is the test prefix's own while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"
#include "host_binding.h"

namespace {

using Lines = std::vector<std::string>;

constexpr char kProgId[] = "Tessaline.TestWordDocument";

std::string ReadDefault(const char* key) {
  char value[MAX_PATH] = "";
  LONG size = sizeof(value);
  return RegQueryValueA(HKEY_CLASSES_ROOT, key, value, &size) == ERROR_SUCCESS ? value : "";
}

// Registers program as the ".doc" open command for the scope and puts the
// old registration back at the end.
class WordRegistration {
 public:
  WordRegistration() : oldProgId_(ReadDefault(".doc")) {}
  ~WordRegistration() {
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kProgId) + "\\shell\\open\\command").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kProgId) + "\\shell\\open").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kProgId) + "\\shell").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kProgId);
    if (oldProgId_.empty()) {
      RegDeleteKeyA(HKEY_CLASSES_ROOT, ".doc");
    } else {
      RegSetValueA(HKEY_CLASSES_ROOT, ".doc", REG_SZ, oldProgId_.c_str(), 0);
    }
  }
  void Register(const std::string& program) {
    RegSetValueA(HKEY_CLASSES_ROOT, ".doc", REG_SZ, kProgId, 0);
    const std::string command = "\"" + program + "\" /n /dde";
    RegSetValueA(HKEY_CLASSES_ROOT, (std::string(kProgId) + "\\shell\\open\\command").c_str(),
                 REG_SZ, command.c_str(), 0);
  }

 private:
  std::string oldProgId_;
};

class WordInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
    // Word usually lives in a folder whose name has a blank.
    program_ = folder_.file("Office Programs");
    CreateDirectoryA(program_.c_str(), nullptr);
    for (const char* name : {"word_standin9.exe", "word_standin8.exe"})
      ASSERT_TRUE(CopyFileA((tsltest::WordStandinFolder() + "\\" + name).c_str(), (program_ + "\\" + name).c_str(), FALSE));
    document_ = folder_.file("guide.doc");
    ASSERT_TRUE(tsltest::WriteFileBytes(document_, "Guide"));
    item_ = static_cast<RecordNode*>(
        host_.table.AllocateMemory(sizeof(RecordNode) + sizeof(TocItemData)));
    item_->type = REC_TOC_ITEM;
    lstrcpynA(RecordData<TocItemData>(item_)->src, document_.c_str(), 264);
    context_.currentTocItem = item_;
  }
  void TearDown() override { host_.table.DeleteAllFromLinkedList(&item_); }

  // EXTM_BUILD of the Word input, as the build driver sends it.
  LRESULT Build() {
    host_.log.clear();
    return host_.table.GetModulePntr(1, 13)->proc(0, EXTM_BUILD, 0,
                                                  reinterpret_cast<LPARAM>(&context_));
  }
  std::string Source() const { return RecordData<TocItemData>(item_)->src; }
  std::string Log() const { return tsltest::ReadFileBytes(folder_.file("word_standin.log")); }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  WordRegistration registration_;
  std::string program_;
  std::string document_;
  RecordNode* item_ = nullptr;
  BuildContext context_{};
};

TEST_F(WordInput, WordConvertsTheDocumentAndTheEngineReadsThePage) {
  registration_.Register(program_ + "\\word_standin9.exe");

  EXPECT_EQ(Build(), 0);

  EXPECT_EQ(host_.log, Lines{"Converting Word document to HTML format, please wait ..."});
  EXPECT_EQ(Source(), folder_.file("guide.htm"));
  EXPECT_NE(tsltest::ReadFileBytes(folder_.file("guide.htm")).find("<h1>Guide</h1>"),
            std::string::npos);
  // Word was started by its quoted path with the macro document.
  const std::string started = Log();
  EXPECT_EQ(started.rfind("\"" + program_ + "\\word_standin9.exe\" \"", 0), 0u) << started;
  EXPECT_NE(started.find("\\ExtDocument.doc\""), std::string::npos) << started;
}

TEST_F(WordInput, AnUpToDatePageIsUsedWithoutWord) {
  registration_.Register(program_ + "\\word_standin9.exe");
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("guide.htm"), "<html>kept</html>"));
  // The page is newer than the document.
  {
    const tsl::FileHandle file(
        CreateFileA(document_.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME old{};
    old.dwHighDateTime = 0x01000000;
    SetFileTime(file.get(), nullptr, nullptr, &old);
  }

  EXPECT_EQ(Build(), 0);

  EXPECT_EQ(host_.log, Lines{});
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("guide.htm")), "<html>kept</html>");
  EXPECT_FALSE(tsltest::FileExists(folder_.file("word_standin.log")));
}

TEST_F(WordInput, FailuresAreErrorsAndTheDocumentCountsAsDone) {
  const struct {
    const char* program;  // null: no ".doc" registration
    const char* document;
    const char* error;
  } cases[] = {
      {"word_standin8.exe", "guide.doc",
       "ERROR: Microsoft Word 2000 or higher is required to convert Word documents to HTML files."},
      {"no_such_word.exe", "guide.doc",
       "ERROR: Can't find Microsoft Word to convert the Word document to HTML format."},
      {"word_standin9.exe", "gone.doc", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    registration_.Register(program_ + "\\" + c.program);
    lstrcpynA(RecordData<TocItemData>(item_)->src, folder_.file(c.document).c_str(), 264);

    EXPECT_EQ(Build(), 1);

    const std::string error = c.error ? c.error
                                      : "ERROR: The document \"" + folder_.file(c.document) +
                                            "\" does not exist.";
    EXPECT_EQ(host_.log, Lines{error});
    EXPECT_FALSE(tsltest::FileExists(folder_.file("guide.htm")));
  }
}

// A running Word would take the macro document into the open instance and
// never quit: a visible Word main window stops the input before the
// document is touched, even when that Word has no document open.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WordInput, AVisibleWordWindowRefusesTheConversion) {
  registration_.Register(program_ + "\\word_standin9.exe");
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PlainWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OpusApp";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND word = CreateWindowA("OpusApp", "Microsoft Word", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                            nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(word, nullptr);

  // Hidden, it is no Word a user works in.
  EXPECT_EQ(Build(), 0);
  EXPECT_EQ(Source(), folder_.file("guide.htm"));

  DeleteFileA(folder_.file("guide.htm").c_str());
  DeleteFileA(folder_.file("word_standin.log").c_str());
  lstrcpynA(RecordData<TocItemData>(item_)->src, document_.c_str(), 264);
  ShowWindow(word, SW_SHOWNOACTIVATE);
  EXPECT_EQ(Build(), 1);
  EXPECT_EQ(host_.log, Lines{"ERROR: Please close Microsoft Word first before building the system."});
  EXPECT_FALSE(tsltest::FileExists(folder_.file("guide.htm")));
  EXPECT_FALSE(tsltest::FileExists(folder_.file("word_standin.log")));

  DestroyWindow(word);
  UnregisterClassA("OpusApp", windowClass.hInstance);
}

}  // namespace
