// What compiled help adds to each topic page: the keyword object with the
// page's ALink names, and the shortcut and window-link objects that links
// on the page call. The two link lists live in the build context's page
// lists and are emptied at the end of each page.
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modchm {

// EXTM_REWRITELINK: a link to a local file becomes a call of a shortcut object
// ("JavaScript:SC%X.Click();"); href holds at least 261 bytes.
void RewriteShortcutLink(BuildContext* context, char* href);
// EXTM_WRITETARGETATTR: answers 1 when the link keeps its href, 0 otherwise.
LRESULT RewriteWindowLink(RecordNode* target, RecordNode* link, BuildContext* context);
// EXTM_WRITEBODYEND: the keyword, shortcut and window-link objects.
void WritePageEndObjects(BuildContext* context);

// One "<param name=... value=... />" line of an object, the value escaped
// as markup (written as value="" when empty), with the page's element end.
void WriteObjectParam(BuildContext* context, const char* name, const char* value);

// "8 hex digits of the project path's hash" "_" "8 hex digits of number":
// the ALink name of a topic or target window of this project.
std::string OwnALinkName(const BuildContext* context, uint32_t number);

// EXTM_RESOLVEEXTERNALTOPIC: the output path of a topic of another project points into
// that project's compiled file.
void ResolveExternalTopic(RecordNode* topic, const char* projectPath);
// EXTM_FILECOPIED: a copied file's link points into the compiled file.
void RewriteCopiedFileLink(BuildContext* context, char* link, size_t size);
// EXTM_CANPREVIEW: the command that shows the page inside the compiled file.
void MakeViewCommand(const char* compiledFile, char* page, size_t size);

}  // namespace modchm
