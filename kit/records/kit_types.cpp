// The kit's record types 201-258: element names, attribute formats, the
// fields each format reads and writes, header defaults and handlers, in
// registration order.
#include <cstring>
#include <iterator>

#include "common/controls/property_grid.h"
#include "kit/records/kit_handlers.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

// Every type without a handler of its own answers through this one.
template <int Type>
INT_PTR CALLBACK PlainRecordMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  return HandleKitRecord(kit, *FindKitType(Type), context, message, wParam, lParam);
}

// Each folder type gets a function of its own because the callback's arguments carry no type
// number. The template bakes the number in, so FOLDER can name PlainFolderMsgs<type> and one body
// serves all those rows.
template <int Type>
INT_PTR CALLBACK PlainFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  // Kit() is asked for on every message; nothing is kept between calls here, so the state that
  // matters lives in the context and the record.
  KitContext& kit = Kit();
  // FindKitType's result is used without a null test. That holds because FOLDER instantiates this
  // template with the same type number it puts in the row, so the search is bound to find it. An
  // instance for a number that has no row would dereference null.
  return HandleFolderRecord(kit, *FindKitType(Type), context, message, wParam, lParam);
}

// A plain value: conv must be the letter of the conversion at the same place in the row's format,
// d for %d, X for #%X, s for %s. With flags 0, WriteFields leaves the copied value as it stands in
// the record.
#define F(conv, type, field) DATA_FIELD(conv, type, field, 0)
// A text marked as a path. Reading and writing are both given CurrentZepPath for these, so
// SetCurrentZepPath must have run first. A path that will not fit once its folder is filled in is
// reported by ReadFields.
#define P(type, field) DATA_FIELD('s', type, field, FIELD_PATH)
// The field holds a RecordNode pointer in memory but a 32-bit id in the file. WriteFields puts the
// target's id in a copy of the record, or 0 for an empty field; ReadFields moves the id to
// pendingIds and clears the slot until ResolveRecordReferences runs. With F instead, part of a
// pointer would be written as a number.
#define R(type, field) DATA_FIELD('d', type, field, FIELD_REFERENCE)
// A field of the RecordNode header rather than of the type's data. NewKitRecord has already put
// the row's default there, and the attribute is parsed after that, so a value in the file wins
// over the default.
#define H(conv, field) HEADER_FIELD(conv, field)

// The entries pair with the format's conversions by position, not by name: templatePath is twelfth
// and so fills template="%s". NextId hands out ids by raising a member of ZepProjectData before
// returning it, so a counter stored as 7 gives 8 after the project is read again; one left out of
// this table would start over and repeat ids.
const FieldSpec kProject[] = {
    F('d', ZepProjectData, top), F('d', ZepProjectData, lnk), F('d', ZepProjectData, pic),
    F('d', ZepProjectData, inx), F('d', ZepProjectData, sty), F('d', ZepProjectData, doc),
    F('d', ZepProjectData, btn), F('d', ZepProjectData, tgt), F('d', ZepProjectData, tab),
    F('d', ZepProjectData, col), F('d', ZepProjectData, add),
    F('s', ZepProjectData, templatePath)};
// The last entry is X because its attribute is attr="#%X": a value of 255 stands in the file as
// #FF. Changing the letter here without the format, or the other way round, breaks the pair.
const FieldSpec kCompilers[] = {
    F('d', ZepCompilersData, module), F('d', ZepCompilersData, item), P(ZepCompilersData, src),
    F('s', ZepCompilersData, name), F('s', ZepCompilersData, ext), F('d', ZepCompilersData, size),
    F('d', ZepCompilersData, coding), F('X', ZepCompilersData, attr)};
