// Mutation fuzzing of pasting a gallery item as a whole, run by hand under
// Wine (see run_gallery_paste_fuzz.sh): gallery_paste_fuzz seconds seed.rtf...
// The kit's code runs in this process. Each round puts a damaged item into
// a scratch gallery (its .zep, its .rtf, its preview, and the picture its
// project names with that picture's image map) and pastes it into a
// scratch project whose folder already holds pictures and pages of the
// author's. Besides a crash, it stops at the first round after which
// - a paste that failed changed, added or removed any file;
// - any paste changed a file of the item or one the project held before;
// - a record of the open project names a record that is not the open
//   project's (the item's project is gone after the paste);
// - a paste that succeeded left a project that cannot be saved, read back
//   whole and saved again to the same bytes;
// and saves the item's three texts in the artifacts. "gallery_paste_fuzz
// check item.zep item.rtf item.htm" pastes a saved item again.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "host/tests/host_binding.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_paste.h"
#include "kit/kit_internal.h"
#include "kit/records/field_records.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/one_pixel_gif.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

ZepProjectData* Data(RecordNode* project) { return RecordData<ZepProjectData>(project); }

// The three texts of an item that the rounds damage.
struct ItemTexts {
  std::string zep, rtf, map;
};

// Every file below a folder by its path, with its bytes.
using Files = std::map<std::string, std::string>;

void Snapshot(const std::string& folder, Files* files) {
  for (const std::string& name : tsltest::ListFolder(folder)) {
    const std::string path = folder + "\\" + name;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      Snapshot(path, files);
    else
      (*files)[path] = tsltest::ReadFileBytes(path);
  }
}

// Calls visit with every record of the tree, its properties and theirs;
// false when the tree holds more records than any project could (a loop).
template <typename Visit>
bool WalkRecords(RecordNode* first, Visit&& visit, long* budget) {
  for (RecordNode* record = first; record; record = record->next) {
    if (--*budget < 0) return false;
    visit(record);
    for (RecordNode* property = record->properties; property; property = property->properties) {
      if (--*budget < 0) return false;
      visit(property);
      if (!WalkRecords(property->child, visit, budget)) return false;
    }
    if (!WalkRecords(record->child, visit, budget)) return false;
  }
  return true;
}

// Empty when every reference of the open project names one of its records.
std::string ForeignReference(RecordNode* project) {
  std::set<RecordNode*> own;
  long budget = 1000000;
  if (!WalkRecords(
          project, [&](RecordNode* record) { own.insert(record); }, &budget))
    return "the open project's records run in a loop";
  std::string found;
  budget = 1000000;
  (void)WalkRecords(
      project,
      [&](RecordNode* record) {
        kit::ForEachReferenceField(record, [&](void* slot, const FieldSpec&) {
          RecordNode* referenced = nullptr;
          std::memcpy(&referenced, slot, sizeof(referenced));
          if (referenced && !own.count(referenced) && found.empty())
            found = "a record of type " + std::to_string(record->type) + " names a record not of the open project";
        });
      },
      &budget);
  return found;
}

class Session {
 public:
  explicit Session(const std::string& folder)
      : folder_(folder),
        scratch_(folder + "\\scratch"),
        project_(scratch_ + "\\project"),
        gallery_(scratch_ + "\\gallery"),
        projectPath_(project_ + "\\manual.zep") {}

  // Starts the kit and makes the seeds: the open project's file and an
  // item whose fields name every kind of record.
  bool Start(ItemTexts* seed) {
    if (!kittest::StartKitInProcess(host_, folder_, projectPath_, NoSheet)) return false;
    tsltest::RemoveTree(scratch_);
    for (const std::string& made : {scratch_, project_, gallery_, gallery_ + "\\pictures"})
      if (!CreateDirectoryA(made.c_str(), nullptr)) return false;

    ZepProjectData* open = Data(kit_.project);
    RecordNode* welcome = kit::NewFieldRecord(kit_, REC_ZEP_TOPIC, open->inToc);
    if (!welcome) return false;
    lstrcpynA(RecordData<ZepTopicData>(welcome)->title, "Welcome", 129);
    open->top = 0x10;
    open->lnk = 0x20;
    open->pic = 0x30;
    if (!kit::WriteZepProjectFile(kit_, nullptr, projectPath_.c_str(), kit_.project)) return false;
    projectFile_ = tsltest::ReadFileBytes(projectPath_);

    RecordNode* item = nullptr;
    kit::CreateNewProject(kit_, &item);
    if (!item) return false;
    const bool made = MakeItem(item, seed);
    kit::FreeProject(kit_, &item);
    return made;
  }

