// What the JavaHelp kit field writers share besides the kit records every
// field writer reads (convert/topics/kit_build_records.h): the warnings of kit
// elements, link styles, plain text and files copied into the output.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "convert/topics/kit_build_records.h"
#include "host/kit/kit_strings.h"
#include "interfaces/modbase.h"

namespace modjavahelp {

// A level-3 warning of the kit element (record type, id) through modbase's
// ReportKitElementWarning: modbase composes the locator ("LNK0000002A"),
// reports its own text stringId (host/kit/kit_strings.h) and, with plainText,
// the text as plain text.
void ReportKitWarning(int recordType, uint32_t id, UINT stringId, const char* text = nullptr,
                      bool plainText = true);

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

// A file copied into the output's subfolder: its output URL, or the path
// as stored when it could not be copied (copied then says so).
std::string CopyIntoOutput(BuildContext* context, const char* path, const char* subfolder,
                           bool* copied = nullptr);

}  // namespace modjavahelp
