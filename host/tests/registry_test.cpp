// The record-handler registry: latest registration first, the first
// registration of a type kept, 998 for the whole list.
#include <gtest/gtest.h>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

INT_PTR CALLBACK FirstProc(HWND, UINT, WPARAM, LPARAM) { return 1; }
INT_PTR CALLBACK SecondProc(HWND, UINT, WPARAM, LPARAM) { return 2; }

TEST(Registry, FirstRegistrationOfATypeWins) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(RECORD_TYPE_ALL), nullptr);

  static const RecordDescriptor first = {"first", nullptr, 23};
  static const RecordDescriptor second = {"second", nullptr, 23};
  RecordHandler* handler = host.table.RegisterRecordHandler(23, nullptr, 7, FirstProc, &first);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(host.table.RegisterRecordHandler(23, nullptr, 8, SecondProc, &second), handler);
  EXPECT_EQ(handler->pageProc, FirstProc);
  EXPECT_EQ(handler->dialogId, 7);
  EXPECT_EQ(handler->descriptor, &first);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(23), handler);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(24), nullptr);

  host.table.UnregisterAllRecordHandlers();
  EXPECT_EQ(host.table.HandlerList, nullptr);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(23), nullptr);
}

TEST(Registry, BuiltInTypesAreRegisteredInTheirOrder) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);
  host.LoadModules();
  // The list runs from the latest registration to the earliest: first the
  // types of modbase's own procs (the footers, the external page frame,
  // the engine), then the built-in types, the whole title (53) last among
  // them.
  const int expected[] = {1014, 1004, 1000, 1003, 1002, 1001, 1009, 1013, 1011, 1005, 1012,
                          53, 40, 33, 17, 52, 51, 32, 16, 35, 39, 15, 47, 48, 38, 14,
                          37, 36, 25, 26, 27, 46, 31, 29, 28, 50, 49, 30, 12, 11,
                          10, 9, 8, 3, 2, 7, 6, 5, 24, 23, 21, 4, 18};
  RecordHandler* handler = host.table.GetRecordHandlerPntr(RECORD_TYPE_ALL);
  for (int type : expected) {
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->type, type);
    EXPECT_EQ(handler->module, host.module());
    handler = handler->next;
  }
  EXPECT_EQ(handler, nullptr);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(18)->descriptor, nullptr);
  // Kept in memory only: no element, no page.
  EXPECT_EQ(host.table.GetRecordHandlerPntr(53)->descriptor, nullptr);
  EXPECT_EQ(host.table.GetRecordHandlerPntr(53)->dialogId, 0);
  EXPECT_STREQ(host.table.GetRecordHandlerPntr(21)->descriptor->element, "toc-item");
  EXPECT_EQ(host.table.GetRecordHandlerPntr(37)->dialogId, 4027);
}

}  // namespace
