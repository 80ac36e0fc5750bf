// The flag bits of each record type, beside the types of record_types.h:
// a record's header flags hold the shared RECORD_* bits (records.h, and the
// record trees' own in winlib/record_tree.h) and bits of its own type,
// defined here once. A type's bits stay clear of the shared ones; where a
// type gives a shared bit a meaning of its own, the reuse is said and
// asserted (the tree's bits in winlib/record_tree.cpp). Stored files and the
// plug-ins hold these values: they never change.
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

// 23 topic: TopicRecord::options, the choices its page style or topic
// style gives it.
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
static_assert(ClearOfSharedRecordFlags(BKCOLOR_CHOSEN));

// 31 output-filename: a build's marks.
enum : uint32_t {
  OUTPUTNAME_ASSIGNED = 0x4000,  // its fixed name was given to a topic: the build's used mark itself
  OUTPUTNAME_CLASH_REPORTED = 0x8000,
};
static_assert(ReusesSharedRecordFlag(OUTPUTNAME_ASSIGNED, RECORD_USED));
static_assert(ClearOfSharedRecordFlags(OUTPUTNAME_CLASH_REPORTED));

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

// 36 headfoot
enum : uint32_t {
  // The footer's proc is not installed. It is the trees' hidden bit on
  // purpose (asserted in winlib/record_tree.cpp): trees that hide records
  // leave the missing footer out.
  HEADFOOT_MISSING_PROC = 0x1000,
};
static_assert(ClearOfSharedRecordFlags(HEADFOOT_MISSING_PROC));

// 37 global-properties and 227 zepcompilers: the attr field.
enum : uint32_t {
  GLOBAL_NO_BLANKS_IN_NAMES = 0x1,
  GLOBAL_PROJECT_NAME_PREFIX = 0x8,  // page names start with the project's name
  GLOBAL_HTML_LISTS = 0x10,          // Word's lists become HTML lists
  GLOBAL_NUMBERS_IN_INDEX = 0x10000,
  GLOBAL_SINGLE_CHARACTERS_IN_INDEX = 0x20000,
};

// 48 parameter, 245 zeppicobject, 1307 tsl-toc-tbar and 1503 print-prop:
// records of a name and a value. Their check box is RECORD_CHECKED (a
// parameter that is on).
enum : uint32_t {
  VALUE_IS_PATH = 0x2000,  // the value is a file path (the program-folder macro expanded on reading)
};
static_assert(ClearOfSharedRecordFlags(VALUE_IS_PATH));

// 52 target and 230 zeptarget
enum : uint32_t {
  // The list's "no target" entry: the one target the trees hide (the
  // trees' hidden bit, asserted in winlib/record_tree.cpp).
  TARGET_NONE = 0x1000,
};
static_assert(ClearOfSharedRecordFlags(TARGET_NONE));

// 226 zepheaderfiles: the attrib field.
enum : uint32_t {
  HEADERFILES_TITLE_CONTEXTS = 0x10,  // context names from the topics' titles
  HEADERFILES_SYNTAX_MASK = 0xF00,    // the header's syntax; 0 writes none
  HEADERFILES_SYNTAX_SHIFT = 8,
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

// 243 zeplink: state bits of the flags field beside the link's kind.
enum : uint32_t {
  // A build's mark on a section link while its section is open; on the
  // title links a build makes for a popup menu, the item written hidden.
  ZEPLINK_OPEN_SECTION = 0x1000,
};

// 2000 tag: a CSS rule of the build (a class, or a span's style).
enum : uint32_t {
  TAG_CSS_RULE = 0x20000,
  TAG_SPAN_RULE = 0x10000,
};
static_assert(ClearOfSharedRecordFlags(TAG_CSS_RULE | TAG_SPAN_RULE));

// 2001 copied file: a source found missing is kept with this mark and no
// output name, so that it is reported once per build.
enum : uint32_t {
  COPIEDFILE_MISSING_SOURCE = 0x8000,
};
static_assert(ClearOfSharedRecordFlags(COPIEDFILE_MISSING_SOURCE));