// href carries no FIELD_PATH here, unlike the href of a header file or a document, so it is stored
// as plain text.
const FieldSpec kMasterSlave[] = {F('s', ZepMasterSlaveData, href)};
const FieldSpec kHeaderFiles[] = {F('X', ZepHeaderFilesData, attrib), P(ZepHeaderFilesData, inc)};
const FieldSpec kCompiler[] = {F('d', ZepCompilerData, module), F('d', ZepCompilerData, item)};
// FindReferenced tells the two references apart by offset: the document field looks for a
// REC_ZEP_DOCUMENT, anything else for a REC_ZEP_TOPICSTYLE. A further reference added here would
// be searched for as a style until that switch knows it.
const FieldSpec kTopic[] = {F('d', ZepTopicData, id), F('d', ZepTopicData, type),
                            F('s', ZepTopicData, title), R(ZepTopicData, style),
                            R(ZepTopicData, document)};
// The flags are the header's own, so what is saved is the record's whole flag word and not a set
// of options kept in the type's data.
const FieldSpec kTopicIndex[] = {H('X', flags), R(ZepTopicIndexData, index)};
// The header's image is saved under the attribute name symbol. A URL record starts with image 14
// from its row and takes the file's number when it is read.
const FieldSpec kUrl[] = {H('d', image), F('s', ZepUrlData, title), F('s', ZepUrlData, url)};
const FieldSpec kTopicText[] = {F('d', ZepTopicTextData, id), F('s', ZepTopicTextData, title),
                                F('s', ZepTopicTextData, text)};
// The id is a plain number because other records name this one by it: a topic with style="5" gets
// the topic style whose id is 5 once references are resolved.
const FieldSpec kTopicStyle[] = {F('X', ZepTopicStyleData, flags), F('d', ZepTopicStyleData, id),
                                 F('d', ZepTopicStyleData, lines),
                                 F('s', ZepTopicStyleData, title), F('s', ZepTopicStyleData, file)};
const FieldSpec kTopicFile[] = {F('X', ZepTopicFileData, flags), F('s', ZepTopicFileData, file),
                                F('s', ZepTopicFileData, ext), F('s', ZepTopicFileData, dir)};
const FieldSpec kLinkStyle[] = {F('X', ZepLinkStyleData, flags), F('d', ZepLinkStyleData, id),
                                F('s', ZepLinkStyleData, title)};
// FindReferenced searches by id and type together, so an index with id 3 and a topic with id 3 do
// not collide.
const FieldSpec kIndex[] = {F('d', ZepIndexData, id), F('s', ZepIndexData, index)};
const FieldSpec kHeaderFile[] = {P(ZepHeaderFileData, href)};
// The topic is the only reference, and FindReferenced picks REC_ZEP_TOPIC from the record's type
// alone without looking at the offset. A second reference in this table would also be taken for a
// topic.
const FieldSpec kContextString[] = {R(ZepContextStringData, topic),
                                    F('s', ZepContextStringData, name)};
const FieldSpec kSlaveFile[] = {F('s', ZepSlaveFileData, href)};
const FieldSpec kBaggageFile[] = {P(ZepBaggageFileData, href), P(ZepBaggageFileData, dir)};
const FieldSpec kDocument[] = {F('d', ZepDocumentData, id), F('d', ZepDocumentData, type),
                               P(ZepDocumentData, href)};
// FindReferenced recognises the four references by their offsets in ZepLinkData, and uses those
// same offsets for pictures and buttons. Moving topic, index or target in one of the three
// structures means moving them in the other two, or an id is looked up under the wrong type and
// stays empty.
const FieldSpec kLink[] = {
    F('X', ZepLinkData, flags), F('d', ZepLinkData, id), R(ZepLinkData, style),
    R(ZepLinkData, topic), R(ZepLinkData, index), R(ZepLinkData, target),
    P(ZepLinkData, href), F('s', ZepLinkData, alt), F('s', ZepLinkData, name),
    P(ZepLinkData, show), P(ZepLinkData, hide)};
// Pictures have no style reference, so topic comes third here and fourth in kLink. That difference
// is harmless: the order in this table follows the format, while references are resolved by where
// the field lies in the structure.
const FieldSpec kPicture[] = {
    F('X', ZepPictureData, flags), F('d', ZepPictureData, id), R(ZepPictureData, topic),
    R(ZepPictureData, index), R(ZepPictureData, target), P(ZepPictureData, href),
    F('s', ZepPictureData, alt), F('s', ZepPictureData, name), P(ZepPictureData, file),
    F('d', ZepPictureData, trans), F('d', ZepPictureData, delay)};