  // Empty when the paste kept its promises on the item, else what broke.
  std::string Check(const ItemTexts& texts) {
    if (!Lay(texts)) return "the scratch folders cannot be laid out";
    kit::FreeProject(kit_, &kit_.project);
    if (!kit::ReadZepProjectFile(kit_, nullptr, projectPath_.c_str(), &kit_.project, 0) || !kit_.project)
      return "the open project cannot be read";
    kit::SetCurrentZepPath(kit_, projectPath_.c_str());
    Files before;
    Snapshot(scratch_, &before);

    host_.log.clear();
    kit::GalleryPaste paste;
    std::string failedFile;
    const kit::GalleryMergeTarget target{kit_.project, nullptr, project_ + "\\"};
    const UINT failed = kit::PasteGalleryItem(kit_, gallery_, "item", target, &paste, &failedFile);
    ++(failed ? refused_ : pasted_);

    Files after;
    Snapshot(scratch_, &after);
    if (failed && after != before) return "a paste that failed changed the files";
    for (const auto& [path, bytes] : before) {
      const auto now = after.find(path);
      if (now == after.end()) return "a file was removed: " + path;
      if (now->second != bytes) return "a file was changed: " + path;
    }
    for (const auto& [path, bytes] : after) {
      if (!before.count(path) && path.rfind(project_ + "\\Images\\", 0) != 0)
        return "a file was made outside the project's pictures: " + path;
    }
    std::string why = ForeignReference(kit_.project);
    if (!why.empty() || failed) return why;
    if (paste.result != kit::kGalleryPasted && paste.result != kit::kGalleryPastedTopic) return "an unknown result";
    return SavedWhole();
  }

  const std::string& scratch() const { return scratch_; }
  long pasted() const { return pasted_; }
  long refused() const { return refused_; }

  void Stop() {
    tsltest::RemoveTree(scratch_);
    kittest::StopKitInProcess();
  }

