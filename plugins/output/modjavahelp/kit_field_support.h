// What the JavaHelp kit field writers share: the kit project's records,
// the build's topics made for kit topics, the warnings of kit elements,
// the paragraph the topic writer holds, and files copied into the output.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "host/modbase.h"

namespace modjavahelp {

// The warnings of kit elements are modbase's texts, reported with the
// element's locator through modbase's ReportKitElementWarning.
enum : UINT {
  KITW_LINK_NOT_IN_PROJECT = 20921,
  KITW_MAP_LINK_NOT_IN_PROJECT = 20924,
  KITW_BUTTON_TOPIC_NOT_FOUND = 20925,
  KITW_MAP_TOPIC_NOT_FOUND = 20926,
  KITW_PICTURE_TOPIC_NOT_FOUND = 20927,
  KITW_LINK_TOPIC_NOT_FOUND = 20928,
  KITW_GROUP_TOPIC_NOT_FOUND = 20929,
  KITW_BUTTON_FILE_NOT_FOUND = 20930,
  KITW_MAP_FILE_NOT_FOUND = 20931,
  KITW_PICTURE_FILE_NOT_FOUND = 20932,
  KITW_LINK_FILE_NOT_FOUND = 20933,
  KITW_BUTTON_INDEX_NOT_FOUND = 20934,
  KITW_PICTURE_INDEX_NOT_FOUND = 20935,
  KITW_LINK_INDEX_NOT_FOUND = 20936,
  KITW_TARGETS_NOT_SUPPORTED = 20944,
  KITW_TABBAR_NOT_IN_PROJECT = 20945,
  KITW_NO_TABS = 20946,
  KITW_POPUP_PICTURE_TO_POPUP = 20959,
  KITW_POPUP_LINK_TO_POPUP = 20960,
  KITW_POPUP_BUTTON_TO_POPUP = 20962,
  KITW_MAP_POPUP_LINK = 20968,
  KITW_MAP_TARGET_LINK = 20969,
};

// A level-3 warning of the kit element (record type, id): modbase composes
// the locator ("LNK0000002A") and, with plainText, reports text as plain
// text. A modbase without the routine gets the report with this module's
// instance, the locator and the text as its arguments.
void ReportKitWarning(int recordType, uint32_t id, UINT stringId, const char* text = nullptr,
                      bool plainText = true);

// The record of the type with that id in its folder of the build's kit
// project (tabbed topics answer for topics), or null.
RecordNode* FindKitRecord(const BuildContext* context, int type, uint32_t id);
// The build's topic (type 23) made for a kit topic or external-topic
// reference, or null when none was built.
RecordNode* BuiltTopicOf(const BuildContext* context, const RecordNode* kitTopic);
// Popup (9) and glossary (10) topics.
bool IsPopupTopic(const RecordNode* topic);
// The page being written is a popup or glossary page.
bool InPopupPage(const BuildContext* context);
// A topic's page as a link from a page beside it: its file name and
// extension, blanks as "%20".
std::string TopicPageName(const RecordNode* topic);

// The css-rules record of a link style (its rules named like
// "link:color"), or null.
const RecordNode* LinkStyleRules(const RecordNode* style);
// A rule of the link style ("link:font-size"), or "" when unset.
std::string LinkStyleRule(const RecordNode* style, const char* name);

// The text of page markup, without its tags and references.
std::string PlainTextOf(const char* html);

// Into the paragraph the topic writer holds.
void AppendText(BuildContext* context, std::string_view text);
void AppendEscaped(BuildContext* context, const char* text);
// The start tag, or with an ending the empty element.
void AppendTag(BuildContext* context, const RecordNode* tag, const char* ending = nullptr);

// A file copied into the output's subfolder: its output URL, or the path
// as stored when it could not be copied (copied then says so).
std::string CopyIntoOutput(BuildContext* context, const char* path, const char* subfolder,
                           bool* copied = nullptr);

}  // namespace modjavahelp