const FieldSpec kPicObject[] = {H('X', flags), F('d', ZepPicObjectData, type),
                                F('s', ZepPicObjectData, name), F('s', ZepPicObjectData, value)};
// Like kPicture, this relies on topic, index and target lying at the offsets they have in
// ZepLinkData, since FindReferenced has no case of its own for buttons.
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
// The header's flags come last because the format ends with flags="#%X"; where a field lies in
// memory does not decide its place here.
const FieldSpec kTarget[] = {F('s', ZepTargetData, name), F('d', ZepTargetData, dId),
                             H('X', flags)};
// When a topic id matches no topic, FindReferenced asks for the same id among the external
// records, so this id is what a reference to a topic of another project is matched by. The
// external number itself is plain and is not resolved to a record.
const FieldSpec kExternal[] = {H('X', flags), F('d', ZepExternalData, id),
                               F('d', ZepExternalData, external), F('s', ZepExternalData, title)};
// The style is third here but fourth in kTopic, because each table follows its own format. It is
// resolved through the same case of FindReferenced as a topic's style.
const FieldSpec kTopicTab[] = {
    F('d', ZepTopicTabData, id), F('s', ZepTopicTabData, title), R(ZepTopicTabData, style),
    F('X', ZepTopicTabData, atext), F('X', ZepTopicTabData, aback), F('X', ZepTopicTabData, itext),
    F('X', ZepTopicTabData, iback), F('X', ZepTopicTabData, tbrdr), F('s', ZepTopicTabData, font),
    F('d', ZepTopicTabData, size)};
// A rule can carry a topic, a url or both as far as this table goes. An empty topic is written as
// 0, and a 0 read back is not put among the pending ids, so it stays empty without a warning.
const FieldSpec kTabRule[] = {F('s', ZepTabRuleData, name), R(ZepTabRuleData, topic),
                              F('s', ZepTabRuleData, url)};
const FieldSpec kMetaRule[] = {F('s', ZepTopicMetaRuleData, name),
                               F('s', ZepTopicMetaRuleData, content)};

#undef F
#undef P
#undef R
#undef H

// Header flags of the kit's records, from the tree bits the project tree
// reads: the project's fixed folders; the sorted ones keep their records
// in order by label, so a record dropped among those comes alone, without
// its children; a record of a field or a file has a context menu and
// shows its own page first.
constexpr uint32_t kFolder = RECORD_CONTAINER | RECORD_FIXED;
constexpr uint32_t kSortedFolder = kFolder | RECORD_CHILDRENMOVEALONE;
// Neither RECORD_CONTAINER nor RECORD_FIXED is included, so entry rows whose records hold
// children, such as the topic style and the target, add the container bit themselves.
constexpr uint32_t kEntry = RECORD_HASMENU | RECORD_SHOWFULL;

// For types with data of their own. The field count comes from the array, so it follows when a
// field is added, but the format string is separate and needs its new attribute at the same
// position. The array is also why a type without fields cannot use this macro: std::size does not
// take a null pointer.
#define ROW(type, element, dialog, proc, data, image, flags, order, label, fields, format) \
  {                                                                                        \
    type, element, dialog, proc, static_cast<unsigned>(data), image, flags, order, label,  \
        fields, static_cast<int>(std::size(fields)),                                       \
    { element, format, type }                                                              \
  }
// A folder has no page, no data and no fields. Data size 0 makes NewKitRecord allocate just the
// RecordNode header, and field count 0 makes ReadFields skip the parser, which matters because the
// format is null.
#define FOLDER(type, element, flags, order, label)                                  \
  {                                                                                 \
    type, element, 0, PlainFolderMsgs<type>, 0, 4, flags, order, label, nullptr, 0, \
    { element, nullptr, type }                                                      \
  }
