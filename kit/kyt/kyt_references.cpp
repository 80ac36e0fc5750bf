// The reference pass of the .kyt reader: every offset field and value list
// becomes a pointer to the record of its chain at that offset (or none),
// aliases take the body of the topic they stand for, and groups without a
// link style take the first one. Also the searches the import uses.
#include <unordered_map>

#include "kit/kyt/kyt_internal.h"

namespace kyt {

// Offset 0 means no reference and gives null. An offset that holds a record of a different chain
// also gives null, so a caller can rely on the record being of the kind it asked for. The mark has
// an effect on chain 10 alone.
KytRecord* Reader::Resolve(int chain, uint32_t offset, bool mark) {
  if (offset == 0) return nullptr;
  auto found = byOffset_.find(offset);
  if (found == byOffset_.end() || found->second->chain != chain) return nullptr;
  KytRecord* record = found->second;
  if (mark && chain == 10) record->flags |= kReferencedFlag;
  return record;
}

void Reader::ResolveValues(KytObjectBlock* block) {
  if (!block) return;
  for (KytValue& value : block->values) {
    // No value type points into the two unnumbered chains; type 6 never
    // points anywhere.
    const bool known = value.type != 6 && value.type < kChainU1;
    // A value's type doubles as the number of the chain its offset points into. Values of type 10
    // also mark their target with kReferencedFlag.
    value.to = known ? Resolve(value.type, value.offset, value.type == 10) : nullptr;
  }
}

bool Reader::ResolveReferences() {
  for (const Tracked& tracked : refs_) tracked.ref->to = Resolve(tracked.ref->chain, tracked.ref->offset, tracked.mark);
  for (const auto& owned : project_->records) {
    KytRecord* record = owned.get();
    for (KytRef& ref : record->refs) ref.to = Resolve(ref.chain, ref.offset, false);
    switch (record->chain) {
      case 13:
      case 2:
      case 6:
        ResolveValues(record->blocks[0].get());
        ResolveValues(record->blocks[1].get());
        break;
      case 17:
        if (record->styleBody) ResolveValues(record->styleBody->block.get());
        break;
      case 19:
        // Alias topics are passed over here because CopyAliases gives them the body of their final
        // topic, whose blocks this same loop resolves.
        if (record->topicBody && !record->IsAlias()) {
          ResolveValues(record->topicBody->body.blocks[0].get());
          ResolveValues(record->topicBody->body.blocks[1].get());
        }
        break;
      default:
        break;
    }
  }
  for (KytBlockPtr& block : project_->header.blocks) ResolveValues(block.get());
  // This has to follow the loops above: it walks the alias.to pointers, and the bodies it copies
  // must already carry their resolved values.
  if (!CopyAliases()) return false;
  DefaultGroupStyles();
  return true;
}

bool Reader::CopyAliases() {
  // The topic each alias finally stands for, found once per record.
  std::unordered_map<KytRecord*, KytRecord*> finalTopic;
  for (const auto& owned : project_->records) {
    KytRecord* alias = owned.get();
    if (!alias->topicBody || !alias->IsAlias() || !alias->topicBody->alias.to) continue;
    std::vector<KytRecord*> path;
    std::unordered_map<KytRecord*, bool> onPath;
    KytRecord* at = alias;
    KytRecord* last = nullptr;
    // Follows the aliases until a record that leads no further or one whose final topic is known.
    // With A standing for B and B for C, the path is A, B, C and all three map to C; a later start
    // at B finds C at once and adds nothing.
    while (true) {
      auto known = finalTopic.find(at);
      if (known != finalTopic.end()) {
        last = known->second;
        break;
      }
      // Coming back to a record of the same walk, as in A to B to A, would never end, so the whole
      // pass fails with the offset of the record met twice.
      if (onPath.count(at)) return Fail(KytError::kAliasLoop, at->offset);
      onPath[at] = true;
      path.push_back(at);
      KytRecord* next = at->topicBody && at->IsAlias() ? at->topicBody->alias.to : nullptr;
      if (!next) {
        last = at;
        break;
      }
      at = next;
    }
    for (KytRecord* step : path) finalTopic[step] = last;
  }
  for (auto& [alias, topic] : finalTopic) {
    // A final topic maps to itself and is skipped, so no body that others copy from is overwritten
    // in this loop. That is why the map's unspecified order does no harm.
    if (alias == topic || !alias->IsAlias()) continue;
    // The body up to the type-33 reference, object blocks shared with it.
    alias->topicBody->body = topic->topicBody->body;
    // The record's own name and id are refreshed too, since the name search compares the record's
    // name and not the title in its body.
    alias->name = alias->topicBody->body.title;
    alias->id = alias->topicBody->body.id;
  }
  return true;
}

void Reader::DefaultGroupStyles() {
  KytRecord* linkStyle = nullptr;
  // Only the first group of the link style kind counts. If it has no children, linkStyle stays
  // null and the groups below keep an empty style.
  for (KytRecord* group : project_->Chain(17)) {
    if (group->styleBody && group->styleBody->kind == kLinkStyleGroup) {
      if (!group->firstChildren.empty()) linkStyle = group->firstChildren.front();
      break;
    }
  }
  for (const auto& owned : project_->records) {
    KytRecord* record = owned.get();
    // The test is on the resolved pointer, not the offset, so a group whose style offset led to no
    // record gets the default as well.
    if (record->group && !record->group->style.to) record->group->style.to = linkStyle;
  }
}

// --- Searches -----------------------------------------------------------------

namespace {

template <typename Match>
KytRecord* Search(const std::vector<KytRecord*>& chain, const Match& match) {
  // Depth first: a record is tried before its descendants, and its second children before its
  // first ones, all ahead of its next sibling. With duplicates the first match in that order wins.
  for (KytRecord* record : chain) {
    if (match(record)) return record;
    if (KytRecord* found = Search(record->secondChildren, match)) return found;
    if (KytRecord* found = Search(record->firstChildren, match)) return found;
  }
  return nullptr;
}

// Records without a topic body can be found by id only when their chain is listed here.
bool HasIdField(const KytRecord* record) {
  switch (record->chain) {
    case 13:
    case 2:
    case 11:
    case 20:
    case 1:
    case 4:
    case 5:
    case 12:
    case 15:
    case 18:
      return true;
    default:
      return false;
  }
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

KytRecord* FindKytRecordById(const std::vector<KytRecord*>& chain, uint32_t id) {
  return Search(chain, [id](const KytRecord* record) {
    // An alias carries its topic's id after CopyAliases, so it is excluded to make the search land
    // on the topic itself.
    if (record->topicBody) return !record->IsAlias() && record->topicBody->body.id == id;
    return HasIdField(record) && record->id == id;
  });
}

KytRecord* FindKytRecordByName(const std::vector<KytRecord*>& chain, const std::string& name) {
  return Search(chain, [&name](const KytRecord* record) {
    // Records of chain 26 are matched by the name of the record they point to; one without a
    // target never matches.
    if (record->chain == 26) return record->target.to && SameText(record->target.to->name, name);
    return SameText(record->name, name);
  });
}

KytRecord* FindKytRecordByOffset(const std::vector<KytRecord*>& chain, uint32_t offset) {
  return Search(chain, [offset](const KytRecord* record) { return record->offset == offset; });
}

}  // namespace kyt
