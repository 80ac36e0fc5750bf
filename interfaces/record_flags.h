// The flag bits of each record type, beside the types of record_types.h:
// a record's header flags hold the shared RECORD_* bits (records.h, and the
// record trees' own below) and bits of its own type, defined here once. A
// type's bits stay clear of the shared ones; where a type gives a shared or
// a tree bit a meaning of its own, the reuse is said and asserted. Stored
// files and the plug-ins hold these values: they never change.
#pragma once

#include <cstdint>

#include "interfaces/records.h"

// The shared bits of records.h.
constexpr uint32_t kSharedRecordFlags = RECORD_CHECKED | RECORD_EXPANDED | RECORD_CONTAINER | RECORD_PARTCHECKED |
                                        RECORD_FIXED | RECORD_KEEPPAGE | RECORD_USED | RECORD_NOPROPERTIES |
                                        RECORD_SKIPONCE;

// True when a type's own bits leave every shared bit alone.
constexpr bool ClearOfSharedRecordFlags(uint32_t bits) { return (bits & kSharedRecordFlags) == 0; }
// True when a type's bit is the shared bit it deliberately gives a meaning
// of its own.
constexpr bool ReusesSharedRecordFlag(uint32_t bit, uint32_t shared) {
  return bit == shared && (shared & kSharedRecordFlags) == shared;
}

// The record trees' bits beyond the shared ones: what the tree views
// (winlib/record_tree.h) read, and what every module that makes records
// sets for them, modbase's own included. There, RECORD_PARTCHECKED is what
// check-box trees show greyed: partly checked, its check box cannot be
// changed. Plain constants, so that they combine with the shared bits and
// with any type's bits without a cast.
constexpr uint32_t RECORD_MOVABLE = 0x20;           // dragged; moved up and down
constexpr uint32_t RECORD_ACCEPTSDROP = 0x40;       // takes dropped records
constexpr uint32_t RECORD_SIBLINGSONLY = 0x80;      // dropped after, never inside; delete never asks about children
constexpr uint32_t RECORD_HASMENU = 0x100;          // has a context menu and may get new entries
constexpr uint32_t RECORD_SHOWFULL = 0x200;         // container drawn as one with children; shows its own page
constexpr uint32_t RECORD_HIDDEN = 0x1000;          // hidden in trees with WS_GROUP
constexpr uint32_t RECORD_CHECKEXPANDED = 0x40000;  // expanded in check-box page trees
constexpr uint32_t RECORD_CHECKHIDDEN = 0x80000;    // hidden in check-box page trees (with WS_GROUP)
// On a parent: a record dropped among its children comes alone, its own
// children staying where it was. The kit's folders that keep their records
// sorted by label carry it, so their lists stay flat.
constexpr uint32_t RECORD_CHILDRENMOVEALONE = 0x100000;
constexpr uint32_t RECORD_CHILDRENONLY = 0x2000000;  // not shown itself; its children take its place
constexpr uint32_t kTreeRecordFlags = RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_SIBLINGSONLY | RECORD_HASMENU |
                                      RECORD_SHOWFULL | RECORD_HIDDEN | RECORD_CHECKEXPANDED | RECORD_CHECKHIDDEN |
                                      RECORD_CHILDRENMOVEALONE | RECORD_CHILDRENONLY;
static_assert(ClearOfSharedRecordFlags(kTreeRecordFlags));

// True when a type's own bits leave the trees' bits alone too, so that no
// tree reads them as its own.
constexpr bool ClearOfTreeRecordFlags(uint32_t bits) { return (bits & kTreeRecordFlags) == 0; }
// True when a type's bit is a tree bit it gives a meaning of its own, for
// records no tree reads that bit of (the reason stands beside each use).
constexpr bool SharesTreeRecordFlag(uint32_t bit, uint32_t tree) {
  return bit == tree && (tree & kTreeRecordFlags) == tree;
}

// 3 pattern: PatternData::attr, the style's font attributes.
enum : uint32_t {
  PATTERN_BOLD = 0x1,
  PATTERN_ITALIC = 0x2,
  PATTERN_UNDERLINED = 0x4,
};

