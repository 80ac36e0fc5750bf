// The protocol between modchm and the preview program modchmpreview: the
// preview window's class, its command message, the shared memory block and
// the record placed in it. Both sides include this header.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

constexpr char kPreviewWindowClass[] = "ZEP_CHMPREVIEW";
constexpr char kPreviewMappingName[] = "ZEP_CHMPREVIEWMAP";
constexpr DWORD kPreviewMappingBytes = 0x4000;
constexpr UINT HHPM_COMMAND = 1195;  // wParam command, lParam 544 with a record, else 0

enum : int {
  kPreviewTextPopup = 100,
  kPreviewTopic = 101,
  kPreviewKeyword = 102,
  kPreviewClose = 103,
};

// The record at the start of the mapping; 32-bit fields, as the two
// programs may be built for different word sizes.
struct PreviewRecord {
  uint32_t owner;        // the window the request belongs to
  char path[260];        // the compiled file (100: followed by "::/textpopups.txt")
  int32_t context;       // 101: the topic's context number
  int32_t controlId;     // 100: the owner's control id
  int32_t popupContext;  // 100: the popup's context number
  int32_t reserved1;
  int32_t reserved2;
  char keyword[260];  // 102
};

static_assert(sizeof(PreviewRecord) == 544);
static_assert(offsetof(PreviewRecord, path) == 4);
static_assert(offsetof(PreviewRecord, context) == 264);
static_assert(offsetof(PreviewRecord, controlId) == 268);
static_assert(offsetof(PreviewRecord, popupContext) == 272);
static_assert(offsetof(PreviewRecord, keyword) == 284);
