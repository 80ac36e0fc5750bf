// The one owner of each build context's conversion.
#include "convert/shared/conversion.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// The conversions of the contexts being built. Only finding and forgetting
// one takes the lock; a conversion is used by its build's thread alone.
struct Conversions {
  std::mutex mutex;
  std::map<const BuildContext*, std::unique_ptr<Conversion>> byContext;
};

Conversions& AllConversions() {
  static Conversions conversions;
  return conversions;
}

}  // namespace

Conversion::~Conversion() { FreeSpanFlags(&walk.spans); }

void Conversion::ResetWalk() {
  FreeSpanFlags(&walk.spans);
  walk = WalkState{};
}

Conversion& ConversionOf(const BuildContext* context) {
  Conversions& conversions = AllConversions();
  std::lock_guard<std::mutex> lock(conversions.mutex);
  std::unique_ptr<Conversion>& conversion = conversions.byContext[context];
  if (!conversion) conversion = std::make_unique<Conversion>();
  return *conversion;
}

void ForgetConversion(const BuildContext* context) {
  Conversions& conversions = AllConversions();
  std::unique_ptr<Conversion> forgotten;
  std::lock_guard<std::mutex> lock(conversions.mutex);
  auto found = conversions.byContext.find(context);
  if (found == conversions.byContext.end()) return;
  forgotten = std::move(found->second);
  conversions.byContext.erase(found);
}
