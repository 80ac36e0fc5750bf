// The kit build: a kit project (the kit's record tree rooted in a
// zepproject record) built through modbase, and the writers of the kit's
// fields that the topic writer meets in the kit's Word documents (build
// service slots 43 to 51). The writers and the warning routine are
// exported by name, so that an engine which replaces a slot can still
// report, and fall back, as the standard writer does.
#pragma once

#include "interfaces/modbase.h"

extern "C" {

// A level-3 report whose first argument is the element's locator: the
// kit record type's three letters ("TOP", "LNK", "PIC", "BTN", "TAB",
// "COL", "ADD"; "ZEP" for any other type) and the id as eight upper-case
// hexadecimal digits. text, when given, is the second argument; with
// plainText set it is taken as HTML and reported as its plain text.
// stringId is one of modbase's (host/kit/kit_strings.h).
MODBASE_API void TSL_API ReportKitElementWarning(int recordType, uint32_t id, UINT stringId,
                                                 const char* text, int plainText);

// The kit's field writers: what a kit page's fields become, served to the
// engines through the build services (slots 43 to 51 of BuildServices).
MODBASE_API void TSL_API WriteTopicField(BufferedFile* reader, BuildContext* context,
                                         uint32_t fieldId, const char* fieldText);
MODBASE_API RecordNode* TSL_API WriteLinkField(BufferedFile* reader, BuildContext* context,
                                               uint32_t fieldId, const char* fieldText,
                                               int callingType, RecordNode* link,
                                               RecordNode* tag);
MODBASE_API void TSL_API EndCollapsibleSection(BufferedFile* reader, BuildContext* context,
                                               uint32_t fieldId, const char* fieldText);
MODBASE_API void TSL_API WritePictureField(BufferedFile* reader, BuildContext* context,
                                           uint32_t fieldId, const char* fieldText);
MODBASE_API void TSL_API WriteButtonField(BufferedFile* reader, BuildContext* context,
                                          uint32_t fieldId, const char* fieldText);
MODBASE_API void TSL_API WriteTabBarField(BufferedFile* reader, BuildContext* context,
                                          uint32_t fieldId, const char* fieldText);
MODBASE_API void TSL_API StartNextTabPage(BufferedFile* reader, BuildContext* context,
                                          uint32_t fieldId, const char* fieldText);
MODBASE_API void TSL_API WriteColumnField(BufferedFile* reader, BuildContext* context,
                                          uint32_t fieldId, const char* fieldText);
MODBASE_API void TSL_API WriteAddonField(BufferedFile* reader, BuildContext* context,
                                         uint32_t fieldId, const char* fieldText);

}  // extern "C"
