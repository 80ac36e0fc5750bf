// Reading a predecessor project file into its image: the signature and
// version, the header with its version gates, and every chain with its
// child chains and sub-chains. The reference pass (kyt_references.cpp)
// then turns offsets into pointers.
#include <algorithm>
#include <cstring>

#include "kit/kyt/kyt_internal.h"

namespace kyt {
namespace {

// "KYT 3, ©1995 Corvalen Imaging Systems P/L." in the predecessor's code
// page: 42 bytes, compared with its NUL.
const char kSignature[] =
    "KYT 3, \xA9"
    "1995 Corvalen Imaging Systems P/L.";
// Read skips exactly sizeof(kSignature) bytes to reach the version, so this pins the layout as
// well as the text. The literal is in two pieces because a hex escape takes in every hex digit
// after it: in one piece, the year would become part of \xA9.
static_assert(sizeof(kSignature) == 43);

// The chains whose heads follow the first three, in file order.
const int kEighteenChains[18] = {9, 4, 14, 16, 20, 1, 19, 13, 2, 8, 7, 12, 25, 18, 17, 3, 11, kChainU1};

}  // namespace

// Low byte first: 34 12 reads as 0x1234. A number only half inside the data gives 0, not its half.
uint16_t KytObjectBlock::U16(size_t at) const {
  if (at + 2 > data.size()) return 0;
  return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

uint32_t KytObjectBlock::U32(size_t at) const {
  // Checked for all four bytes here, since the two U16 reads alone would return the low half of a
  // number cut off after two bytes.
  if (at + 4 > data.size()) return 0;
  return static_cast<uint32_t>(U16(at)) | (static_cast<uint32_t>(U16(at + 2)) << 16);
}

// Gives the raw bytes in the project's saved code page, not UTF-8; Letters is the decoded form. A
// start beyond the data gives an empty text.
std::string KytObjectBlock::Text(size_t at, size_t limit) const {
  std::string text;
  for (size_t i = at; i < data.size() && text.size() < limit && data[i]; ++i) text += static_cast<char>(data[i]);
  return text;
}

std::string KytObjectBlock::Letters(size_t at) const {
  // No text inside the data can reach this limit, so nothing is cut.
  const std::string saved = Text(at, data.size());
  // A block without the project's texts is decoded with this system's code page, and the record of
  // its left-out characters is lost with the temporary.
  return texts ? texts->Decode(saved) : KytTexts().Decode(saved);
}

const std::vector<KytRecord*>& KytProject::Chain(int id) const {
  // One shared empty list, so that the returned reference stays valid for a chain the file's
  // version does not have.
  static const std::vector<KytRecord*> kNone;
  auto found = chains.find(id);
  return found == chains.end() ? kNone : found->second;
}

// --- Cursor -----------------------------------------------------------------

uint8_t Cursor::U8() {
  // A failed cursor gives 0 from here on, and U16 and U32 are built on this. Callers can therefore
  // read a run of fields and test for failure once at its end.
  if (failed || pos_ + 1 > size_) return Fail(), 0;
  return data_[pos_++];
}

uint16_t Cursor::U16() {
  // Read in a statement of its own: the two operands of | may be evaluated in either order, which
  // could swap the bytes.
  const uint16_t low = U8();
  return static_cast<uint16_t>(low | (U8() << 8));
}

uint32_t Cursor::U32() {
  const uint32_t low = U16();
  return low | (static_cast<uint32_t>(U16()) << 16);
}

// The limit counts the closing NUL, as a field size would, so it must be at least 1. With limit 4,
// "ABCDEF" gives "ABC", yet the cursor moves past all seven bytes, so the next field is still
// found. The cut is made on the saved bytes; the UTF-8 result can be longer.
std::string Cursor::String(size_t limit) {
  if (failed || pos_ >= size_) return Fail(), std::string();
  const size_t end = NextNul(pos_);
  // NextNul gives the file size when no NUL follows, so an unended text counts as cut short.
  if (end >= size_) return Fail(), std::string();
  const std::string_view saved(reinterpret_cast<const char*>(data_ + pos_), std::min(end - pos_, limit - 1));
  pos_ = end + 1;
  return texts_->Decode(saved);
}

bool Cursor::Raw(size_t count, std::vector<uint8_t>* out) {
  // Compared with what is left rather than by adding to pos_, so that no large count can wrap
  // around. This relies on pos_ never passing size_.
  if (failed || count > size_ - pos_) return Fail(), false;
  out->assign(data_ + pos_, data_ + pos_ + count);
  pos_ += count;
  return true;
}

bool Cursor::Seek(size_t at) {
  if (failed) return false;
  // The very end is a valid position; it is the next read there that fails.
  if (at > size_) return Fail(), false;
  pos_ = at;
  return true;
}

// The caller must pass a position below the size; String checks this first. The table is built at
// the first text and kept for the cursor's life.
size_t Cursor::NextNul(size_t from) {
  // One backward sweep gives every position its next NUL, so that texts
  // that run on for long never make reading slow.
  if (nextNul_.empty()) {
    nextNul_.resize(size_);
    // The size stands for "no NUL ahead". The three bytes 'A', 0, 'B' give the table 1, 1, 3.
    uint32_t next = static_cast<uint32_t>(size_);
    for (size_t i = size_; i-- > 0;) {
      if (data_[i] == 0) next = static_cast<uint32_t>(i);
      nextNul_[i] = next;
    }
  }
  return nextNul_[from];
}

// --- Reader -----------------------------------------------------------------

Reader::Reader(const uint8_t* data, size_t size, const KytReadOptions& options, KytProject* project)
    : in_(data, size, &project->texts), options_(options), project_(project) {}

// Keeps the first error only, so that a later failure caused by it does not hide the real place.
// Returning false lets callers write "return Fail(...)".
bool Reader::Fail(KytError error, uint32_t offset) {
  if (project_->error == KytError::kNone) {
    project_->error = error;
    project_->errorOffset = offset;
  }
  return false;
}

// Turns a failed cursor into kTruncated. It has to run after each group of reads, because the
// cursor itself reports nothing to the project.
bool Reader::Check() {
  if (in_.failed) return Fail(KytError::kTruncated, static_cast<uint32_t>(in_.pos()));
  return project_->error == KytError::kNone;
}

// Keeps the address of the reference for ResolveReferences, so the field must not move until then.
// Records and their bodies are on the heap for this reason, and a growing vector must be complete
// before its elements are tracked.
void Reader::Track(KytRef* ref, bool mark) { refs_.push_back({ref, mark}); }

void Reader::RefInto(KytRef* slot, int chain, bool mark) {
  slot->chain = chain;
  slot->offset = in_.U32();
  Track(slot, mark);
}

// Kept by offset and not tracked: refs may still grow, which would leave a tracked address
// dangling.
void Reader::OtherRef(KytRecord* record, int chain) {
  KytRef ref;
  ref.chain = chain;
  ref.offset = in_.U32();
  record->refs.push_back(ref);
}

// Eight bytes of header (hash, kind, length), then as many bytes as the length states. The result
// is never null.
KytBlockPtr Reader::Block() {
  auto block = std::make_shared<KytObjectBlock>();
  block->texts = &project_->texts;
  block->classHash = in_.U32();
  block->kind = in_.U16();
  block->statedLength = in_.U16();
  std::vector<uint8_t> raw;
  // A block cut short comes back without data or values; the cursor has failed, so the caller's
  // next Check stops the reading.
  if (!in_.Raw(block->statedLength, &raw)) return block;
  // The rules turn the raw bytes into the data the block keeps, and they depend on the version.
  // They must run before the value list is parsed, which works on the finished block.
  ApplyBlockRules(project_->version, raw, block.get());
  ParseValueList(block.get());
  return block;
}

bool Reader::Read() {
  // The signature, up to its NUL.
  const size_t signatureLength = sizeof(kSignature);
  // The size is tested first so that the comparison stays inside the buffer.
  if (in_.size() < signatureLength || std::memcmp(in_.data(), kSignature, signatureLength) != 0)
    return Fail(KytError::kSignature, 0);
  in_.Seek(signatureLength);
  const uint16_t version = in_.U16();
  if (!Check()) return false;
  if (version < kOldestVersion || version > kNewestVersion) return Fail(KytError::kVersion, signatureLength);
  project_->version = version;
  if (!ReadHeader()) return false;
  // The heads were only noted while the header was read, because following one moves the cursor
  // away from the header.
  for (const auto& [chain, head] : heads_) {
    if (!ReadChain(head, chain, nullptr, &project_->chains[chain], 0)) return false;
  }
  // Last of all, since a record may refer to one in a chain that is read later.
  return ResolveReferences();
}

// The fields have no tags, so their order here is the file format. Each version gate must match
// what that version saved: one field too many or too few shifts everything after it. Fields a
// version lacks keep their KytHeader defaults unless set here.
bool Reader::ReadHeader() {
  const int v = project_->version;
  KytHeader& h = project_->header;
  h.savedFolder = in_.String(260);
  h.shortName = in_.String(13);
  // Notes the chain's first offset, even when it is 0 for an empty chain.
  auto head = [&](int chain) { heads_.push_back({chain, in_.U32()}); };
  head(10);
  head(22);
  if (v >= 53) head(26);
  for (int chain : kEighteenChains) head(chain);
  head(28);
  head(29);
  if (v >= 61) head(32);
  if (v >= 55) head(33);
  if (v >= 39) head(kChainU2);
  if (v >= 39) RefInto(&h.startFile, 9, false);
  h.citation = in_.String(2048);
  h.title = in_.String(64);
  RefInto(&h.font, 10, true);
  RefInto(&h.type4, 4, false);
  RefInto(&h.file, 9, false);
  h.value15 = in_.U16();
  for (uint32_t& value : h.values16) value = in_.U32();
  // Nothing is read here: the offset came in with the eleven values, and RefInto would take four
  // bytes of the next field.
  h.topic.chain = 19;
  h.topic.offset = h.values16[1];
  Track(&h.topic, false);
  h.value17 = in_.U16();
  h.value18 = in_.U8();
  for (std::string& text : h.texts19) text = in_.String(64);
  h.helpCode = in_.U16();
  h.helpVariant = in_.U16();
  // Before version 42 the file has no third code, and the first one serves for it.
  h.thirdCode = v >= 42 ? in_.U16() : h.helpCode;
  h.short23 = in_.String(4);
  for (KytBlockPtr& block : h.blocks) {
    block = Block();
    // Checked for each block, so that a damaged length ends the reading at once instead of running
    // through the remaining blocks.
    if (!Check()) return false;
  }
  h.colour25 = in_.U32();
  h.colour26 = in_.U32();
  if (v >= 41)
    for (std::string& text : h.texts27) text = in_.String(64);
  if (v >= 44) h.text28 = in_.String(128);
  if (v >= 45) {
    RefInto(&h.file29, 9, false);
    h.value29 = in_.U16();
  }
  if (v >= 51) h.text30 = in_.String(256);
  if (v >= 56) {
    h.short31 = in_.String(4);
    h.text31 = in_.String(128);
  }
  return Check();
}

// Siblings are followed by the loop and only children by recursion, so a long chain uses no more
// stack than a short one, and depth counts nesting alone.
bool Reader::ReadChain(uint32_t offset, int chain, KytRecord* parent, std::vector<KytRecord*>* into, int depth) {
  if (depth > kMaxDepth) return Fail(KytError::kTooDeep, offset);
  while (offset != 0) {
    // Twelve bytes are the fixed start of a record: next offset, type, subkind and flags. In a
    // file of 100 bytes, offset 88 passes and 89 does not. The first test keeps the subtraction
    // from wrapping.
    if (offset > in_.size() || in_.size() - offset < 12) return Fail(KytError::kBadOffset, offset);
    // One set serves all chains, so this catches a loop as well as a record shared by two chains,
    // and bounds the work by the file's size.
    if (!seen_.insert(offset).second) return Fail(KytError::kRecordTwice, offset);
    // The project owns the record before its body is read, so a failure further on leaves nothing
    // without an owner.
    project_->records.push_back(std::make_unique<KytRecord>());
    KytRecord* record = project_->records.back().get();
    record->offset = offset;
    record->chain = chain;
    record->parent = parent;
    in_.Seek(offset);
    // Kept in a local, since reading the body and the children moves the cursor elsewhere.
    const uint32_t next = in_.U32();
    record->type = in_.U16();
    record->subkind = in_.U16();
    record->flags = in_.U32();
    // Type 0 means the chain's default type. The two chains with ids of their own keep the 0,
    // because 1001 and 1002 are not types of the file.
    if (record->type == 0 && chain != kChainU1 && chain != kChainU2) record->type = static_cast<uint16_t>(chain);
    Children children;
    bool keep = true;
    if (!ReadBody(record, &children, &keep)) return false;
    if (options_.progress) options_.progress(options_.progressContext, static_cast<uint32_t>(in_.pos()));
    // A record that is not kept is missing from its chain only: it stays owned by the project and
    // can still be found by its offset.
    if (keep) into->push_back(record);
    byOffset_[offset] = record;
    if (!ReadChildren(record, children, depth)) return false;
    offset = next;
  }
  return true;
}

// An offset of 0 means no such chain. The second children are read before the first, the order the
// searches also use. Both stay in the record's own chain, while sub-chains hold records of
// another.
bool Reader::ReadChildren(KytRecord* record, const Children& children, int depth) {
  if (children.second && !ReadChain(children.second, record->chain, record, &record->secondChildren, depth + 1))
    return false;
  if (children.first && !ReadChain(children.first, record->chain, record, &record->firstChildren, depth + 1))
    return false;
  if (children.sub && !ReadChain(children.sub, children.subChain, record, &record->subChain, depth + 1))
    return false;
  if (children.sub2 && !ReadChain(children.sub2, 15, record, &record->subChain2, depth + 1)) return false;
  // Only ReadStyle sets this offset, and it makes styleBody first, so the pointer is there.
  if (children.format && !ReadChain(children.format, 19, record, &record->styleBody->formatTopic, depth + 1))
    return false;
  return true;
}

bool Reader::ReadBody(KytRecord* r, Children* children, bool* keep) {
  // Chosen by chain and not by type: a record's type may differ from its chain's number, as a
  // window button of type 100 does in chain 5.
  switch (r->chain) {
    case 20: return ReadWindow(r, children);
    case 19: return ReadTopic(r, children);
    case 17: return ReadStyle(r, children);
    case 11: return ReadGroup(r);
    default: break;
  }
  // A chain none of the steps knows has no body of its own.
  if (!ReadPlainBody(r, children) && !ReadMacroBody(r, children)) (void)ReadObjectBody(r, children, keep);
  // The readers above do not test each field; a field past the end has read as 0 and is caught
  // here.
  return Check();
}

// Bodies of a name, plain values and at most one child chain or one
// reference; false for a chain whose body is not of this kind.
bool Reader::ReadPlainBody(KytRecord* r, Children* children) {
  switch (r->chain) {
    case 10:
      r->name = in_.String(32);
      // A bit saved in the file must not pass for a reference, so the font starts unmarked.
      r->flags &= ~kReferencedFlag;
      return true;
    case 22:
      for (int i = 0; i < 3; ++i) r->values.push_back(in_.U16());
      return true;
    case 26: RefInto(&r->target, 10, true); return true;
    case 4:
    case 18:
      r->name = in_.String(32);
      r->id = in_.U32();
      return true;
    case 14:
      r->name = in_.String(64);
      children->first = in_.U32();
      return true;
    case 16:
      r->name = in_.String(40);
      children->sub = in_.U32();
      children->subChain = 6;
      return true;
    case 3:
      r->name = in_.String(64);
      RefInto(&r->style, 17, false);
      return true;
    case 28:
      r->name = in_.String(48);
      RefInto(&r->target, 29, false);
      return true;
    case 29:
      r->name = in_.String(48);
      r->texts.push_back(in_.String(128));
      r->texts.push_back(in_.String(128));
      return true;
    case 32:
      r->name = in_.String(32);
      r->texts.push_back(in_.String(256));
      return true;
    default: return false;
  }
}

// Bodies that are a macro or refer to a list of macros (chain 16).
bool Reader::ReadMacroBody(KytRecord* r, Children* children) {
  switch (r->chain) {
    case 6:
      r->blocks[0] = Block();
      // Needs the block just read, so it must follow it.
      RemapMacroKind(r);
      children->first = in_.U32();
      return true;
    case 5:
      r->name = in_.String(30);
      r->id = in_.U32();
      RefInto(&r->macroList, 16, false);
      r->values.push_back(in_.U16());
      if (project_->version >= 46) RefInto(&r->file, 9, false);
      return true;
    case 15:
      r->name = in_.String(32);
      children->first = in_.U32();
      r->id = in_.U32();
      RefInto(&r->macroList, 16, false);
      return true;
    case 12:
      r->name = in_.String(16);
      RefInto(&r->macroList, 16, false);
      // A second reference to chain 16, which the import does not use; it is read to keep the
      // following fields in place.
      OtherRef(r, 16);
      r->id = in_.U32();
      return true;
    case 25:
      r->values.push_back(in_.U32());
      RefInto(&r->macroList, 16, false);
      return true;
    default: return false;
  }
}

// Bodies of files and of the objects that refer to topics, files, links
// and styles; false for a chain whose body is not of this kind.
bool Reader::ReadObjectBody(KytRecord* r, Children* children, bool* keep) {
  const int v = project_->version;
  switch (r->chain) {
    case 9:
      // Relies on the flags from the record's start and on the saved folder from the header, both
      // read by now.
      r->name = RebasePath(in_.String(128), r->flags);
      r->fileKind = in_.U16();
      children->first = in_.U32();
      return true;
    case 1:
      r->name = in_.String(255);
      r->id = in_.U32();
      RefInto(&r->topic, 19, false);
      RefInto(&r->file, 9, false);
      return true;
    case 13:
      r->blocks[0] = Block();
      r->id = in_.U32();
      // Tests the type, not the chain: links of other types end after the id. A saved type of 0
      // has already become 13 in ReadChain.
      if (r->type == 13) {
        RefInto(&r->style, 17, false);
        r->values.push_back(in_.U32());
      }
      return true;
    case 2:
      r->blocks[0] = Block();
      r->id = in_.U32();
      RefInto(&r->link, 13, false);
      RefInto(&r->style, 17, false);
      if (v >= 55) r->blocks[1] = Block();
      if (v >= 62) {
        r->pictureTrans = in_.U16();
        r->pictureDelay = in_.U16();
      }
      return true;
    case 8: {
      r->name = in_.String(128);
      r->texts.push_back(in_.String(128));
      const uint32_t value = in_.U32();
      const uint16_t small = in_.U16();
      // An entry whose two numbers are both 0 is read like the others and then left out of its
      // chain.
      r->values = {value, small};
      *keep = value != 0 || small != 0;
      return true;
    }
    case 7:
      r->name = in_.String(48);
      RefInto(&r->style, 17, false);
      r->values.push_back(in_.U16());
      children->first = in_.U32();
      return true;
    case kChainU1:
      r->blocks[0] = Block();
      r->name = in_.String(256);
      r->values.push_back(in_.U16());
      r->values.push_back(in_.U16());
      children->first = in_.U32();
      return true;
    case 33:
      r->name = in_.String(128);
      r->values.push_back(in_.U32());
      for (int i = 0; i < 5; ++i) r->values.push_back(in_.U16());
      OtherRef(r, 10);
      RefInto(&r->topic, 19, false);
      r->values.push_back(in_.U16());
      r->texts.push_back(in_.String(256));
      r->texts.push_back(in_.String(32));
      children->first = in_.U32();
      return true;
    case kChainU2: RefInto(&r->file, 9, false); return true;
    default: return false;
  }
}

// Ten bytes, the same in windows and topics: colour, mode, flags and the watermark's file.
void Reader::ReadBackground(KytBackground* background) {
  background->colour = in_.U32();
  background->mode = in_.U8();
  background->flags = in_.U8();
  RefInto(&background->watermark, 9, false);
}

bool Reader::ReadWindow(KytRecord* r, Children* children) {
  const int v = project_->version;
  r->window = std::make_unique<KytWindow>();
  KytWindow& w = *r->window;
  r->name = in_.String(9);
  w.caption = in_.String(65);
  r->id = in_.U32();
  w.left = in_.U16();
  w.top = in_.U16();
  w.width = in_.U16();
  w.height = in_.U16();
  w.fifth = in_.U16();
  w.value5a = in_.U32();
  w.value5b = in_.U16();
  RefInto(&w.file5, 9, false);
  ReadBackground(&w.background);
  // Only the offsets are taken here; ReadChildren follows them once the whole window is read.
  children->sub = in_.U32();
  children->subChain = 5;
  children->sub2 = in_.U32();
  RefInto(&w.macroList, 16, false);
  w.value7 = in_.U16();
  RefInto(&w.other, 20, false);
  w.value9 = in_.U16();
  if (v >= 49) {
    w.windowFlags = in_.U32();
  } else {
    // The added bit marks flags that were saved in 16 bits. In a version 45 file, 0x000C becomes
    // 0x1008C: 0x10000 for the width and 0x80 for a version before 46.
    w.windowFlags = in_.U16() | kFlagsOf16Bits;
    if (v < 46) w.windowFlags |= kViewerBefore46;
  }
  RefInto(&w.file11, 9, false);
  w.text12 = in_.String(65);
  if (v >= 46) {
    RefInto(&w.file13, 9, false);
    w.value13 = in_.U16();
  }
  if (v >= 47) {
    RefInto(&w.font, 10, false);
    w.fontSize = in_.U16();
    w.value14 = in_.U32();
  }
  if (v >= 48) RefInto(&w.file15, 9, false);
  // Versions before 57 do not save this value, so they get a fixed one, as do the fields below for
  // versions before 58.
  w.value16 = v >= 57 ? in_.U32() : 212743u;
  if (v >= 58) {
    w.value17a = in_.U32();
    w.value17b = in_.U32();
    RefInto(&w.tabFont, 10, false);
    w.tabFontSize = in_.U16();
    // The file holds the second and third colours before the first.
    w.colours[1] = in_.U32();
    w.colours[2] = in_.U32();
    w.colours[0] = in_.U32();
  } else {
    w.value17a = 8388645u;
    // In half points, so 7 points.
    w.tabFontSize = 14;
    w.colours[1] = 0xFFFFFFu;
    w.colours[2] = 0x800000u;
    w.colours[0] = 0;
  }
  return Check();
}

bool Reader::ReadTopic(KytRecord* r, Children* children) {
  const int v = project_->version;
  // The flag follows from the subkind alone; what the file saved in this bit is overruled both
  // ways.
  if (r->subkind == kTopicSubkindChildren)
    r->flags |= kTopicChildrenInstead;
  else
    r->flags &= ~kTopicChildrenInstead;
  r->flags &= ~kTopicClearedOnRead;
  r->topicBody = std::make_unique<KytTopic>();
  KytTopicBody& t = r->topicBody->body;
  t.title = in_.String(128);
  // Done before the title is copied to the name, so that both hold the same text.
  if (t.title.empty()) t.title = "<<untitled topic>>";
  r->name = t.title;
  t.id = in_.U32();
  r->id = t.id;
  RefInto(&t.file, 9, false);
  t.topicFlags = v >= 54 ? in_.U32() : (in_.U16() | kFlagsOf16Bits);
  RefInto(&t.window, 20, false);
  t.lineCount = in_.U16();
  t.value7 = in_.U16();
  t.value8 = in_.U32();
  RefInto(&t.macroList, 16, false);
  ReadKeywords(&t.keywords);
  t.colour = in_.U32();
  t.value12 = in_.U32();
  t.styleFlags = in_.U16();
  t.value14 = in_.U32();
  t.value14b = in_.U16();
  RefInto(&t.file15, 9, false);
  ReadBackground(&t.background);
  t.blocks[0] = Block();
  t.blocks[1] = Block();
  if (v >= 54) RefInto(&t.file18, 9, false);
  RefInto(&t.ref33, 33, false);
  if (v >= 56) RefInto(&r->topicBody->style, 17, false);
  // Saved first before second, although ReadChildren follows them the other way round.
  children->first = in_.U32();
  children->second = in_.U32();
  RefInto(&r->topicBody->alias, 19, false);
  return Check();
}

void Reader::ReadKeywords(std::vector<KytRef>* keywords) {
  // Up to 81 references, ended early by a 0.
  keywords->reserve(8);
  // A full list of 81 has no closing 0 to read. The failure test is needed besides the 0: an
  // offset cut off in the middle may be non-zero, and the loop must end after it.
  for (int i = 0; i < 81 && !in_.failed; ++i) {
    const uint32_t offset = in_.U32();
    if (offset == 0) break;
    KytRef ref;
    ref.chain = 14;
    ref.offset = offset;
    keywords->push_back(ref);
  }
  // Only now that the list is complete: a ninth keyword may move the elements, and addresses taken
  // earlier would dangle.
  for (KytRef& ref : *keywords) Track(&ref, false);
}

bool Reader::ReadStyle(KytRecord* r, Children* children) {
  const int v = project_->version;
  r->styleBody = std::make_unique<KytStyle>();
  KytStyle& s = *r->styleBody;
  r->name = in_.String(44);
  s.kind = in_.U16();
  // Read and dropped, to bring the cursor to the colour.
  in_.U32();
  s.colour = in_.U32();
  RefInto(&s.window, 20, false);
  s.block = Block();
  if (v >= 38) {
    RefInto(&s.font, 10, true);
    s.fontSize = in_.U16();
  } else {
    s.fontSize = 6;
  }
  // The style's format topics, read later as chain 19 into formatTopic.
  children->format = in_.U32();
  children->first = in_.U32();
  return Check();
}

bool Reader::ReadGroup(KytRecord* r) {
  const int v = project_->version;
  r->group = std::make_unique<KytGroup>();
  KytGroup& g = *r->group;
  r->id = in_.U32();
  RefInto(&g.link, 13, false);
  RefInto(&g.topic, 19, false);
  RefInto(&g.window, 20, false);
  if (v >= 43) RefInto(&g.style, 17, false);
  g.value4 = in_.U16();
  ReadKeywords(&g.keywords);
  // Gives older files the newer number, so that later code tests for one value: flags 0x104 become
  // 0x105. From version 52 on, a 4 is left as it is.
  if (v < 52 && (r->flags & kGroupKindBits) == kGroupKindBefore52) r->flags = (r->flags & ~kGroupKindBits) | kGroupKindSince52;
  return Check();
}

void Reader::RemapMacroKind(KytRecord* r) {
  KytObjectBlock* block = r->blocks[0].get();
  // Applies to subkind 69 alone; in other macros the kinds 76 and 1 keep their numbers.
  if (!block || r->subkind != kMacroSubkindRenumbered) return;
  if (block->kind == 76) block->kind = 93;
  else if (block->kind == 1) block->kind = 92;
}

// Moves a path from the project's old folder to the folder the .kyt file is in now. With "C:\Help"
// saved and the file in "D:\New\", "C:\Help\img\a.gif" becomes "D:\New\img\a.gif". Any path that
// does not qualify comes back unchanged.
std::string Reader::RebasePath(std::string path, uint32_t flags) const {
  if (flags & (kFileKeepsPath | kFileUnusable)) return path;
  const std::string& saved = project_->header.savedFolder;
  if (saved.empty() || options_.fileFolder.empty()) return path;
  const size_t folderEnd = path.find_last_of("\\/:");
  // The folder part, with its separator, must be at least as long as the saved folder. This also
  // keeps the indexing below inside the path.
  if (folderEnd == std::string::npos || folderEnd + 1 < saved.size()) return path;
  for (size_t i = 0; i < saved.size(); ++i) {
    if (LowerAscii(path[i]) != LowerAscii(saved[i])) return path;
  }
  // Whole folders only: "C:\Help" is not the start of "C:\Helper\".
  const bool savedEndsFolder = saved.back() == '\\' || saved.back() == '/';
  if (!savedEndsFolder && path[saved.size()] != '\\' && path[saved.size()] != '/') return path;
  std::string folder = options_.fileFolder;
  // When the saved folder has no closing separator, the rest of the path begins with one, so the
  // new folder gives up its own to avoid a double one.
  if (!savedEndsFolder && !folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  std::string moved = folder + path.substr(saved.size());
  // The kit keeps paths in fields of MAX_PATH bytes; a path that would not
  // fit stays where it was saved.
  return moved.size() < 260 ? moved : path;
}

// --- Entry points -----------------------------------------------------------

int ReadKytProject(const uint8_t* data, size_t size, const KytReadOptions& options, KytProject* project) {
  // Lets a project be used again: records and errors of an earlier read are gone before the new
  // one starts.
  FreeKytProject(project);
  // Set before the Reader is made, because its cursor decodes through the address of this member.
  project->texts = KytTexts(options.codePage);
  // Refused before any byte is read. The cap also keeps every position within the 32 bits that
  // offsets and the NUL table use.
  if (size > kMaxFileBytes) {
    project->error = KytError::kTooLarge;
    return 0;
  }
  Reader reader(data, size, options, project);
  return reader.Read() ? 1 : 0;
}

std::string KytErrorText(KytError error, uint32_t offset) {
  const char* text = "";
  // Cleared for the errors where a byte position would tell the user nothing.
  bool where = true;
  switch (error) {
    case KytError::kNone: return {};
    case KytError::kSignature:
      text = "it is no project of the predecessor (its signature is missing)";
      where = false;
      break;
    case KytError::kVersion:
      text = "it was saved by a version the import does not read (it reads versions 37 to 63)";
      where = false;
      break;
    case KytError::kTruncated: text = "it is cut short: a field runs past the end of the file"; break;
    // A file cut short and a damaged link to a record look the same from
    // here: both are named, so that the author looks for a whole copy.
    case KytError::kBadOffset:
      text = "a record lies outside the file: it is cut short, or the place of a record in it is damaged";
      break;
    case KytError::kRecordTwice: text = "a chain of records loops or reaches a record twice"; break;
    case KytError::kTooDeep: text = "its records are nested deeper than 64 levels"; break;
    case KytError::kAliasLoop:
      text = "its topics are aliases of each other";
      where = false;
      break;
    case KytError::kTooLarge:
      text = "it is larger than 64 MB, more than any project holds";
      where = false;
      break;
  }
  std::string out = text;
  if (where) out += " (at byte " + std::to_string(offset) + ")";
  return out;
}

// Chains and header go together with the records, since they hold plain pointers into them. The
// texts stay, so the list of left-out characters can still be read afterwards.
void FreeKytProject(KytProject* project) {
  project->chains.clear();
  project->records.clear();
  project->header = KytHeader();
  project->version = 0;
  project->error = KytError::kNone;
  project->errorOffset = 0;
}

}  // namespace kyt
