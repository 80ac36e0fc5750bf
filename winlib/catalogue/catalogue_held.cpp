// What this module knows of its catalogue trees, by the tree's address.
// A tree made anew at the address of one freed without FreeCatalogueTree
// (a catalogue entry's tree goes with its entry) starts over in
// CreateCatalogueTree, so nothing known of the old one passes to it.
#include "winlib/catalogue/catalogue_held.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/utf8_files.h"
#include "common/text/fnv_digest.h"

namespace {

// Saves add a text each; the newest few are enough, since a file there
// holds the last text written, or the one read before a rename.
constexpr size_t kTextsKept = 8;

struct Held {
  std::vector<CatalogueTextIdentity> texts;
  std::map<int, CatalogueAttributes> attributes;
};

std::mutex g_mutex;
std::map<const CatalogueTree*, Held>& Trees() {
  static std::map<const CatalogueTree*, Held> trees;
  return trees;
}

}  // namespace

CatalogueTextIdentity IdentifyCatalogueText(const char* text, size_t length) {
  return CatalogueTextIdentity{tsl::FnvDigest(text, length), length};
}

CatalogueFileText IdentifyCatalogueFile(const char* path, CatalogueTextIdentity* identity) {
  if (!tsl::PathExists(path)) return CatalogueFileText::kAbsent;
  auto file = std::make_unique<BufferedFile>();
  if (!OpenDecodedProjectFile(file.get(), path)) {
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_READ_FAULT);
    return CatalogueFileText::kUnreadable;
  }
  *identity = IdentifyCatalogueText(file->memoryPointer, static_cast<size_t>(file->memoryCapacity - 1));
  CloseDecodedPage(file.get());
  return CatalogueFileText::kRead;
}

void ForgetHeldCatalogue(const CatalogueTree* tree) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Trees().erase(tree);
}

void NoteHeldText(const CatalogueTree* tree, const CatalogueTextIdentity& identity) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<CatalogueTextIdentity>& texts = Trees()[tree].texts;
  std::erase(texts, identity);
  if (texts.size() == kTextsKept) texts.erase(texts.begin());
  texts.push_back(identity);
}

bool HoldsText(const CatalogueTree* tree, const CatalogueTextIdentity& identity) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto held = Trees().find(tree);
  if (held == Trees().end()) return false;
  for (const CatalogueTextIdentity& text : held->second.texts) {
    if (text == identity) return true;
  }
  return false;
}

bool KeepElementAttributes(const CatalogueTree* tree, CatalogueElement element, const CatalogueAttributes& attributes) {
  if (attributes.empty()) return true;
  std::lock_guard<std::mutex> lock(g_mutex);
  CatalogueAttributes merged = Trees()[tree].attributes[element];
  MergeAttributes(&merged, attributes);
  if (AttributesText(merged).size() > kKeptAttributeBytes) return false;
  Trees()[tree].attributes[element] = std::move(merged);
  return true;
}

std::string KeptElementAttributes(const CatalogueTree* tree, CatalogueElement element) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto held = Trees().find(tree);
  if (held == Trees().end()) return std::string();
  const auto kept = held->second.attributes.find(element);
  return kept == held->second.attributes.end() ? std::string() : AttributesText(kept->second);
}
