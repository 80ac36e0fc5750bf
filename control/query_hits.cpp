#include <set>
#include <string_view>
#include <utility>

#include "control/query.h"

namespace tsl {

size_t Query::ListHits(const SearchModel& model, ResultList& list) const {
  list.Clear();
  // One topic listed twice in the contents under the same title is one
  // result; the list sorts by title, so the first entry of such a pair is
  // the one that stays.
  std::set<std::pair<std::string_view, std::string_view>> listed;
  for (size_t entry = 0; entry < model.EntryCount(); ++entry) {
    if (!IsHit(entry)) continue;
    if (!listed.emplace(model.EntryFile(entry), model.EntryTitle(entry)).second) continue;
    list.Add(model.EntryTitle(entry), entry);
  }
  return list.Count();
}

}  // namespace tsl