// Also without data or fields, but with a handler, page and image chosen by the row. Use it when a
// folder or header record must answer messages in its own way.
#define EMPTY(type, element, dialog, proc, image, flags, order, label)      \
  {                                                                         \
    type, element, dialog, proc, 0, image, flags, order, label, nullptr, 0, \
    { element, nullptr, type }                                              \
  }

// The row order is the registration order; the order number is a separate value that NewKitRecord
// copies into the record. The flags are the defaults of a created record: when one is read from a
// file, ReadFields drops RECORD_CONTAINER first, since the element decides that. A label of 0
// means HandleKitRecord fills in no text, so a name has to come from the type's own handler.
const KitType kTypes[] = {
    ROW(REC_ZEP_PROJECT, "zepproject", 0, DoZepProjectMsgs, sizeof(ZepProjectData), 4, kFolder, 0, 0,
        kProject,
        "top=\"%d\" lnk=\"%d\" pic=\"%d\" inx=\"%d\" sty=\"%d\" doc=\"%d\" btn=\"%d\" tgt=\"%d\" "
        "tab=\"%d\" col=\"%d\" add=\"%d\" template=\"%s\""),
    FOLDER(REC_ZEP_DOCUMENTS, "zepdocuments", kFolder | RECORD_HASMENU, 722, IDS_LABEL_DOCUMENTS),
    FOLDER(REC_ZEP_TOPICS, "zeptopics", kFolder | RECORD_EXPANDED | RECORD_HASMENU, 734, IDS_LABEL_TOPICS),
    FOLDER(REC_ZEP_INCONTENTS, "zepintoc", kFolder | RECORD_ACCEPTSDROP | RECORD_HASMENU, 735,
           IDS_LABEL_INTOC),
    FOLDER(REC_ZEP_NOTINCONTENTS, "zepnottoc", kSortedFolder | RECORD_ACCEPTSDROP, 736, IDS_LABEL_NOTTOC),
    FOLDER(REC_ZEP_AUTOLINK, "zepautolink", kSortedFolder | RECORD_ACCEPTSDROP, 737, IDS_LABEL_AUTOLINK),
    FOLDER(REC_ZEP_RICHTEXT, "zeprichtext", kSortedFolder | RECORD_ACCEPTSDROP, 738, IDS_LABEL_RICHTEXT),
    FOLDER(REC_ZEP_TEXTONLY, "zeptextonly", kSortedFolder, 739, IDS_LABEL_TEXTONLY),
    EMPTY(REC_ZEP_STYLES, "zepstyles", 0, DoZepStylesMsgs, 4, kFolder | RECORD_EXPANDED | RECORD_HASMENU, 730,
          IDS_LABEL_STYLES),
    EMPTY(REC_ZEP_TOPICSTYLES, "zeptopicstyles", 0, DoZepTopicStylesMsgs, 4, kSortedFolder, 731,
          IDS_LABEL_TOPIC),
    EMPTY(REC_ZEP_LINKSTYLES, "zeplinkstyles", 0, DoZepLinkStylesMsgs, 4, kSortedFolder, 732, IDS_LABEL_LINK),
    FOLDER(REC_ZEP_INDEXES, "zepindexes", kFolder | RECORD_EXPANDED | RECORD_HASMENU, 723, IDS_LABEL_INDEXES),
    FOLDER(REC_ZEP_STANDARDINDEXES, "zepstandardindexes", kSortedFolder, 724, IDS_LABEL_STANDARDINDEXES),
    FOLDER(REC_ZEP_ASSOCINDEXES, "zepassocindexes", kSortedFolder, 725, IDS_LABEL_ASSOCINDEXES),
    FOLDER(REC_ZEP_HELPINDEXES, "zephelpindexes", kSortedFolder, 726, IDS_LABEL_HELPINDEXES),
    ROW(REC_ZEP_COMPILERS, "zepcompilers", IDD_ZEP_COMPILERS, DoZepCompilersMsgs, sizeof(ZepCompilersData), 4,
        kSortedFolder | kEntry, 704, IDS_LABEL_COMPILERS, kCompilers,
        "module=\"%d\" item=\"%d\" src=\"%s\" name=\"%s\" ext=\"%s\" size=\"%d\" coding=\"%d\" "
        "attr=\"#%X\""),
    EMPTY(REC_ZEP_TARGETS, "zeptargets", 0, DoZepTargetsMsgs, 4, kSortedFolder, 733, IDS_LABEL_TARGETS),
    EMPTY(REC_ZEP_GLOBALPROPERTIES, "zepglobalproperties", 0, DoZepGlobalPropertiesMsgs, 4,
          kFolder | RECORD_HASMENU, 705, IDS_LABEL_GLOBALPROPERTIES),
    FOLDER(REC_ZEP_OTHERFILES, "zepotherfiles", kFolder | RECORD_HASMENU, 728, IDS_LABEL_OTHERFILES),
    ROW(REC_ZEP_MASTERSLAVE, "zepmasterslave", IDD_ZEP_MASTER, DoZepMasterSlaveMsgs,
        sizeof(ZepMasterSlaveData), 4, kFolder | kEntry, 709, IDS_LABEL_MASTERSLAVE, kMasterSlave,
        "href=\"%s\""),
    ROW(REC_ZEP_HEADERFILES, "zepheaderfiles", IDD_ZEP_HEADERFILES, DoZepHeaderFilesMsgs,
        sizeof(ZepHeaderFilesData), 4, RECORD_CONTAINER | RECORD_KEEPPAGE | RECORD_CHILDRENMOVEALONE, 721,
        IDS_LABEL_HEADERFILES, kHeaderFiles, "attrib=\"#%X\" inc=\"%s\""),
    FOLDER(REC_ZEP_SHIPPINGFILES, "zepshippingfiles", kSortedFolder, 729, IDS_LABEL_SHIPPINGFILES),
    EMPTY(REC_ZEP_LINKS, "zeplinks", 0, DoZepLinksMsgs, 4, kFolder | RECORD_HIDDEN, 0, IDS_LABEL_LINKS),
    FOLDER(REC_ZEP_PICTURES, "zeppictures", kFolder | RECORD_HIDDEN, 0, IDS_LABEL_PICTURES),
    FOLDER(REC_ZEP_BUTTONS, "zepbuttons", kFolder | RECORD_HIDDEN, 0, IDS_LABEL_BUTTONS),
    FOLDER(REC_ZEP_TABBARS, "zeptabbars", kFolder | RECORD_HIDDEN, 0, IDS_LABEL_TABBARS),
    FOLDER(REC_ZEP_COLUMNS, "zepcolumns", kFolder | RECORD_HIDDEN, 0, IDS_LABEL_COLUMNS),
    FOLDER(REC_ZEP_ADDONS, "zepaddons", kFolder | RECORD_HIDDEN, 0, IDS_LABEL_ADDONS),
    ROW(REC_ZEP_COMPILER, "zepcompiler", IDD_ZEP_COMPILER, DoZepCompilerMsgs, sizeof(ZepCompilerData), 40,
        kFolder | kEntry, 0, 0, kCompiler, "module=\"%d\" item=\"%d\""),
    ROW(REC_ZEP_TOPIC, "zeptopic", IDD_ZEP_TOPIC, DoZepTopicMsgs, sizeof(ZepTopicData), 10,
        kEntry | RECORD_MOVABLE | RECORD_ACCEPTSDROP, 711, 0, kTopic,
        "id=\"%d\" type=\"%d\" title=\"%s\" style=\"%d\" doc=\"%d\""),
    ROW(REC_ZEP_TOPICINDEX, "zeptopicindex", IDD_ZEP_TOPICINDEX, DoZepTopicIndexMsgs,
        sizeof(ZepTopicIndexData), 40, 0, 712, 0, kTopicIndex, "flags=\"#%X\" index=\"%d\""),
    ROW(REC_ZEP_URL, "zepurl", IDD_ZEP_URL, DoZepUrlMsgs, sizeof(ZepUrlData), 14,
        kEntry | RECORD_MOVABLE | RECORD_ACCEPTSDROP, 4, 0, kUrl, "symbol=\"%d\" title=\"%s\" url=\"%s\""),
    ROW(REC_ZEP_TOPICTEXT, "zeptopictext", IDD_ZEP_TOPICTEXT, DoZepTopicTextMsgs, sizeof(ZepTopicTextData), 8,
        kEntry, 707, 0, kTopicText, "id=\"%d\" title=\"%s\" text=\"%s\""),
    ROW(REC_ZEP_TOPICSTYLE, "zeptopicstyle", IDD_ZEP_TOPICSTYLE, DoZepTopicStyleMsgs,
        sizeof(ZepTopicStyleData), 0, kEntry | RECORD_CONTAINER | RECORD_SIBLINGSONLY, 700, 0, kTopicStyle,
        "flags=\"#%X\" id=\"%d\" lines=\"%d\" title=\"%s\" file=\"%s\""),
    ROW(REC_ZEP_TOPICFILE, "zeptopicfile", IDD_ZEP_TOPICFILE, DoZepTopicFileMsgs, sizeof(ZepTopicFileData),
        40, 0, 748, 0, kTopicFile, "flags=\"#%X\" file=\"%s\" ext=\"%s\" dir=\"%s\""),
    ROW(REC_ZEP_LINKSTYLE, "zeplinkstyle", IDD_ZEP_LINKSTYLE, DoZepLinkStyleMsgs, sizeof(ZepLinkStyleData),
        18, kEntry, 701, 0, kLinkStyle, "flags=\"#%X\" id=\"%d\" title=\"%s\""),
    ROW(REC_ZEP_INDEX, "zepindex", IDD_ZEP_INDEX, DoZepIndexMsgs, sizeof(ZepIndexData), 16, kEntry, 708, 0,
        kIndex, "id=\"%d\" index=\"%s\""),
    ROW(REC_ZEP_HEADERFILE, "zepheaderfile", 0, DoZepHeaderFileMsgs, sizeof(ZepHeaderFileData), 0,
        RECORD_CONTAINER | RECORD_SIBLINGSONLY | RECORD_HASMENU, 720, 0, kHeaderFile, "href=\"%s\""),
    ROW(REC_ZEP_CONTEXTSTRING, "zepcontextstring", IDD_ZEP_CONTEXTSTRING, DoZepContextStringMsgs,
        sizeof(ZepContextStringData), 8, kEntry | RECORD_FIXED, 702, 0, kContextString,
        "topic=\"%d\" name=\"%s\""),
    EMPTY(REC_ZEP_STYLEASSIGN, "zepstyleassign", IDD_ZEP_STYLEASSIGN, DoZepStyleAssignMsgs, 8, 0, 703, 0),
    ROW(REC_ZEP_SLAVEFILE, "zepslavefile", 0, DoZepSlaveFileMsgs, sizeof(ZepSlaveFileData), 20,
        RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_HASMENU, 727, 0, kSlaveFile, "href=\"%s\""),
    ROW(REC_ZEP_BAGGAGEFILE, "zepbaggagefile", IDD_ZEP_BAGGAGEFILE, DoZepBaggageFileMsgs,
        sizeof(ZepBaggageFileData), 30, kEntry, 710, 0, kBaggageFile, "href=\"%s\" dir=\"%s\""),
    ROW(REC_ZEP_DOCUMENT, "zepdocument", IDD_ZEP_DOCUMENT, DoZepDocumentMsgs, sizeof(ZepDocumentData), 38,
        kEntry, 716, 0, kDocument, "id=\"%d\" type=\"%d\" href=\"%s\""),
    ROW(REC_ZEP_LINK, "zeplink", IDD_ZEP_LINK, DoZepLinkMsgs, sizeof(ZepLinkData), 18, kEntry, 713, 0, kLink,
        "flags=\"#%X\" id=\"%d\" style=\"%d\" topic=\"%d\" index=\"%d\" target=\"%d\" "
        "href=\"%s\" alt=\"%s\" name=\"%s\" show=\"%s\" hide=\"%s\""),
    ROW(REC_ZEP_PICTURE, "zeppicture", IDD_ZEP_PICTURE, DoZepPictureMsgs, sizeof(ZepPictureData), 48, kEntry,
        715, 0, kPicture,
        "flags=\"#%X\" id=\"%d\" topic=\"%d\" index=\"%d\" target=\"%d\" href=\"%s\" "
        "alt=\"%s\" name=\"%s\" file=\"%s\" trans=\"%d\" delay=\"%d\""),
    ROW(REC_ZEP_PICOBJECT, "zeppicobject", IDD_ZEP_PICOBJECT, DoZepPicObjectMsgs, sizeof(ZepPicObjectData),
        40, 0, 746, 0, kPicObject, "flags=\"#%X\" type=\"%d\" name=\"%s\" value=\"%s\""),
    ROW(REC_ZEP_BUTTON, "zepbutton", IDD_ZEP_BUTTON, DoZepButtonMsgs, sizeof(ZepButtonData), 55, kEntry, 717,
        0, kButton,
        "flags=\"#%X\" id=\"%d\" topic=\"%d\" index=\"%d\" target=\"%d\" href=\"%s\" "
        "alt=\"%s\" name=\"%s\" up=\"%s\" over=\"%s\" down=\"%s\""),
    ROW(REC_ZEP_TABBAR, "zeptabbar", IDD_ZEP_TABBAR, DoZepTabBarMsgs, sizeof(ZepTabBarData), 55, kEntry, 742,
        0, kTabBar,
        "id=\"%d\" atext=\"#%X\" aback=\"#%X\" itext=\"#%X\" iback=\"#%X\" tbrdr=\"#%X\" "
        "tback=\"#%X\" font=\"%s\" size=\"%d\" text=\"%s\""),
    ROW(REC_ZEP_COLUMN, "zepcolumn", IDD_ZEP_COLUMN, DoZepColumnMsgs, sizeof(ZepColumnData), 55, kEntry, 743,
        0, kColumn,
        "id=\"%d\" text=\"#%X\" back=\"#%X\" high=\"#%X\" shadow=\"#%X\" order=\"%d\" "
        "font=\"%s\" size=\"%d\" caption=\"%s\""),
    ROW(REC_ZEP_ADDON, "zepaddon", IDD_ZEP_ADDON, DoZepAddonMsgs, sizeof(ZepAddonData), 40,
        kEntry | RECORD_KEEPPAGE, 749, 0, kAddon, "id=\"%d\" module=\"%d\" sub=\"%d\""),
    ROW(REC_ZEP_TARGET, "zeptarget", IDD_ZEP_TARGET, DoZepTargetMsgs, sizeof(ZepTargetData), 40,
        kEntry | RECORD_CONTAINER | RECORD_SIBLINGSONLY, 718, 0, kTarget,
        "name=\"%s\" dId=\"%d\" flags=\"#%X\""),
    EMPTY(REC_ZEP_CSSRULES, "zepcssrules", IDD_ZEP_CSSRULES, DoZepCssRulesMsgs, 4, kFolder, 740, 0),
    ROW(REC_ZEP_EXTERNAL, "zepexternal", IDD_ZEP_EXTERNAL, DoZepExternalMsgs, sizeof(ZepExternalData), 18, 0,
        741, 0, kExternal, "flags=\"#%X\" id=\"%d\" external=\"%d\" title=\"%s\""),
    ROW(REC_ZEP_TOPICTAB, "zeptopictab", IDD_ZEP_TOPICTAB, DoZepTopicTabMsgs, sizeof(ZepTopicTabData), 56,
        kEntry | RECORD_MOVABLE | RECORD_ACCEPTSDROP, 744, 0, kTopicTab,
        "id=\"%d\" title=\"%s\" style=\"%d\" atext=\"#%X\" aback=\"#%X\" itext=\"#%X\" "
        "iback=\"#%X\" tbrdr=\"#%X\" font=\"%s\" size=\"%d\""),
    EMPTY(REC_ZEP_TABHEADER, "zeptabheader", IDD_ZEP_TABS, DoZepTabHeaderMsgs, 4, kFolder, 745, 0),
    // A tab's row in the tabs page's grid has the button of the topic chooser.
    ROW(REC_ZEP_TABRULE, "zeptabrule", 0, DoZepTabRuleMsgs, sizeof(ZepTabRuleData), 40, PRF_BUTTON, 0, 0,
        kTabRule, "name=\"%s\" topic=\"%d\" url=\"%s\""),
    EMPTY(REC_ZEP_TOPICMETAHEADER, "zeptopicmetaheader", IDD_ZEP_METATAGS, DoZepTopicMetaHeaderMsgs, 4,
          RECORD_CONTAINER, 747, 0),
    ROW(REC_ZEP_TOPICMETARULE, "zeptopicmetarule", 0, DoZepTopicMetaRuleMsgs, sizeof(ZepTopicMetaRuleData),
        40, 0, 0, 0, kMetaRule, "name=\"%s\" content=\"%s\""),
};