// 21 toc-item: TocItemData::attr.
enum : uint32_t {
  TOCITEM_RESTART_LEVELS = 0x1,  // the document's contents start again from the root
};

// 23 topic (a build's record)
enum : uint32_t {
  // The page links to a popup and gets the popup frame. A build's topic
  // records never carry the build's used mark, so the bit is free there.
  TOPIC_USES_POPUPS = 0x4000,
  // On a glossary topic: a term of it was linked in the topic being
  // written, which links each term once where its style says so.
  TOPIC_GLOSSARY_LINKED = 0x8000,
};
static_assert(ReusesSharedRecordFlag(TOPIC_USES_POPUPS, RECORD_USED));
static_assert(ClearOfSharedRecordFlags(TOPIC_GLOSSARY_LINKED));
static_assert(ClearOfTreeRecordFlags(TOPIC_USES_POPUPS | TOPIC_GLOSSARY_LINKED));

// 23 topic: TopicRecord::options, the choices its page style or topic
// style gives it (46 options: OptionsData::flags holds the first two).
enum : int32_t {
  TOPIC_OPTION_AUTOLINK = 0x1,    // glossary terms in its text are linked
  TOPIC_OPTION_FIRST_ONLY = 0x2,  // each term only where it first appears
  TOPIC_OPTION_BANNER = 0x4,      // the title area stays at the top of the page
  TOPIC_OPTION_SHOWS_TITLE = 0x8,
  TOPIC_OPTION_SEARCHABLE = 0x10,  // its words go into the full-text search
};

// 28 bkcolor and 29 watermark: a colour was chosen (else the window's).
enum : uint32_t {
  BKCOLOR_CHOSEN = 0x10000,
};
static_assert(ClearOfSharedRecordFlags(BKCOLOR_CHOSEN) && ClearOfTreeRecordFlags(BKCOLOR_CHOSEN));

// 31 output-filename: a build's marks.
enum : uint32_t {
  OUTPUTNAME_ASSIGNED = 0x4000,  // its fixed name was given to a topic: the build's used mark itself
  OUTPUTNAME_CLASH_REPORTED = 0x8000,
};
static_assert(ReusesSharedRecordFlag(OUTPUTNAME_ASSIGNED, RECORD_USED));
static_assert(ClearOfSharedRecordFlags(OUTPUTNAME_CLASH_REPORTED));
static_assert(ClearOfTreeRecordFlags(OUTPUTNAME_ASSIGNED | OUTPUTNAME_CLASH_REPORTED));

// 35 links: LinksData::flags
enum : uint32_t {
  LINKS_DIGIT_WORDS = 0x1,       // words beginning with a digit are collected
  LINKS_ONE_LETTER_WORDS = 0x2,  // one-letter words are collected
  LINKS_KEYWORD_METAS = 0x4,     // index keywords also become keyword meta tags
};

// 33 stylesheet
enum : uint32_t {
  // The sheet could not be copied (left out of later pages) or its program
  // failed (reported once per build). A stylesheet record is never marked
  // used otherwise; the mark is cleared with the build's other used marks.
  STYLESHEET_FAILED = 0x4000,
};
static_assert(ReusesSharedRecordFlag(STYLESHEET_FAILED, RECORD_USED));
static_assert(ClearOfTreeRecordFlags(STYLESHEET_FAILED));

// 36 headfoot
enum : uint32_t {
  // The footer's proc is not installed. It is the trees' hidden bit on
  // purpose: trees that hide records leave the missing footer out.
  HEADFOOT_MISSING_PROC = RECORD_HIDDEN,
};

