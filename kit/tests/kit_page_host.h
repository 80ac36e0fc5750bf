// The kit's pages in the small property-sheet host of the page tests: the
// kit loaded by name and its record types registered in the host's table,
// and a fresh kit project for each test.
#pragma once

#include <windows.h>

#include <cstring>

#include "interfaces/record_types.h"
#include "host/tests/prop_page_host.h"
#include "interfaces/tslzep.h"

namespace kittest {

class KitPages : public proptest::PageHost {
 public:
  static void SetUpTestSuite() {
    PageHost::SetUpTestSuite();
    kit_ = LoadLibraryA(kTslZepFileName);
    ASSERT_NE(kit_, nullptr);
    auto registerAll = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
        reinterpret_cast<void*>(GetProcAddress(kit_, "ZepRegisterAllRecordHandlers")));
    ASSERT_NE(registerAll, nullptr);
    registerAll(&host_->table);
  }
  static void TearDownTestSuite() {
    PageHost::TearDownTestSuite();
    if (kit_) FreeLibrary(kit_);
    kit_ = nullptr;
  }
  void TearDown() override {
    PageHost::TearDown();
    Table().DeleteAllFromLinkedList(&project_);
  }

  RecordNode* Project() {
    if (!project_) {
      SendRecordMessage(Handler(REC_ZEP_PROJECT), nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(&project_));
    }
    return project_;
  }
  RecordNode* Find(int type, RecordNode* from = nullptr) {
    return Table().FindInLinkedList(from ? from : Project(), FindRecordType, 0, type);
  }
  RecordNode* Target(const char* name) {
    for (RecordNode* target = Find(REC_ZEP_TARGETS)->child; target; target = target->next)
      if (strcmp(RecordData<ZepTargetData>(target)->name, name) == 0) return target;
    return nullptr;
  }

  static inline HMODULE kit_ = nullptr;
  RecordNode* project_ = nullptr;
};

}  // namespace kittest
