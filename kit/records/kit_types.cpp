// The kit's record types 201-258: element names, attribute formats, the
// fields each format reads and writes, header defaults and handlers, in
// registration order.
#include <cstring>
#include <iterator>

#include "common/controls/property_grid.h"
#include "kit/records/kit_handlers.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

// Every type without a handler of its own answers through this one.
template <int Type>
INT_PTR CALLBACK PlainRecordMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleKitRecord(*FindKitType(Type), context, message, wParam, lParam);
}

template <int Type>
INT_PTR CALLBACK PlainFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleFolderRecord(*FindKitType(Type), context, message, wParam, lParam);
}

#define F(conv, type, field) DATA_FIELD(conv, type, field, 0)
#define P(type, field) DATA_FIELD('s', type, field, FIELD_PATH)
#define R(type, field) DATA_FIELD('d', type, field, FIELD_REFERENCE)
#define H(conv, field) HEADER_FIELD(conv, field)

const FieldSpec kProject[] = {
    F('d', ZepProjectData, top), F('d', ZepProjectData, lnk), F('d', ZepProjectData, pic),
    F('d', ZepProjectData, inx), F('d', ZepProjectData, sty), F('d', ZepProjectData, doc),
    F('d', ZepProjectData, btn), F('d', ZepProjectData, tgt), F('d', ZepProjectData, tab),
    F('d', ZepProjectData, col), F('d', ZepProjectData, add),
    F('s', ZepProjectData, templatePath)};
const FieldSpec kCompilers[] = {
    F('d', ZepCompilersData, module), F('d', ZepCompilersData, item), P(ZepCompilersData, src),
    F('s', ZepCompilersData, name), F('s', ZepCompilersData, ext), F('d', ZepCompilersData, size),
    F('d', ZepCompilersData, coding), F('X', ZepCompilersData, attr)};
const FieldSpec kMasterSlave[] = {F('s', ZepMasterSlaveData, href)};
const FieldSpec kHeaderFiles[] = {F('X', ZepHeaderFilesData, attrib), P(ZepHeaderFilesData, inc)};
const FieldSpec kCompiler[] = {F('d', ZepCompilerData, module), F('d', ZepCompilerData, item)};
const FieldSpec kTopic[] = {F('d', ZepTopicData, id), F('d', ZepTopicData, type),
                            F('s', ZepTopicData, title), R(ZepTopicData, style),
                            R(ZepTopicData, document)};
const FieldSpec kTopicIndex[] = {H('X', flags), R(ZepTopicIndexData, index)};
const FieldSpec kUrl[] = {H('d', image), F('s', ZepUrlData, title), F('s', ZepUrlData, url)};
const FieldSpec kTopicText[] = {F('d', ZepTopicTextData, id), F('s', ZepTopicTextData, title),
                                F('s', ZepTopicTextData, text)};
const FieldSpec kTopicStyle[] = {F('X', ZepTopicStyleData, flags), F('d', ZepTopicStyleData, id),
                                 F('d', ZepTopicStyleData, lines),
                                 F('s', ZepTopicStyleData, title), F('s', ZepTopicStyleData, file)};
const FieldSpec kTopicFile[] = {F('X', ZepTopicFileData, flags), F('s', ZepTopicFileData, file),
                                F('s', ZepTopicFileData, ext), F('s', ZepTopicFileData, dir)};
const FieldSpec kLinkStyle[] = {F('X', ZepLinkStyleData, flags), F('d', ZepLinkStyleData, id),
                                F('s', ZepLinkStyleData, title)};
const FieldSpec kIndex[] = {F('d', ZepIndexData, id), F('s', ZepIndexData, index)};
const FieldSpec kHeaderFile[] = {P(ZepHeaderFileData, href)};
const FieldSpec kContextString[] = {R(ZepContextStringData, topic),
                                    F('s', ZepContextStringData, name)};
const FieldSpec kSlaveFile[] = {F('s', ZepSlaveFileData, href)};
const FieldSpec kBaggageFile[] = {P(ZepBaggageFileData, href), P(ZepBaggageFileData, dir)};
const FieldSpec kDocument[] = {F('d', ZepDocumentData, id), F('d', ZepDocumentData, type),
                               P(ZepDocumentData, href)};