#undef ROW
#undef FOLDER
#undef EMPTY

// 258 - 201 + 1 = 58, so adding or dropping a row stops the build until this is settled. Only the
// rows are counted, not their numbers compared: a row copied from another needs its own type
// number.
static_assert(std::size(kTypes) == 58, "the kit owns every type from 201 to 258");

}  // namespace

// With KitTypesEnd this gives the rows as a half-open range in registration order. The table is
// constant and lives as long as the module, so pointers to rows may be kept.
const KitType* KitTypesBegin() { return std::begin(kTypes); }
// One past the last row: a bound to compare with, not a row to read.
const KitType* KitTypesEnd() { return std::end(kTypes); }

// Callers get a pointer into the table itself, never a copy, and must not free it.
const KitType* FindKitType(int type) {
  for (const KitType& row : kTypes) {
    // The first match wins, so two rows with one type number would hide the second.
    if (row.type == type) return &row;
  }
  // An unknown number is an ordinary answer that callers test for: NewKitRecord then returns null,
  // and ResolveFields prints a question mark in place of the element's name.
  return nullptr;
}

}  // namespace kit

extern "C" RecordHandler* TSL_API ZepRegisterAllRecordHandlers(CallbackTable* table) {
  using namespace kit;
  // Tested before anything is changed, so a call that fails here leaves g_table and the Help
  // page's handler as they were.
  if (!table || !table->RegisterRecordHandler) return nullptr;
  // A program that bound modbase itself registers the kit's types with its
  // own table; the handlers then allocate through it.
  if (!g_modbase && table != &g_table) memmove(&g_table, table, sizeof(CallbackTable));
  // Every property sheet of the kit ends with the kit's own Help tab.
  if (RecordHandler* help = table->GetRecordHandlerPntr(REC_HELP_PAGE)) {
    // This changes the handler already registered for REC_HELP_PAGE instead of adding one, so
    // whatever else shows that page through this table gets the kit's dialog too. Where no such
    // handler exists, the step is skipped.
    help->dialogId = IDD_KIT_HELP;
    // Goes together with the dialog id: a dialog id means something only within the module that
    // holds the resource, and IDD_KIT_HELP belongs to this one.
    help->module = g_instance;
  }
  RecordHandler* last = nullptr;
  // The loop variable has to be a reference. The address of row.descriptor is passed on below, and
  // with a copy it would point to an object that ends with each turn of the loop instead of into
  // kTypes.
  for (const KitType& row : kTypes) {
    // A dialog number of 0, as in the folder rows, means the type has no page. The instance passed
    // along is this module's, where the IDD_ZEP dialogs of the other rows are.
    last = table->RegisterRecordHandler(row.type, g_instance, row.dialog, row.proc,
                                        &row.descriptor);
  }
  // The handler of the last row, REC_ZEP_TOPICMETARULE. The results of the earlier registrations
  // are overwritten on the way, so this value speaks for the last one only.
  return last;
}