// 37 global-properties and 227 zepcompilers: the attr field.
enum : uint32_t {
  GLOBAL_NO_BLANKS_IN_NAMES = 0x1,
  GLOBAL_CLEAR_OUTPUT = 0x2,          // the output folder is emptied before a build
  GLOBAL_KEEP_TEMPORARY_FILES = 0x4,  // a help compiler's input files stay after the build
  GLOBAL_PROJECT_NAME_PREFIX = 0x8,   // page names start with the project's name
  GLOBAL_HTML_LISTS = 0x10,           // Word's lists become HTML lists
  GLOBAL_NUMBERS_IN_INDEX = 0x10000,
  GLOBAL_SINGLE_CHARACTERS_IN_INDEX = 0x20000,
};

// 39 search: SearchData::flags, how a search-and-replace rule matches.
enum : uint32_t {
  SEARCH_IGNORE_CASE = 0x1,
  SEARCH_IGNORE_SPACE = 0x2,
  SEARCH_BACKSLASH_IS_SLASH = 0x4,
  SEARCH_EXCLUDE_ENDS = 0x8,  // the start and end texts are left out of the replacement
};

// 48 parameter, 245 zeppicobject, 1307 tsl-toc-tbar and 1503 print-prop:
// records of a name and a value. Their check box is RECORD_CHECKED (a
// parameter that is on).
enum : uint32_t {
  VALUE_IS_PATH = 0x2000,  // the value is a file path (the program-folder macro expanded on reading)
};
static_assert(ClearOfSharedRecordFlags(VALUE_IS_PATH) && ClearOfTreeRecordFlags(VALUE_IS_PATH));

// 52 target and 230 zeptarget
enum : uint32_t {
  // The list's "no target" entry: the one target the trees hide (the
  // trees' hidden bit on purpose).
  TARGET_NONE = RECORD_HIDDEN,
};

// 100 prompt: a catalogue's prompts.
enum : uint32_t {
  PROMPT_HIDDEN_IN_EDITING = 0x10000,  // the prompt and its control are hidden in editing mode
};
static_assert(ClearOfSharedRecordFlags(PROMPT_HIDDEN_IN_EDITING) && ClearOfTreeRecordFlags(PROMPT_HIDDEN_IN_EDITING));

// 101 item: a catalogue's items (also the content items the authoring
// add-in collects for its macros). Checked, container, greyed and fixed
// are the shared RECORD_CHECKED, RECORD_CONTAINER, RECORD_PARTCHECKED
// (a locked group) and RECORD_FIXED (no check box).
enum : uint32_t {
  // On a property: its check box, the project's author may set its value.
  ITEM_AUTHOR_PROPERTY = RECORD_CHECKED,
  // Content left out of a document unless its section is collected by
  // force: the add-in marks so every item a project's author left
  // unchecked. It is the trees' hidden bit, which no tree reads of such an
  // item: the add-in's content trees hide nothing, and the designer, whose
  // gallery hides the sections of automatic content by it, never shows a
  // project.
  ITEM_FORCED_ONLY = 0x1000,
  ITEM_FILE_PROPERTY = 0x2000,  // a property whose value is a file
  // The default item of its section. Only a project's content carries it;
  // the add-in's content trees never drag and drop, so no tree reads it as
  // the bit of a parent whose children move alone (RECORD_CHILDRENMOVEALONE),
  // and the designer, whose gallery does, never shows a project.
  ITEM_DEFAULT = 0x100000,
  // The gallery's kinds of item, inherited from the section they are made
  // in: list items (a text by its style), image items, tables; none for
  // content items.
  ITEM_GALLERY_LIST = 0x200000,
  ITEM_GALLERY_IMAGE = 0x400000,
  ITEM_GALLERY_TABLE = 0x800000,
  ITEM_GALLERY_KIND_BITS = ITEM_GALLERY_LIST | ITEM_GALLERY_IMAGE | ITEM_GALLERY_TABLE,
  // A topic the authoring add-in read from a document's contents (the
  // trees picture it as one).
  ITEM_TOPIC = 0x1000000,
  // A property written as a meta tag. Properties live in grids, never in a
  // tree, which would show only the children of a record with this bit
  // (RECORD_CHILDRENONLY).
  ITEM_META_PROPERTY = 0x2000000,
};
static_assert(ReusesSharedRecordFlag(ITEM_AUTHOR_PROPERTY, RECORD_CHECKED));
static_assert(ClearOfSharedRecordFlags(ITEM_FORCED_ONLY | ITEM_FILE_PROPERTY | ITEM_DEFAULT | ITEM_GALLERY_TABLE |
                                       ITEM_TOPIC | ITEM_META_PROPERTY));
