// After a full kit build the project is tidied (the kit saves it later):
// topics no document holds are reported and lose their document, and
// links, pictures, buttons, columns, tab bars, add-ons and external-topic
// references that no page used are deleted, their counters lowered to the
// highest id kept.
#include <string>

#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"
#include "host/build_driver/build_driver.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "common/helpdata/image_map_page.h"
#include "common/text/system_error_text.h"

using namespace modbase;

namespace {

int32_t IdOf(const RecordNode* record) {
  int32_t id = 0;
  return RecordOwnId(record, &id) ? id : 0;
}

void TidyTopics(RecordNode* first, int32_t* top) {
  for (RecordNode* record = first; record; record = record->next) {
    const int16_t type = record->type;
    if (type == REC_ZEP_TOPIC || type == REC_ZEP_TOPICTAB || type == REC_ZEP_TOPICTEXT) {
      const int32_t id = IdOf(record);
      if (id > *top) *top = id;
    }
    if ((type == REC_ZEP_TOPIC || type == REC_ZEP_TOPICTAB) && !(record->flags & RECORD_USED)) {
      const char* title = type == REC_ZEP_TOPIC ? RecordData<ZepTopicData>(record)->title
                                                : RecordData<ZepTopicTabData>(record)->title;
      if (type == REC_ZEP_TOPIC) RecordData<ZepTopicData>(record)->document = nullptr;
      ReportKitElementWarning(REC_ZEP_TOPIC, static_cast<uint32_t>(IdOf(record)),
                              IDS_KIT_TOPIC_IN_NO_DOCUMENT, title, 0);
    }
    TidyTopics(record->child, top);
  }
}

// Whether the page is the hotspot editor's map page for the image: it
// reads as one, shows that image and names the editor's map. Any other
// page of that name is the author's.
bool IsOwnMapPage(const std::string& page, const std::string& image) {
  RecordNode* hotspots = nullptr;
  char picture[MAX_PATH] = "";
  const bool read = ReadImageMapPage(page.c_str(), &hotspots, picture) != 0;
  if (hotspots) g_table->DeleteAllFromLinkedList(&hotspots);
  if (!read || !EqualNoCase(FullPathOf(picture).c_str(), image.c_str())) return false;
  char head[4096];
  DWORD got = 0;
  const tsl::FileHandle file(tsl::OpenFileHandle(page.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const bool ok = ReadFile(file.get(), head, sizeof head, &got, nullptr) != 0;
  return ok && std::string(head, got).find(std::string("usemap=\"") + kImageMapName + "\"") != std::string::npos;
}

// The map page beside a picture's image goes with the picture, when it lies
// in the project's own folders (pages elsewhere are the author's) and is
// the editor's page for that image. A relative image path is the
// project's, never the process's current folder's: that folder may hold
// any file of the same name.
void DeleteMapPage(const BuildContext* context, const RecordNode* picture, const std::string& projectFolder) {
  std::string page = RecordData<ZepPictureData>(picture)->file;
  const size_t dot = page.rfind('.');
  if (dot == std::string::npos || page.find_first_of("\\/", dot) != std::string::npos) return;
  page.resize(dot);
  page += ".htm";
  const std::string full = FullPathOf(KitProjectFile(context, page.c_str()).c_str());
  if (projectFolder.empty() || full.size() <= projectFolder.size() + 1 ||
      !StartsWithNoCase(full, projectFolder + "\\"))
    return;
  const std::string image = FullPathOf(KitProjectFile(context, RecordData<ZepPictureData>(picture)->file).c_str());
  if (!tsl::PathExists(full) || !IsOwnMapPage(full, image)) return;
  if (!tsl::DeleteFileAt(full.c_str())) {
    const std::string why = full + ": " + tsl::SystemErrorText(GetLastError());
    ReportKitElementWarning(REC_ZEP_PICTURE, static_cast<uint32_t>(IdOf(picture)), IDS_KIT_MAP_PAGE_NOT_DELETED,
                            why.c_str(), 0);
  }
}

void PruneUnused(const BuildContext* context, RecordNode* folder, int32_t* counter,
                 const std::string& projectFolder) {
  *counter = 0;
  if (!folder) return;
  RecordNode* record = folder->child;
  while (record) {
    RecordNode* next = record->next;
    if (!(record->flags & RECORD_USED)) {
      if (record->type == REC_ZEP_PICTURE) DeleteMapPage(context, record, projectFolder);
      DeleteFromLinkedList(&folder->child, record, record, 0);
    } else if (const int32_t id = IdOf(record); id > *counter) {
      *counter = id;
    }
    record = next;
  }
}

void PruneExternals(RecordNode* owner, int32_t* top) {
  RecordNode* head = owner ? FindProperty(owner, REC_ZEP_EXTERNAL) : nullptr;
  if (!head) return;
  RecordNode* ref = head->child;
  while (ref) {
    RecordNode* next = ref->next;
    if (!(ref->flags & RECORD_USED))
      DeleteFromLinkedList(&head->child, ref, ref, 0);
    else if (RecordData<ZepExternalData>(ref)->id > *top)
      *top = RecordData<ZepExternalData>(ref)->id;
    ref = next;
  }
}

}  // namespace

namespace modbase {

void TidyKitProject(BuildContext* context, RecordNode* project) {
  auto* kit = RecordData<ZepProjectData>(project);
  int32_t top = 0;
  if (kit->topics) TidyTopics(kit->topics->child, &top);
  if (RecordNode* masterSlave = kit->masterSlave) {
    PruneExternals(masterSlave, &top);
    for (RecordNode* s = masterSlave->child; s; s = s->next) PruneExternals(s, &top);
  }
  kit->top = top;
  const std::string projectFolder = FullPathOf(tsl::DocumentFolder(context->projectPath).c_str());
  PruneUnused(context, kit->links, &kit->lnk, projectFolder);
  PruneUnused(context, kit->pictures, &kit->pic, projectFolder);
  PruneUnused(context, kit->buttons, &kit->btn, projectFolder);
  PruneUnused(context, kit->columns, &kit->col, projectFolder);
  PruneUnused(context, kit->tabBars, &kit->tab, projectFolder);
  PruneUnused(context, kit->addons, &kit->add, projectFolder);
}

}  // namespace modbase
