// The contents' topic pages of a build and what they tell of the help.
#pragma once

#include <vector>

#include "interfaces/modbase.h"

namespace tslplugin {

// The topics (REC_TOPIC) of a contents tree, depth first.
void CollectContentsTopics(RecordNode* first, std::vector<RecordNode*>* topics);

// English (United States), the help's language when no page names one.
constexpr LCID kDefaultHelpLanguage = 0x409;

// The language the pages are written in: each contents topic page counts
// for the language most words of its Word document are marked with
// (MarkedLanguageOfText), or, where the document marks none, the
// language its page's body names (lang="RU", "EN-US"); the language of
// most pages wins, the one met first on a tie.
// English (United States) when no page names a language Windows knows.
LCID LanguageOfPages(const BuildContext* context);

}  // namespace tslplugin