// Catalogues keep their own file format: their items never pass the
// project writer, the one reader of these two shared bits.
static_assert(ReusesSharedRecordFlag(ITEM_GALLERY_LIST, RECORD_NOPROPERTIES));
static_assert(ReusesSharedRecordFlag(ITEM_GALLERY_IMAGE, RECORD_SKIPONCE));
static_assert(ClearOfTreeRecordFlags(ITEM_FILE_PROPERTY | ITEM_GALLERY_KIND_BITS | ITEM_TOPIC));
static_assert(SharesTreeRecordFlag(ITEM_FORCED_ONLY, RECORD_HIDDEN));
static_assert(SharesTreeRecordFlag(ITEM_DEFAULT, RECORD_CHILDRENMOVEALONE));
static_assert(SharesTreeRecordFlag(ITEM_META_PROPERTY, RECORD_CHILDRENONLY));

// 102 catalogue style: four font attributes of the style, which the
// authoring add-in hands its macros. Three of them are trees' bits that
// change nothing on a style: a style has no children and only styles are
// dragged among styles, so a drop onto one that carries the bit of a
// parent whose children move alone comes out the same; and the check-box
// page trees, which keep their own expanded and hidden bits, show only the
// kit's records.
enum : uint32_t {
  CATSTYLE_ATTRIBUTES_MASK = 0x1E0000,
  CATSTYLE_ATTRIBUTES_SHIFT = 17,
};
static_assert(ClearOfSharedRecordFlags(CATSTYLE_ATTRIBUTES_MASK));
static_assert((CATSTYLE_ATTRIBUTES_MASK & kTreeRecordFlags) ==
              (RECORD_CHECKEXPANDED | RECORD_CHECKHIDDEN | RECORD_CHILDRENMOVEALONE));

// 103 catalogue entry: a folder of catalogues the designer lists but makes
// no new catalogue in (the company and global folders). It is the shared
// fixed bit on purpose: the entry cannot be deleted either.
enum : uint32_t {
  CATENTRY_LOCKED_FOLDER = 0x400,
};
static_assert(ReusesSharedRecordFlag(CATENTRY_LOCKED_FOLDER, RECORD_FIXED));
static_assert(ClearOfTreeRecordFlags(CATENTRY_LOCKED_FOLDER));

// CatalogueTree::flags of a project.
enum : uint32_t {
  CATALOGUE_NO_COPY_NOTICE = 0x40,  // the author asked not to be told of copied files again
};

// CatalogueTree::flags of a Trovix document's settings (.trx): the build
// options, which the document's project takes over as its global
// properties' bits of the same values, and the conversion's own choice.
enum : uint32_t {
  TROVIX_BUILD_OPTIONS = GLOBAL_NO_BLANKS_IN_NAMES | GLOBAL_CLEAR_OUTPUT | GLOBAL_KEEP_TEMPORARY_FILES,
  // Word makes all formatting of the document conform to its style sheet.
  TROVIX_FORCE_STYLES = 0x20,
};
static_assert((TROVIX_BUILD_OPTIONS & TROVIX_FORCE_STYLES) == 0);

// 226 zepheaderfiles: the attrib field.
enum : uint32_t {
  HEADERFILES_TITLE_CONTEXTS = 0x10,  // context names from the topics' titles
  HEADERFILES_SYNTAX_MASK = 0xF00,    // the header's syntax; 0 writes none
  HEADERFILES_SYNTAX_SHIFT = 8,
};
// The syntax bits' values: the language of the header written.
enum HeaderFileSyntax : int32_t {
  HEADERFILES_SYNTAX_NONE = 0,
  HEADERFILES_SYNTAX_C = 1,
  HEADERFILES_SYNTAX_PASCAL = 2,
  HEADERFILES_SYNTAX_BASIC = 3,
  HEADERFILES_SYNTAX_DATAFLEX = 4,
};
constexpr uint32_t HeaderFilesSyntaxBits(HeaderFileSyntax syntax) {
  return static_cast<uint32_t>(syntax) << HEADERFILES_SYNTAX_SHIFT;
}

