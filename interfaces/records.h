// The record tree shared by every module: the RecordNode header that starts
// every record, property lists, the module's node pool and the list
// operations. These layouts cross module boundaries (plug-ins and the kit
// allocate records through modbase's callback table and walk trees that
// modbase built), so they are pinned below for the 32-bit target.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#define TSL_API WINAPI

struct RecordNode {
  int16_t type;            // record type, numbered across the whole suite
  int32_t image;           // image index in the tree's image list; tells kinds of one type apart
  uint32_t flags;          // RECORD_* bits below; the others belong to the type
  int32_t order;           // sort key / help context number set by the creator
  RecordNode* next;        // next sibling
  RecordNode* prev;        // previous sibling
  RecordNode* parent;      // owner of the list holding this record (for a property: its owner)
  RecordNode* child;       // first child
  RecordNode* properties;  // first property; in a property: the next property of the owner
  uintptr_t user;          // free for the record's current user (tree item, file offset, ...)
  // the record type's own data follows directly
};

// A property is a record on its owner's property list: `type` is its key,
// `parent` its owner, and `properties` links to the owner's next property.
using PropertyNode = RecordNode;

// Flags with a meaning across the suite.
enum : uint32_t {
  RECORD_CHECKED = 0x1,
  RECORD_EXPANDED = 0x2,
  RECORD_CONTAINER = 0x4,
  RECORD_PARTCHECKED = 0x10,
  RECORD_FIXED = 0x400,
  RECORD_KEEPPAGE = 0x800,
  RECORD_USED = 0x4000,
  RECORD_NOPROPERTIES = 0x200000,
  RECORD_SKIPONCE = 0x400000,
};

// Type data of a record of type T starts right behind the header.
template <typename T>
inline T* RecordData(RecordNode* record) {
  return reinterpret_cast<T*>(record + 1);
}
template <typename T>
inline const T* RecordData(const RecordNode* record) {
  return reinterpret_cast<const T*>(record + 1);
}

// Pool pages: 16384-byte blocks; on the 32-bit target the 12-byte header
// leaves 16372 bytes of items of one size. A free item's first bytes link
// to the next free item, so no item is smaller than a pointer.
constexpr uint32_t kPoolPageBytes = 16384;
constexpr uint32_t kPoolPageHeaderBytes = 2 * sizeof(void*) + 4;
constexpr uint32_t kPoolPageItemBytes = kPoolPageBytes - kPoolPageHeaderBytes;
constexpr uint32_t kPoolMinItemSize = sizeof(void*);

struct NodePoolPage {
  NodePoolPage* next;  // next (older) page
  void* freeList;      // first free item; a free item's first 4 bytes link to the next
  uint16_t itemSize;
  int16_t inUse;  // items handed out from this page
  unsigned char items[kPoolPageItemBytes];
};

struct NodePool {
  NodePoolPage* pages;  // newest first
  uint32_t bytes;       // bytes held by all pages (16384 each)
  uint32_t pageCount;
};

// The shipped layouts are those of the 32-bit target. The 64-bit test
// build keeps the same field order with wider pointers.
constexpr size_t kPtr = sizeof(void*);
static_assert(offsetof(RecordNode, type) == 0);
static_assert(offsetof(RecordNode, image) == 4);
static_assert(offsetof(RecordNode, flags) == 8);
static_assert(offsetof(RecordNode, order) == 12);
static_assert(offsetof(RecordNode, next) == 16);
static_assert(offsetof(RecordNode, prev) == 16 + kPtr);
static_assert(offsetof(RecordNode, parent) == 16 + 2 * kPtr);
static_assert(offsetof(RecordNode, child) == 16 + 3 * kPtr);
static_assert(offsetof(RecordNode, properties) == 16 + 4 * kPtr);
static_assert(offsetof(RecordNode, user) == 16 + 5 * kPtr);
static_assert(sizeof(RecordNode) == 16 + 6 * kPtr);
static_assert(sizeof(NodePoolPage) == kPoolPageBytes);
static_assert(offsetof(NodePoolPage, items) == kPoolPageHeaderBytes);
#if !defined(_WIN64)
static_assert(sizeof(RecordNode) == 40);
static_assert(kPoolPageItemBytes == 16372);
#endif

// Visit procedures for EnumLinkedList and predicates for FindInLinkedList:
// (record, a, b); visits return 1 to go on, 0 to stop; predicates 1 for a hit.
typedef int(TSL_API* RecordVisitProc)(RecordNode* record, LPARAM a, LPARAM b);
typedef int(TSL_API* RecordPredicate)(RecordNode* record, LPARAM key, LPARAM arg);

extern "C" {

// Pool of this module (each module carrying the library has its own).
void* TSL_API AllocateMemory(unsigned size);
void TSL_API FreeMemory(void* item);
// The pool itself, for modbase's services (statistics, item size).
NodePool* GetModuleNodePool();
// The pool page whose 16 KB hold the address, or null.
NodePoolPage* FindPoolPage(const void* address);
// Items handed out and not yet freed: a leak of one record shows here,
// where the page statistics only move by whole pages.
uint32_t CountPoolItemsInUse();

// The module's general-purpose heap, for texts and buffers.
void* TSL_API AllocateHeapMemory(unsigned size);
void TSL_API FreeHeapMemory(void* block);
void* TSL_API ReallocateHeapMemory(void* block, unsigned size);

// List operations; `head` is the address of the list's head pointer.
RecordNode* TSL_API AppendToLinkedList(RecordNode** head, RecordNode* parent, RecordNode* node,
                                       RecordNode* last);
RecordNode* TSL_API UnlinkFromLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                                         int promote);
RecordNode* TSL_API DeleteFromLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                                         int promote);
void TSL_API DeleteAllFromLinkedList(RecordNode** head);
void TSL_API FreeRecordLists(RecordNode* record);
void TSL_API SetParentInLinkedList(RecordNode* first, RecordNode* parent);
void TSL_API NestInLinkedList(RecordNode** head, RecordNode* node, RecordNode* last);
void TSL_API SortRecordsByName(RecordNode** head);
int TSL_API EnumLinkedList(RecordNode* first, RecordVisitProc proc, LPARAM a, LPARAM b);
RecordNode* TSL_API FindInLinkedList(RecordNode* first, RecordPredicate predicate, LPARAM key,
                                     LPARAM arg);

// Visit procedures.
int TSL_API CountRecordsProc(RecordNode* record, LPARAM counter, LPARAM);
int TSL_API ClearEmptyContainerProc(RecordNode* record, LPARAM, LPARAM);
int TSL_API SetRecordFlagsProc(RecordNode* record, LPARAM set, LPARAM clear);

// Predicates.
int TSL_API FindRecordType(RecordNode* record, LPARAM, LPARAM type);
int TSL_API FindRecordPntr(RecordNode* record, LPARAM target, LPARAM);
int TSL_API FindEitherRecord(RecordNode* record, LPARAM one, LPARAM other);
int TSL_API FindRecordName(RecordNode* record, LPARAM name, LPARAM);
int TSL_API FindRecordId(RecordNode* record, LPARAM id, LPARAM type);
// The id a kit record is known by in its project (the target's dId); 0
// for a type without one.
int TSL_API RecordOwnId(const RecordNode* record, int32_t* id);
int TSL_API FindRecordText(RecordNode* record, LPARAM text, LPARAM type);
int TSL_API FindRecordFile(RecordNode* record, LPARAM path, LPARAM);

}  // extern "C"
