// The conversion's owner, and the one way from a context to the conversion
// its owner registered, which only the entry points take.
#include "convert/shared/conversion.h"

#include <map>
#include <mutex>

namespace {

// The conversions of the contexts being built, as their owners registered
// them; a conversion itself is used by its build's thread alone.
struct Registered {
  std::mutex mutex;
  std::map<const BuildContext*, Conversion*> byContext;
};

Registered& RegisteredConversions() {
  static Registered registered;
  return registered;
}

Conversion* FindRegistered(const BuildContext* context) {
  Registered& registered = RegisteredConversions();
  std::lock_guard<std::mutex> lock(registered.mutex);
  const auto found = registered.byContext.find(context);
  return found == registered.byContext.end() ? nullptr : found->second;
}

}  // namespace

Conversion::~Conversion() { FreeSpanFlags(&walk.spans); }

void Conversion::ResetWalk() {
  FreeSpanFlags(&walk.spans);
  walk = WalkState{};
}

void Conversion::ForgetListTables() {
  takenNames = FoldedPathList{};
  outputFiles = FoldedPathList{};
  copiedFiles = CopiedFileTable{};
  indexEntries = SortedEntryTable{};
  bookmarks = BookmarkTable{};
  pendingBookmarks = ListEnd{};
  pendingIndexEntries = ListEnd{};
  words.Clear();
  stopWords.Clear();
  cssRules = CssRuleTable{};
  pageScript = {};
}

ConversionOwner::ConversionOwner(const BuildContext* context) : context_(context) {
  Registered& registered = RegisteredConversions();
  std::lock_guard<std::mutex> lock(registered.mutex);
  registered.byContext[context_] = &conversion_;
}

ConversionOwner::~ConversionOwner() {
  Registered& registered = RegisteredConversions();
  std::lock_guard<std::mutex> lock(registered.mutex);
  const auto found = registered.byContext.find(context_);
  if (found != registered.byContext.end() && found->second == &conversion_)
    registered.byContext.erase(found);
}

EntryConversion::EntryConversion(const BuildContext* context) : conversion_(FindRegistered(context)) {
  if (conversion_) return;
  own_ = std::make_unique<ConversionOwner>(context);
  conversion_ = &own_->get();
}