// 229 zepdocument: the type field, the kind of topics the document holds
// (its information type, chosen when a company document is made): each
// kind has its folder under the topics folder.
enum ZepDocumentType : int32_t {
  ZEPDOCUMENT_IN_CONTENTS = 0,      // its topics' folder: REC_ZEP_INCONTENTS
  ZEPDOCUMENT_NOT_IN_CONTENTS = 1,  // REC_ZEP_NOTINCONTENTS
  ZEPDOCUMENT_RICH_TEXT = 2,        // REC_ZEP_RICHTEXT, topics shown in a popup window
  ZEPDOCUMENT_AUTOLINK = 3,         // REC_ZEP_AUTOLINK, the glossary
};

// 233 zeptopicstyle and 234 zeptopicfile: the flags field. The naming
// mode is the topic file's; older files kept it on the style.
enum : uint32_t {
  TOPICSTYLE_NAMING_MASK = 0x3000000,
  TOPICSTYLE_NAMING_SHIFT = 24,
  TOPICSTYLE_NAME_FROM_CONTEXT = 0x1000000,
  TOPICSTYLE_NAME_FIXED = 0x2000000,
  TOPICSTYLE_FIND_ALL = 0x8000000,
  TOPICSTYLE_FIRST_ONLY = 0x10000000,
  TOPICSTYLE_AUTOLINK = 0x20000000,
  TOPICSTYLE_TITLE_AREA = 0x40000000,
  TOPICSTYLE_SHOWS_TITLE = 0x80000000,
  TOPICSTYLE_NEW = TOPICSTYLE_SHOWS_TITLE | TOPICSTYLE_TITLE_AREA | TOPICSTYLE_AUTOLINK | TOPICSTYLE_FIRST_ONLY |
                   TOPICSTYLE_FIND_ALL,
};

// 243 zeplink: the flags field. Its low bits are the link's kind, what a
// click on it does (ZepLinkKindOf in common/records/zep_link_fields.h
// reads it for pictures and buttons too); state bits stand beside it.
enum ZepLinkKind : int32_t {
  ZEPLINK_NONE = 0,
  ZEPLINK_TOPIC_TEXT = 1,
  ZEPLINK_TOPIC_TITLE = 2,
  ZEPLINK_CHILDREN = 3,
  ZEPLINK_SIBLINGS = 4,
  ZEPLINK_FILE = 5,
  ZEPLINK_URL = 6,
  ZEPLINK_INDEX = 7,
  ZEPLINK_SECTION_SHOWN = 8,
  ZEPLINK_SECTION_HIDDEN = 9,
  ZEPLINK_INLINE = 10,
};
enum : uint32_t {
  ZEPLINK_KIND_MASK = 0xF,
  // A link of an output setting (made by a link selector), not of a field:
  // it cannot open a definition or a rich-text popup.
  ZEPLINK_OF_SETTING = 0x200,
  // A build's mark on a section link while its section is open; on the
  // title links a build makes for a popup menu, the item written hidden.
  ZEPLINK_OPEN_SECTION = 0x1000,
};