 private:
  bool MakeItem(RecordNode* item, ItemTexts* seed) {
    ZepProjectData* data = Data(item);
    // Topic 2A with a style, an index term and topic 2B below it.
    data->top = 0x29;
    RecordNode* topic = kit::NewFieldRecord(kit_, REC_ZEP_TOPIC, data->inToc);
    if (!topic) return false;
    lstrcpynA(RecordData<ZepTopicData>(topic)->title, "Getting started", 129);
    RecordNode* style = kit::CreateRecord(REC_ZEP_TOPICSTYLE, 0, reinterpret_cast<LPARAM>(data->topicStyles));
    if (!style) return false;
    lstrcpynA(RecordData<ZepTopicStyleData>(style)->title, "Tutorial", 129);
    RecordData<ZepTopicData>(topic)->style = style;
    RecordNode* term = kit::CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(data->assocIndexes));
    if (!term) return false;
    lstrcpynA(RecordData<ZepIndexData>(term)->index, "starting", 256);
    RecordNode* terms = kit::EnsureKitProperty(topic, REC_ZEP_TOPICINDEX, 0);
    RecordNode* entry = terms ? kit::CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(terms)) : nullptr;
    if (!entry) return false;
    RecordData<ZepTopicIndexData>(entry)->index = term;
    topic->flags |= RECORD_CONTAINER;
    RecordNode* below = kit::NewFieldRecord(kit_, REC_ZEP_TOPIC, topic);
    if (!below) return false;
    lstrcpynA(RecordData<ZepTopicData>(below)->title, "Installing", 129);

    RecordNode* target = kit::CreateRecord(REC_ZEP_TARGET, 0, reinterpret_cast<LPARAM>(data->targets));
    if (!target) return false;
    lstrcpynA(RecordData<ZepTargetData>(target)->name, "main", sizeof(ZepTargetData::name));

    // Link 7 to topic 2A with a style and a target, link 9 to an index term.
    data->lnk = 6;
    RecordNode* link = kit::NewFieldRecord(kit_, REC_ZEP_LINK, data->links);
    if (!link) return false;
    ZepLinkData* linkData = RecordData<ZepLinkData>(link);
    linkData->flags = ZEPLINK_TOPIC_TEXT;
    linkData->topic = topic;
    linkData->target = target;
    linkData->style = kit::CreateRecord(REC_ZEP_LINKSTYLE, 0, reinterpret_cast<LPARAM>(data->linkStyles));
    if (!linkData->style) return false;
    lstrcpynA(RecordData<ZepLinkStyleData>(linkData->style)->title, "Margin note", 129);
    data->lnk = 8;
    RecordNode* indexLink = kit::NewFieldRecord(kit_, REC_ZEP_LINK, data->links);
    if (!indexLink) return false;
    RecordData<ZepLinkData>(indexLink)->flags = ZEPLINK_INDEX;
    RecordData<ZepLinkData>(indexLink)->index = term;

    // Picture B with an image map whose area is link 7; button 3 with its
    // three pictures; a tab bar, a column header and an add-on.
    const std::string logo = gallery_ + "\\pictures\\logo.gif";
    const std::string map = gallery_ + "\\pictures\\logo.htm";
    if (!tsltest::WriteFileBytes(logo, kittest::OnePixelGif(0x11))) return false;
    data->pic = 0xA;
    RecordNode* picture = kit::NewFieldRecord(kit_, REC_ZEP_PICTURE, data->pictures);
    if (!picture) return false;
    lstrcpynA(RecordData<ZepPictureData>(picture)->file, logo.c_str(), 261);
    RecordData<ZepPictureData>(picture)->flags = ZEPPICTURE_TOPIC;
    RecordData<ZepPictureData>(picture)->topic = below;
    RecordNode* area = NewHotspot(0);
    if (!area) return false;
    HotspotOf(area)->pointCount = 2;
    HotspotOf(area)->points[1] = {1, 1};
    lstrcpynA(HotspotOf(area)->href, "LNK00000007", sizeof(HotspotData::href));
    const int mapWritten = WriteImageMapFile(map.c_str(), logo.c_str(), area);
    DeleteAllFromLinkedList(&area);
    if (mapWritten != 1) return false;
    data->btn = 2;
    RecordNode* button = kit::NewFieldRecord(kit_, REC_ZEP_BUTTON, data->buttons);
    if (!button) return false;
    lstrcpynA(RecordData<ZepButtonData>(button)->up, logo.c_str(), 261);
    lstrcpynA(RecordData<ZepButtonData>(button)->down, logo.c_str(), 261);
    RecordData<ZepButtonData>(button)->target = target;
    if (!kit::NewFieldRecord(kit_, REC_ZEP_TABBAR, data->tabBars) || !kit::NewFieldRecord(kit_, REC_ZEP_COLUMN, data->columns) ||
        !kit::NewFieldRecord(kit_, REC_ZEP_ADDON, data->addons))
      return false;

    const std::string itemPath = gallery_ + "\\item.zep";
    if (!kit::WriteZepProjectFile(kit_, nullptr, itemPath.c_str(), item)) return false;
    kit::SetCurrentZepPath(kit_, projectPath_.c_str());
    seed->zep = tsltest::ReadFileBytes(itemPath);
    seed->map = tsltest::ReadFileBytes(map);
    seed->rtf =
        "{\\rtf1\\ansi{\\pard {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}{\\fldrslt Getting started}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002B}{\\fldrslt Installing}}\\par}"
        "{\\pard {\\field{\\*\\fldinst MACROBUTTON ZepField LNK00000007}{\\fldrslt notes}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepCollapse LNK00000007}{\\fldrslt More}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField LNK00000009}{\\fldrslt index}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField PIC0000000B}{\\fldrslt picture}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField BTN00000003}{\\fldrslt button}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField TAB00000001}{\\fldrslt tabs}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField COL00000001}{\\fldrslt column}}"
        " {\\field{\\*\\fldinst MACROBUTTON ZepField ADD00000001}{\\fldrslt add-on}}\\par}}";
    return !seed->zep.empty() && !seed->map.empty();
  }

  // The scratch folders as a round starts: the open project's file and the
  // author's pictures and pages beside it, the item in the gallery.
  bool Lay(const ItemTexts& texts) {
    tsltest::RemoveTree(project_);
    tsltest::RemoveTree(gallery_);
    for (const std::string& made : {project_, project_ + "\\Images", gallery_, gallery_ + "\\pictures"})
      if (!CreateDirectoryA(made.c_str(), nullptr)) return false;
    const std::pair<std::string, std::string> files[] = {
        {projectPath_, projectFile_},
        // Another picture of the item's picture's name, and the author's
        // pages named as the copies' maps would be.
        {project_ + "\\Images\\logo.gif", kittest::OnePixelGif(0x22)},
        {project_ + "\\Images\\logo.htm", "<html>the author's map</html>"},
        {project_ + "\\Images\\logo 2.htm", "<html>the author's page</html>"},
        {gallery_ + "\\item.zep", texts.zep},
        {gallery_ + "\\item.rtf", texts.rtf},
        {gallery_ + "\\item.emf", "the preview"},
        {gallery_ + "\\pictures\\logo.gif", kittest::OnePixelGif(0x11)},
        {gallery_ + "\\pictures\\logo.htm", texts.map},
    };
    for (const auto& [path, bytes] : files)
      if (!tsltest::WriteFileBytes(path, bytes)) return false;
    return true;
  }

  // The merged project saved, read back and saved again.
  std::string SavedWhole() {
    const std::string first = folder_ + "\\first.zep";
    const std::string second = folder_ + "\\second.zep";
    if (!kit::WriteZepProjectFile(kit_, nullptr, first.c_str(), kit_.project)) return "the merged project cannot be saved";
    RecordNode* again = nullptr;
    const int read = kit::ReadZepProjectFile(kit_, nullptr, first.c_str(), &again, 0);
    kit::SetCurrentZepPath(kit_, projectPath_.c_str());
    std::string why;
    if (!read || !again) why = "the merged project, saved, cannot be read";
    else if (!kit::WriteZepProjectFile(kit_, nullptr, second.c_str(), again)) why = "the merged project, read back, cannot be saved";
    else if (tsltest::ReadFileBytes(second) != tsltest::ReadFileBytes(first)) {
      why = "the merged project does not read back whole";
      // Both saves, for the difference.
      tsltest::WriteFileBytes(tsltest::ArtifactPath("gallery_paste_fuzz_saved.zep"), tsltest::ReadFileBytes(first));
      tsltest::WriteFileBytes(tsltest::ArtifactPath("gallery_paste_fuzz_read_back.zep"), tsltest::ReadFileBytes(second));
    }
    kit::FreeProject(kit_, &again);
    return why;
  }

  kit::KitContext& kit_ = Kit();
  std::string folder_, scratch_, project_, gallery_, projectPath_;
  std::string projectFile_;
  hosttest::HostBinding host_;
  long pasted_ = 0, refused_ = 0;
};