const FieldSpec kLink[] = {
    F('X', ZepLinkData, flags), F('d', ZepLinkData, id), R(ZepLinkData, style),
    R(ZepLinkData, topic), R(ZepLinkData, index), R(ZepLinkData, target),
    P(ZepLinkData, href), F('s', ZepLinkData, alt), F('s', ZepLinkData, name),
    P(ZepLinkData, show), P(ZepLinkData, hide)};
const FieldSpec kPicture[] = {
    F('X', ZepPictureData, flags), F('d', ZepPictureData, id), R(ZepPictureData, topic),
    R(ZepPictureData, index), R(ZepPictureData, target), P(ZepPictureData, href),
    F('s', ZepPictureData, alt), F('s', ZepPictureData, name), P(ZepPictureData, file),
    F('d', ZepPictureData, trans), F('d', ZepPictureData, delay)};
const FieldSpec kPicObject[] = {H('X', flags), F('d', ZepPicObjectData, type),
                                F('s', ZepPicObjectData, name), F('s', ZepPicObjectData, value)};
const FieldSpec kButton[] = {
    F('X', ZepButtonData, flags), F('d', ZepButtonData, id), R(ZepButtonData, topic),
    R(ZepButtonData, index), R(ZepButtonData, target), P(ZepButtonData, href),
    F('s', ZepButtonData, alt), F('s', ZepButtonData, name), P(ZepButtonData, up),
    P(ZepButtonData, over), P(ZepButtonData, down)};
const FieldSpec kTabBar[] = {
    F('d', ZepTabBarData, id), F('X', ZepTabBarData, atext), F('X', ZepTabBarData, aback),
    F('X', ZepTabBarData, itext), F('X', ZepTabBarData, iback), F('X', ZepTabBarData, tbrdr),
    F('X', ZepTabBarData, tback), F('s', ZepTabBarData, font), F('d', ZepTabBarData, size),
    F('s', ZepTabBarData, text)};
const FieldSpec kColumn[] = {
    F('d', ZepColumnData, id), F('X', ZepColumnData, text), F('X', ZepColumnData, back),
    F('X', ZepColumnData, high), F('X', ZepColumnData, shadow), F('d', ZepColumnData, order),
    F('s', ZepColumnData, font), F('d', ZepColumnData, size), F('s', ZepColumnData, caption)};
const FieldSpec kAddon[] = {F('d', ZepAddonData, id), F('d', ZepAddonData, module),
                            F('d', ZepAddonData, sub)};
const FieldSpec kTarget[] = {F('s', ZepTargetData, name), F('d', ZepTargetData, dId),
                             H('X', flags)};
const FieldSpec kExternal[] = {H('X', flags), F('d', ZepExternalData, id),
                               F('d', ZepExternalData, external), F('s', ZepExternalData, title)};
const FieldSpec kTopicTab[] = {
    F('d', ZepTopicTabData, id), F('s', ZepTopicTabData, title), R(ZepTopicTabData, style),
    F('X', ZepTopicTabData, atext), F('X', ZepTopicTabData, aback), F('X', ZepTopicTabData, itext),
    F('X', ZepTopicTabData, iback), F('X', ZepTopicTabData, tbrdr), F('s', ZepTopicTabData, font),
    F('d', ZepTopicTabData, size)};
const FieldSpec kTabRule[] = {F('s', ZepTabRuleData, name), R(ZepTabRuleData, topic),
                              F('s', ZepTabRuleData, url)};
const FieldSpec kMetaRule[] = {F('s', ZepTopicMetaRuleData, name),
                               F('s', ZepTopicMetaRuleData, content)};

#undef F
#undef P
#undef R
#undef H

#define ROW(type, element, dialog, proc, data, image, flags, order, label, fields, format) \
  {                                                                                        \
    type, element, dialog, proc, static_cast<unsigned>(data), image, flags, order, label,  \
        fields, static_cast<int>(std::size(fields)),                                       \
    { element, format, type }                                                              \
  }