// 244 zeppicture and 246 zepbutton: the flags field. Its low bits name
// four of the link kinds with numbers of their own (what a click does);
// the picture's alignment and what Word's document shows of the field
// stand above them.
enum : uint32_t {
  ZEPPICTURE_NONE = 0,
  ZEPPICTURE_TOPIC = 1,
  ZEPPICTURE_FILE = 2,
  ZEPPICTURE_URL = 3,
  ZEPPICTURE_INDEX = 4,
  ZEPPICTURE_ACTION_MASK = 0xF,
  // Inline with the text (none of them), or at the left or right margin
  // with the text flowing around it: the look pages' choices 0 to 2.
  ZEPPICTURE_ALIGN_LEFT = 0x10,
  ZEPPICTURE_ALIGN_RIGHT = 0x20,
  ZEPPICTURE_ALIGN_MASK = 0x30,
  ZEPPICTURE_ALIGN_SHIFT = 4,
  // The document shows the image (none of them) or the field itself, its
  // file's name: the look pages' choices 0 and 1.
  ZEPPICTURE_SHOWS_FIELD = 0x100,
  ZEPPICTURE_DISPLAY_MASK = 0x300,
  ZEPPICTURE_DISPLAY_SHIFT = 8,
  // zeppicture only: the .kyt import copied its file into the project's
  // Multimedia folder; the document keeps showing what it showed.
  ZEPPICTURE_MULTIMEDIA = 0x2000,
};
static_assert((ZEPPICTURE_ACTION_MASK & ZEPPICTURE_ALIGN_MASK) == 0 &&
              (ZEPPICTURE_ALIGN_MASK & ZEPPICTURE_DISPLAY_MASK) == 0 &&
              ((ZEPPICTURE_ACTION_MASK | ZEPPICTURE_ALIGN_MASK | ZEPPICTURE_DISPLAY_MASK) & ZEPPICTURE_MULTIMEDIA) == 0);
static_assert((ZEPPICTURE_ALIGN_RIGHT >> ZEPPICTURE_ALIGN_SHIFT) == 2 &&
              (ZEPPICTURE_SHOWS_FIELD >> ZEPPICTURE_DISPLAY_SHIFT) == 1);

// 1207 hhbuttons: the attrib field, the HTML Help window's buttons (the low
// bits are the viewer's own button flags) and the text on them.
enum : uint32_t {
  HHBUTTONS_HIDE = 0x2,
  HHBUTTONS_BACK = 0x4,
  HHBUTTONS_FORWARD = 0x8,
  HHBUTTONS_STOP = 0x10,
  HHBUTTONS_REFRESH = 0x20,
  HHBUTTONS_HOME = 0x40,
  HHBUTTONS_LOCATE = 0x800,
  HHBUTTONS_OPTIONS = 0x1000,
  HHBUTTONS_PRINT = 0x2000,
  HHBUTTONS_JUMP1 = 0x40000,
  HHBUTTONS_JUMP2 = 0x80000,
  HHBUTTONS_NEXT = 0x200000,
  HHBUTTONS_PREVIOUS = 0x400000,
  HHBUTTONS_PREVNEXT = HHBUTTONS_NEXT | HHBUTTONS_PREVIOUS,
  HHBUTTONS_TEXT = 0x80000000,  // this program's own: text on the buttons
};

// 2000 tag: a CSS rule of the build (a class, or a span's style), and the
// copies of span and div tags the converter keeps while their group is
// open.
enum : uint32_t {
  TAG_SPAN_RULE = 0x10000,                              // a rule for spans (span.X)
  TAG_PARAGRAPH_RULE = 0x20000,                         // a rule for paragraphs and other elements
  TAG_CLASS_RULE = TAG_SPAN_RULE | TAG_PARAGRAPH_RULE,  // its selector began with "."
  // On an open group: its end tag is not written. Group copies never
  // reach the CSS list, whose rules carry the build's used mark.
  TAG_SUPPRESSED = RECORD_USED,
};
static_assert(ClearOfSharedRecordFlags(TAG_CLASS_RULE) && ClearOfTreeRecordFlags(TAG_CLASS_RULE | TAG_SUPPRESSED));
static_assert(ReusesSharedRecordFlag(TAG_SUPPRESSED, RECORD_USED));

// 2001 copied file: a source found missing is kept with this mark and no
// output name, so that it is reported once per build.
enum : uint32_t {
  COPIEDFILE_MISSING_SOURCE = 0x8000,
};
static_assert(ClearOfSharedRecordFlags(COPIEDFILE_MISSING_SOURCE) && ClearOfTreeRecordFlags(COPIEDFILE_MISSING_SOURCE));