void SaveFailure(const ItemTexts& texts) {
  tsltest::WriteFileBytes(tsltest::ArtifactPath("gallery_paste_fuzz_failure.zep"), texts.zep);
  tsltest::WriteFileBytes(tsltest::ArtifactPath("gallery_paste_fuzz_failure.rtf"), texts.rtf);
  tsltest::WriteFileBytes(tsltest::ArtifactPath("gallery_paste_fuzz_failure.htm"), texts.map);
}

int Usage() {
  std::fputs(
      "usage: gallery_paste_fuzz seconds seed.rtf...\n"
      "       gallery_paste_fuzz check item.zep item.rtf item.htm\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "check") == 0;
  if (argc < (check ? 5 : 3)) return Usage();
  tsltest::TempDir folder;
  Session session(folder.path());
  ItemTexts made;
  if (!session.Start(&made)) {
    std::fprintf(stderr, "the kit or the seed item cannot be made\n");
    return 3;
  }
  int status = 0;
  if (check) {
    const std::string rtf = tsltest::ReadFileBytes(argv[3]), map = tsltest::ReadFileBytes(argv[4]);
    status = tsltest::CheckSavedInput(argv[2], [&](const std::string& zep) { return session.Check({zep, rtf, map}); });
  } else {
    std::vector<ItemTexts> seeds{made};
    for (int i = 2; i < argc; ++i) {
      const std::string rtf = tsltest::ReadFileBytes(argv[i]);
      if (rtf.empty()) {
        std::fprintf(stderr, "seed %s is missing or empty\n", argv[i]);
        session.Stop();
        return 2;
      }
      seeds.push_back({made.zep, rtf, made.map});
    }
    tsltest::TextMutator zepMutator({"<zepproject>", "</zepproject>", "<zeptopics>", "</zeptopics>", "<properties>",
                                     "</properties>", "<zepintoc>", "</zepintoc>", " id=\"42\"", " id=\"7\"",
                                     " id=\"11\"", " topic=\"42\"", " topic=\"43\"", " style=\"1\"", " style=\"2\"",
                                     " index=\"1\"", " target=\"1\"", " flags=\"#00000004\"", "%base%\\",
                                     "..\\project\\Images\\", "pictures\\logo.gif", "logo.htm", "&#", "\"", "<", ">",
                                     "/>", "=", " ", "\r\n", std::string_view("\0", 1)});
    tsltest::TextMutator rtfMutator({"MACROBUTTON ZepField ", "MACROBUTTON ZepCollapse ", "TOP0000002A",
                                     "TOP0000002B", "LNK00000007", "LNK00000009", "PIC0000000B", "BTN00000003",
                                     "TAB00000001", "COL00000001", "ADD00000001", "FFFFFFFF", "\\par ", "{", "}",
                                     "\\v ", " "});
    tsltest::TextMutator mapMutator({"LNK00000007", "LNK00000009", "LNK", "href=\"", "<area ", "\"", "<", ">",
                                     "coords=\"", ",", "0"});
    zepMutator.Seed(GetTickCount());
    if (const char* seed = getenv("TSL_FUZZ_SEED")) zepMutator.Seed(static_cast<uint32_t>(strtoul(seed, nullptr, 10)));
    std::printf("seed %lu\n", static_cast<unsigned long>(zepMutator.seed()));
    // After a crash the round's item is still there.
    std::printf("scratch %s\n", session.scratch().c_str());
    std::fflush(stdout);
    const DWORD limit = static_cast<DWORD>(atoi(argv[1])) * 1000;
    const DWORD start = GetTickCount();
    long rounds = 0;
    while (GetTickCount() - start < limit) {
      // Each part is damaged in some rounds; the other generators are
      // seeded from the first, so a printed seed repeats the run.
      ItemTexts texts = seeds[zepMutator.Next() % seeds.size()];
      rtfMutator.Seed(zepMutator.Next());
      mapMutator.Seed(zepMutator.Next());
      const uint32_t parts = 1 + zepMutator.Next() % 7;
      if (parts & 1) texts.zep = zepMutator.Mutated(texts.zep, 4, 48);
      if (parts & 2) texts.rtf = rtfMutator.Mutated(texts.rtf, 4, 48);
      if (parts & 4) texts.map = mapMutator.Mutated(texts.map, 4, 48);
      ++rounds;
      const std::string why = session.Check(texts);
      if (!why.empty()) {
        SaveFailure(texts);
        std::printf("after %ld rounds: %s: %s\n", rounds, why.c_str(),
                    tsltest::ArtifactPath("gallery_paste_fuzz_failure.*").c_str());
        status = 1;
        break;
      }
    }
    std::printf("%ld rounds: %ld pasted, %ld refused\n", rounds, session.pasted(), session.refused());
  }
  session.Stop();
  return status;
}