#define FOLDER(type, element, flags, order, label)                                  \
  {                                                                                 \
    type, element, 0, PlainFolderMsgs<type>, 0, 4, flags, order, label, nullptr, 0, \
    { element, nullptr, type }                                                      \
  }
#define EMPTY(type, element, dialog, proc, image, flags, order, label)      \
  {                                                                         \
    type, element, dialog, proc, 0, image, flags, order, label, nullptr, 0, \
    { element, nullptr, type }                                              \
  }

const KitType kTypes[] = {
    ROW(REC_ZEP_PROJECT, "zepproject", 0, DoZepProjectMsgs, sizeof(ZepProjectData), 4, 0x404, 0,
        0, kProject,
        "top=\"%d\" lnk=\"%d\" pic=\"%d\" inx=\"%d\" sty=\"%d\" doc=\"%d\" btn=\"%d\" tgt=\"%d\" "
        "tab=\"%d\" col=\"%d\" add=\"%d\" template=\"%s\""),
    FOLDER(REC_ZEP_DOCUMENTS, "zepdocuments", 0x504, 722, IDS_LABEL_DOCUMENTS),
    FOLDER(REC_ZEP_TOPICS, "zeptopics", 0x506, 734, IDS_LABEL_TOPICS),
    FOLDER(REC_ZEP_INCONTENTS, "zepintoc", 0x544, 735, IDS_LABEL_INTOC),
    FOLDER(REC_ZEP_NOTINCONTENTS, "zepnottoc", 0x100444, 736, IDS_LABEL_NOTTOC),
    FOLDER(REC_ZEP_AUTOLINK, "zepautolink", 0x100444, 737, IDS_LABEL_AUTOLINK),
    FOLDER(REC_ZEP_RICHTEXT, "zeprichtext", 0x100444, 738, IDS_LABEL_RICHTEXT),
    FOLDER(REC_ZEP_TEXTONLY, "zeptextonly", 0x100404, 739, IDS_LABEL_TEXTONLY),
    EMPTY(REC_ZEP_STYLES, "zepstyles", 0, DoZepStylesMsgs, 4, 0x506, 730, IDS_LABEL_STYLES),
    EMPTY(REC_ZEP_TOPICSTYLES, "zeptopicstyles", 0, DoZepTopicStylesMsgs, 4, 0x100404, 731, IDS_LABEL_TOPIC),
    EMPTY(REC_ZEP_LINKSTYLES, "zeplinkstyles", 0, DoZepLinkStylesMsgs, 4, 0x100404, 732, IDS_LABEL_LINK),
    FOLDER(REC_ZEP_INDEXES, "zepindexes", 0x506, 723, IDS_LABEL_INDEXES),
    FOLDER(REC_ZEP_STANDARDINDEXES, "zepstandardindexes", 0x100404, 724, IDS_LABEL_STANDARDINDEXES),
    FOLDER(REC_ZEP_ASSOCINDEXES, "zepassocindexes", 0x100404, 725, IDS_LABEL_ASSOCINDEXES),
    FOLDER(REC_ZEP_HELPINDEXES, "zephelpindexes", 0x100404, 726, IDS_LABEL_HELPINDEXES),
    ROW(REC_ZEP_COMPILERS, "zepcompilers", 1320, DoZepCompilersMsgs, sizeof(ZepCompilersData), 4,
        0x100704, 704, IDS_LABEL_COMPILERS, kCompilers,
        "module=\"%d\" item=\"%d\" src=\"%s\" name=\"%s\" ext=\"%s\" size=\"%d\" coding=\"%d\" "
        "attr=\"#%X\""),
    EMPTY(REC_ZEP_TARGETS, "zeptargets", 0, DoZepTargetsMsgs, 4, 0x100404, 733, IDS_LABEL_TARGETS),
    EMPTY(REC_ZEP_GLOBALPROPERTIES, "zepglobalproperties", 0, DoZepGlobalPropertiesMsgs, 4, 0x504, 705,
          IDS_LABEL_GLOBALPROPERTIES),
    FOLDER(REC_ZEP_OTHERFILES, "zepotherfiles", 0x504, 728, IDS_LABEL_OTHERFILES),
    ROW(REC_ZEP_MASTERSLAVE, "zepmasterslave", 1327, DoZepMasterSlaveMsgs,
        sizeof(ZepMasterSlaveData), 4, 0x704, 709, IDS_LABEL_MASTERSLAVE, kMasterSlave,
        "href=\"%s\""),
    ROW(REC_ZEP_HEADERFILES, "zepheaderfiles", 1322, DoZepHeaderFilesMsgs,
        sizeof(ZepHeaderFilesData), 4, 0x100804, 721, IDS_LABEL_HEADERFILES, kHeaderFiles,
        "attrib=\"#%X\" inc=\"%s\""),
    FOLDER(REC_ZEP_SHIPPINGFILES, "zepshippingfiles", 0x100404, 729, IDS_LABEL_SHIPPINGFILES),
    EMPTY(REC_ZEP_LINKS, "zeplinks", 0, DoZepLinksMsgs, 4, 0x1404, 0, IDS_LABEL_LINKS),
    FOLDER(REC_ZEP_PICTURES, "zeppictures", 0x1404, 0, IDS_LABEL_PICTURES),
    FOLDER(REC_ZEP_BUTTONS, "zepbuttons", 0x1404, 0, IDS_LABEL_BUTTONS),
    FOLDER(REC_ZEP_TABBARS, "zeptabbars", 0x1404, 0, IDS_LABEL_TABBARS),
    FOLDER(REC_ZEP_COLUMNS, "zepcolumns", 0x1404, 0, IDS_LABEL_COLUMNS),
    FOLDER(REC_ZEP_ADDONS, "zepaddons", 0x1404, 0, IDS_LABEL_ADDONS),
    ROW(REC_ZEP_COMPILER, "zepcompiler", 1319, DoZepCompilerMsgs, sizeof(ZepCompilerData), 40,
        0x704, 0, 0, kCompiler, "module=\"%d\" item=\"%d\""),
    ROW(REC_ZEP_TOPIC, "zeptopic", 1330, DoZepTopicMsgs, sizeof(ZepTopicData), 10, 0x360, 711, 0,
        kTopic, "id=\"%d\" type=\"%d\" title=\"%s\" style=\"%d\" doc=\"%d\""),
    ROW(REC_ZEP_TOPICINDEX, "zeptopicindex", 1331, DoZepTopicIndexMsgs, sizeof(ZepTopicIndexData),
        40, 0, 712, 0, kTopicIndex, "flags=\"#%X\" index=\"%d\""),
    ROW(REC_ZEP_URL, "zepurl", 1334, DoZepUrlMsgs, sizeof(ZepUrlData), 14, 0x360, 4, 0, kUrl,
        "symbol=\"%d\" title=\"%s\" url=\"%s\""),
    ROW(REC_ZEP_TOPICTEXT, "zeptopictext", 1333, DoZepTopicTextMsgs, sizeof(ZepTopicTextData), 8,
        0x300, 707, 0, kTopicText, "id=\"%d\" title=\"%s\" text=\"%s\""),
    ROW(REC_ZEP_TOPICSTYLE, "zeptopicstyle", 1332, DoZepTopicStyleMsgs, sizeof(ZepTopicStyleData),
        0, 0x384, 700, 0, kTopicStyle,
        "flags=\"#%X\" id=\"%d\" lines=\"%d\" title=\"%s\" file=\"%s\""),
    ROW(REC_ZEP_TOPICFILE, "zeptopicfile", 1377, DoZepTopicFileMsgs, sizeof(ZepTopicFileData), 40,
        0, 748, 0, kTopicFile, "flags=\"#%X\" file=\"%s\" ext=\"%s\" dir=\"%s\""),
    ROW(REC_ZEP_LINKSTYLE, "zeplinkstyle", 1325, DoZepLinkStyleMsgs, sizeof(ZepLinkStyleData), 18,
        0x300, 701, 0, kLinkStyle, "flags=\"#%X\" id=\"%d\" title=\"%s\""),
    ROW(REC_ZEP_INDEX, "zepindex", 1323, DoZepIndexMsgs, sizeof(ZepIndexData), 16, 0x300, 708, 0,
        kIndex, "id=\"%d\" index=\"%s\""),
    ROW(REC_ZEP_HEADERFILE, "zepheaderfile", 0, DoZepHeaderFileMsgs, sizeof(ZepHeaderFileData), 0,
        0x184, 720, 0, kHeaderFile, "href=\"%s\""),
    ROW(REC_ZEP_CONTEXTSTRING, "zepcontextstring", 1321, DoZepContextStringMsgs,
        sizeof(ZepContextStringData), 8, 0x700, 702, 0, kContextString,
        "topic=\"%d\" name=\"%s\""),
    EMPTY(REC_ZEP_STYLEASSIGN, "zepstyleassign", 1329, DoZepStyleAssignMsgs, 8, 0, 703, 0),
    ROW(REC_ZEP_SLAVEFILE, "zepslavefile", 0, DoZepSlaveFileMsgs, sizeof(ZepSlaveFileData), 20,
        0x160, 727, 0, kSlaveFile, "href=\"%s\""),
    ROW(REC_ZEP_BAGGAGEFILE, "zepbaggagefile", 1318, DoZepBaggageFileMsgs,
        sizeof(ZepBaggageFileData), 30, 0x300, 710, 0, kBaggageFile, "href=\"%s\" dir=\"%s\""),
    ROW(REC_ZEP_DOCUMENT, "zepdocument", 1338, DoZepDocumentMsgs, sizeof(ZepDocumentData), 38,
        0x300, 716, 0, kDocument, "id=\"%d\" type=\"%d\" href=\"%s\""),
    ROW(REC_ZEP_LINK, "zeplink", 1324, DoZepLinkMsgs, sizeof(ZepLinkData), 18, 0x300, 713, 0, kLink,
        "flags=\"#%X\" id=\"%d\" style=\"%d\" topic=\"%d\" index=\"%d\" target=\"%d\" "
        "href=\"%s\" alt=\"%s\" name=\"%s\" show=\"%s\" hide=\"%s\""),
    ROW(REC_ZEP_PICTURE, "zeppicture", 1336, DoZepPictureMsgs, sizeof(ZepPictureData), 48, 0x300,
        715, 0, kPicture,
        "flags=\"#%X\" id=\"%d\" topic=\"%d\" index=\"%d\" target=\"%d\" href=\"%s\" "
        "alt=\"%s\" name=\"%s\" file=\"%s\" trans=\"%d\" delay=\"%d\""),
    ROW(REC_ZEP_PICOBJECT, "zeppicobject", 1372, DoZepPicObjectMsgs, sizeof(ZepPicObjectData), 40,
        0, 746, 0, kPicObject, "flags=\"#%X\" type=\"%d\" name=\"%s\" value=\"%s\""),
    ROW(REC_ZEP_BUTTON, "zepbutton", 1341, DoZepButtonMsgs, sizeof(ZepButtonData), 55, 0x300, 717,
        0, kButton,
        "flags=\"#%X\" id=\"%d\" topic=\"%d\" index=\"%d\" target=\"%d\" href=\"%s\" "
        "alt=\"%s\" name=\"%s\" up=\"%s\" over=\"%s\" down=\"%s\""),
    ROW(REC_ZEP_TABBAR, "zeptabbar", 1360, DoZepTabBarMsgs, sizeof(ZepTabBarData), 55, 0x300, 742,
        0, kTabBar,
        "id=\"%d\" atext=\"#%X\" aback=\"#%X\" itext=\"#%X\" iback=\"#%X\" tbrdr=\"#%X\" "
        "tback=\"#%X\" font=\"%s\" size=\"%d\" text=\"%s\""),
    ROW(REC_ZEP_COLUMN, "zepcolumn", 1367, DoZepColumnMsgs, sizeof(ZepColumnData), 55, 0x300, 743,
        0, kColumn,
        "id=\"%d\" text=\"#%X\" back=\"#%X\" high=\"#%X\" shadow=\"#%X\" order=\"%d\" "
        "font=\"%s\" size=\"%d\" caption=\"%s\""),
    ROW(REC_ZEP_ADDON, "zepaddon", 1378, DoZepAddonMsgs, sizeof(ZepAddonData), 40, 0xB00, 749, 0,
        kAddon, "id=\"%d\" module=\"%d\" sub=\"%d\""),
    ROW(REC_ZEP_TARGET, "zeptarget", 1343, DoZepTargetMsgs, sizeof(ZepTargetData), 40, 0x384, 718,
        0, kTarget, "name=\"%s\" dId=\"%d\" flags=\"#%X\""),
    EMPTY(REC_ZEP_CSSRULES, "zepcssrules", 1346, DoZepCssRulesMsgs, 4, 0x404, 740, 0),
    ROW(REC_ZEP_EXTERNAL, "zepexternal", 1347, DoZepExternalMsgs, sizeof(ZepExternalData), 18, 0,
        741, 0, kExternal, "flags=\"#%X\" id=\"%d\" external=\"%d\" title=\"%s\""),
    ROW(REC_ZEP_TOPICTAB, "zeptopictab", 1369, DoZepTopicTabMsgs, sizeof(ZepTopicTabData), 56,
        0x360, 744, 0, kTopicTab,
        "id=\"%d\" title=\"%s\" style=\"%d\" atext=\"#%X\" aback=\"#%X\" itext=\"#%X\" "
        "iback=\"#%X\" tbrdr=\"#%X\" font=\"%s\" size=\"%d\""),
    EMPTY(REC_ZEP_TABHEADER, "zeptabheader", 1368, DoZepTabHeaderMsgs, 4, 0x404, 745, 0),
    // A tab's row in the tabs page's grid has the button of the topic chooser.
    ROW(REC_ZEP_TABRULE, "zeptabrule", 0, DoZepTabRuleMsgs, sizeof(ZepTabRuleData), 40, PRF_BUTTON,
        0, 0, kTabRule, "name=\"%s\" topic=\"%d\" url=\"%s\""),
    EMPTY(REC_ZEP_TOPICMETAHEADER, "zeptopicmetaheader", 1376, DoZepTopicMetaHeaderMsgs, 4, 0x4,
          747, 0),
    ROW(REC_ZEP_TOPICMETARULE, "zeptopicmetarule", 0, DoZepTopicMetaRuleMsgs,
        sizeof(ZepTopicMetaRuleData), 40, 0, 0, 0, kMetaRule, "name=\"%s\" content=\"%s\""),
};

