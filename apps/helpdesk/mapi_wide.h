// The wide form of Simple MAPI's message, which MAPI32.DLL exports as
// MAPISendMailW on systems that have it: the ANSI message's layout with
// UTF-16 texts, so that a name in any script reaches the mail whole. The
// compiler's MAPI header declares only the ANSI form.
#pragma once

#include <windows.h>
#include <mapi.h>

#include <cstddef>

namespace helpdesk {

struct MapiRecipientW {
  ULONG ulReserved;
  ULONG ulRecipClass;
  wchar_t* lpszName;
  wchar_t* lpszAddress;
  ULONG ulEIDSize;
  void* lpEntryID;
};

struct MapiMessageW {
  ULONG ulReserved;
  wchar_t* lpszSubject;
  wchar_t* lpszNoteText;
  wchar_t* lpszMessageType;
  wchar_t* lpszDateReceived;
  wchar_t* lpszConversationID;
  FLAGS flFlags;
  MapiRecipientW* lpOriginator;
  ULONG nRecipCount;
  MapiRecipientW* lpRecips;
  ULONG nFileCount;
  void* lpFiles;  // the wide file descriptions; the support mail sends none
};

using MapiSendMailW = ULONG(WINAPI*)(LHANDLE session, ULONG_PTR window, MapiMessageW* message, FLAGS flags,
                                     ULONG reserved);

// Field for field where the ANSI message has its own.
static_assert(sizeof(MapiRecipientW) == sizeof(MapiRecipDesc));
static_assert(offsetof(MapiRecipientW, lpszAddress) == offsetof(MapiRecipDesc, lpszAddress));
static_assert(offsetof(MapiRecipientW, lpEntryID) == offsetof(MapiRecipDesc, lpEntryID));
static_assert(sizeof(MapiMessageW) == sizeof(MapiMessage));
static_assert(offsetof(MapiMessageW, lpszNoteText) == offsetof(MapiMessage, lpszNoteText));
static_assert(offsetof(MapiMessageW, flFlags) == offsetof(MapiMessage, flFlags));
static_assert(offsetof(MapiMessageW, lpOriginator) == offsetof(MapiMessage, lpOriginator));
static_assert(offsetof(MapiMessageW, nRecipCount) == offsetof(MapiMessage, nRecipCount));
static_assert(offsetof(MapiMessageW, lpRecips) == offsetof(MapiMessage, lpRecips));
static_assert(offsetof(MapiMessageW, lpFiles) == offsetof(MapiMessage, lpFiles));

}  // namespace helpdesk
