// The kit fields as the JavaHelp viewer can show them: HTML 3.2 without
// script. Links to popups and to secondary windows become the viewer's
// secondary-viewer objects, a link to the topics of an associative index
// opens a popup menu page, and a tab bar becomes a row of tab pictures
// over sections of one page reached through anchors.
#pragma once

#include <string>

#include "interfaces/record_types.h"
#include "interfaces/modbase.h"

namespace modjavahelp {

// The WriteLinkField service: a kit link, or the link of a picture, button
// or image-map area. kind is REC_ZEP_LINK, REC_ZEP_PICTURE (a picture or an
// area) or REC_ZEP_BUTTON; link the
// record (null: looked up by fieldId); tag an element the caller writes
// (null: the link is written into the paragraph). Answers the tag given.
RecordNode* TSL_API WriteJavaHelpLinkField(BufferedFile* reader, BuildContext* context,
                                           uint32_t fieldId, const char* linkText, int kind,
                                           RecordNode* link, RecordNode* tag);

// The viewer object that opens contentUrl in a popup (jhTarget null) or in
// the secondary window of a JavaHelp target, shown as the link's text or,
// for a picture or button, as its image.
void WriteSecondaryViewerObject(BuildContext* context, const RecordNode* link,
                                const RecordNode* jhTarget, uint32_t fieldId, int kind,
                                const std::string& contentUrl, const char* text);

// The same for a link to a build's topic (built; null when not built) that
// has no kit link record of its own (link null) or whose topic is known.
void WriteViewerObject(BuildContext* context, const RecordNode* link, const RecordNode* built,
                       const RecordNode* jhTarget, int kind, const std::string& contentUrl,
                       const char* text);

// The page that lists, as links, every built kit topic carrying the link's
// associative index. False when the page could not be written (reported).
[[nodiscard]] bool WritePopupMenuPage(BuildContext* context, const RecordNode* link, uint32_t fieldId,
                                      int kind, const std::string& pageName);

// The WriteTabBarField and StartNextTabPage services: a tab bar, and the start of its next tab page.
void TSL_API WriteJavaHelpTabBar(BufferedFile* reader, BuildContext* context, uint32_t barId,
                                 const char* fieldText);
void TSL_API StartNextTabAnchor(BufferedFile* reader, BuildContext* context, uint32_t barId,
                                const char* fieldText);

// Draws a tab picture of the bar and saves it as GIF; size receives its
// width and height. False when it could not be drawn or saved.
[[nodiscard]] bool DrawTabPicture(const ZepTabBarData& bar, const std::string& caption, const std::string& path,
                                  SIZE* size);

// The JavaHelp target (jhtarget) of a project target when it is included,
// else null.
const RecordNode* IncludedJhTarget(const RecordNode* target);
// The name of the popup menu page of a field: "Popup_Menu_", the field kind
// in decimal, the field id in hexadecimal, and the build's page extension.
std::string PopupMenuPageName(const BuildContext* context, int kind, uint32_t fieldId);

}  // namespace modjavahelp