#undef ROW
#undef FOLDER
#undef EMPTY

static_assert(std::size(kTypes) == 58, "the kit owns every type from 201 to 258");

}  // namespace

const KitType* KitTypesBegin() { return std::begin(kTypes); }
const KitType* KitTypesEnd() { return std::end(kTypes); }

const KitType* FindKitType(int type) {
  for (const KitType& row : kTypes) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace kit

extern "C" RecordHandler* TSL_API ZepRegisterAllRecordHandlers(CallbackTable* table) {
  using namespace kit;
  if (!table || !table->RegisterRecordHandler) return nullptr;
  // A program that bound modbase itself registers the kit's types with its
  // own table; the handlers then allocate through it.
  if (!g_modbase && table != &g_table) memmove(&g_table, table, sizeof(CallbackTable));
  // Every property sheet of the kit ends with the kit's own Help tab.
  if (RecordHandler* help = table->GetRecordHandlerPntr(REC_HELP_PAGE)) {
    help->dialogId = IDD_KIT_HELP;
    help->module = g_instance;
  }
  RecordHandler* last = nullptr;
  for (const KitType& row : kTypes) {
    last = table->RegisterRecordHandler(row.type, g_instance, row.dialog, row.proc,
                                        &row.descriptor);
  }
  return last;
}
