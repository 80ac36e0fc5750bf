// The record-handler registry: latest registration first, the first
// registration of a type kept, 998 for the whole list.
#include <gtest/gtest.h>

#include "common/records/entry_title.h"
#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

// The two procs return different values, so a linker that folds identical functions cannot give
// them one address, and the pageProc check below can tell them apart.
INT_PTR CALLBACK FirstProc(HWND, UINT, WPARAM, LPARAM) { return 1; }
INT_PTR CALLBACK SecondProc(HWND, UINT, WPARAM, LPARAM) { return 2; }

// LoadModules is not called here, so the list starts empty and holds only what the test registers
// itself.
TEST(Registry, FirstRegistrationOfATypeWins) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(RECORD_TYPE_ALL), nullptr);

  // The handler is expected to hold the descriptor's address, not a copy, so both are static and
  // outlive the host that points to them.
  static const RecordDescriptor first = {"first", nullptr, REC_TOPIC};
  static const RecordDescriptor second = {"second", nullptr, REC_TOPIC};
  RecordHandler* handler = host.table.RegisterRecordHandler(REC_TOPIC, nullptr, 7, FirstProc, &first);
  ASSERT_NE(handler, nullptr);
  // A second registration of the same type is no error: it answers the handler already there, and
  // the proc, the id 7 and the descriptor of the first call stay, with nothing taken from the
  // second.
  EXPECT_EQ(host.table.RegisterRecordHandler(REC_TOPIC, nullptr, 8, SecondProc, &second), handler);
  EXPECT_EQ(handler->pageProc, FirstProc);
  EXPECT_EQ(handler->dialogId, 7);
  EXPECT_EQ(handler->descriptor, &first);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(REC_TOPIC), handler);
  // A type nobody registered answers null, even while the list holds others.
  EXPECT_EQ(host.table.GetRecordHandlerPntr(REC_URL), nullptr);

  host.table.UnregisterAllRecordHandlers();
  EXPECT_EQ(host.table.HandlerList, nullptr);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(REC_TOPIC), nullptr);
}

// Walks the whole list by its next pointers, so a type added, dropped or registered at another
// point fails here until the expected order is changed with it. A type registered later belongs
// nearer the front.
TEST(Registry, BuiltInTypesAreRegisteredInTheirOrder) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);
  host.LoadModules();
  // The list runs from the latest registration to the earliest: first the
  // types of modbase's own procs (the footers, the external page frame,
  // the engine), then the built-in types, the whole title (53) last among
  // them.
  const int expected[] = {REC_BREAD_CRUMB_TRAIL, REC_FOOTFILE, REC_CITATION, REC_RELATED_BODY_STYLE,
                          REC_RELATED_HEAD_STYLE, REC_RELATED_LIST, REC_FRAME_FILE, REC_FRAMETARGET,
                          REC_FRAMESET, REC_FRAME_BORDER, REC_FRAME, kWholeTitleType, REC_UNKNOWN,
                          REC_STYLESHEET, REC_STYLESHEET_FILES, REC_TARGET, REC_TARGETS, REC_BAGGAGE_FILE,
                          REC_BAGGAGE_FILES, REC_LINKS, REC_SEARCH, REC_SEARCH_FOLDER, REC_EVENT,
                          REC_PARAMETER, REC_HTML_TAG, REC_HTML_TAGS, REC_GLOBAL_PROPERTIES, REC_HEADFOOT,
                          REC_META, REC_SCRIPT_FILE, REC_SCRIPT_INLINE, REC_OPTIONS, REC_OUTPUT_FILENAME,
                          REC_WATERMARK, REC_BKCOLOR, REC_CSS_RULE, REC_CSS_RULES, REC_ACTION,
                          REC_PAGE_PROPERTIES, REC_SCRIPTS, REC_META_TAGS, REC_FOOTERS, REC_HEADERS,
                          REC_PATTERN, REC_CLASS, REC_CHAR_STYLES, REC_PARA_STYLES, REC_PAGE_STYLES, REC_URL,
                          REC_TOPIC, REC_TOC_ITEM, REC_TABLE_OF_CONTENTS, REC_HELP_PAGE};
  // Asked for the whole list, the lookup answers its head, the latest registration.
  RecordHandler* handler = host.table.GetRecordHandlerPntr(RECORD_TYPE_ALL);
  for (int type : expected) {
    // An assertion that ends the test, since a list shorter than expected would otherwise be read
    // through a null pointer.
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->type, type);
    EXPECT_EQ(handler->module, host.module());
    handler = handler->next;
  }
  // Null after the last expected type shows that the list holds nothing more.
  EXPECT_EQ(handler, nullptr);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(REC_HELP_PAGE)->descriptor, nullptr);
  // Kept in memory only: no element, no page.
  EXPECT_EQ(host.table.GetRecordHandlerPntr(kWholeTitleType)->descriptor, nullptr);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(kWholeTitleType)->dialogId, 0);
  // The descriptor carries the element name under which the record stands in a project file.
  EXPECT_STREQ(host.table.GetRecordHandlerPntr(REC_TOC_ITEM)->descriptor->element, "toc-item");
  EXPECT_EQ(host.table.GetRecordHandlerPntr(REC_GLOBAL_PROPERTIES)->dialogId, 4027);
}

}  // namespace
