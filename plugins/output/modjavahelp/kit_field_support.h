// What the JavaHelp kit field writers share: the kit project's records,
// the build's topics made for kit topics, the warnings of kit elements,
// the paragraph the topic writer holds, and files copied into the output.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "host/kit_strings.h"
#include "interfaces/modbase.h"

namespace modjavahelp {

// A level-3 warning of the kit element (record type, id) through modbase's
// ReportKitElementWarning: modbase composes the locator ("LNK0000002A"),
// reports its own text stringId (host/kit_strings.h) and, with plainText,
// the text as plain text.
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
