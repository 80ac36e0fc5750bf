// Other projects of a master/slave system in the topic chooser. Each is a
// node of its own (a slave file record that is not part of any project)
// holding the topic folders read from the project's file; the file is read
// aside, its folders are moved under the node and the rest is freed, so
// the node owns what it shows and goes with the chooser.
#include <cstring>

#include "common/text/text_compare.h"
#include "winlib/check_visitors.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/records/slave_topics.h"

namespace kit {

namespace {

// A project node: picture 53, fixed and a container even before it is read.
constexpr int32_t kProjectNodeImage = 53;
constexpr uint32_t kProjectNodeFlags = RECORD_FIXED | RECORD_CONTAINER;

RecordNode*& TopicOf(RecordNode* record) { return RecordData<ZepLinkData>(record)->topic; }

bool SamePath(const char* a, const char* b) { return a && b && a[0] && EqualNoCase(a, b); }

const char* NodePath(RecordNode* node) { return RecordData<ZepSlaveFileData>(node)->href; }

bool IsProjectNode(const RecordNode* record) {
  return record->type == REC_ZEP_SLAVEFILE && record->image == kProjectNodeImage;
}

// The project an external topic stands in: its head is a property of the
// master/slave record (the master) or of a slave file (that slave).
const char* OwnerPathOf(RecordNode* external) {
  RecordNode* head = external->parent;
  RecordNode* owner = head ? head->parent : nullptr;
  if (!owner) return nullptr;
  if (owner->type == REC_ZEP_MASTERSLAVE) return RecordData<ZepMasterSlaveData>(owner)->href;
  if (owner->type == REC_ZEP_SLAVEFILE) return RecordData<ZepSlaveFileData>(owner)->href;
  return nullptr;
}

RecordNode* ExternalTopicOf(RecordNode* record) {
  RecordNode* topic = TopicOf(record);
  return topic && topic->type == REC_ZEP_EXTERNAL ? topic : nullptr;
}

bool OwnsExternalOf(RecordNode* node, RecordNode* record) {
  RecordNode* external = ExternalTopicOf(record);
  return external && SamePath(OwnerPathOf(external), NodePath(node));
}

bool HasNode(RecordNode* nodes, const char* path) {
  for (RecordNode* node = nodes; node; node = node->next) {
    if (IsProjectNode(node) && SamePath(NodePath(node), path)) return true;
  }
  return false;
}

RecordNode* AppendProjectNode(KitContext& kit, RecordNode** nodes, const char* path) {
  RecordNode* node = NewKitRecord(kit, REC_ZEP_SLAVEFILE);
  if (!node) return nullptr;
  node->image = kProjectNodeImage;
  node->flags = kProjectNodeFlags;
  SetField(RecordData<ZepSlaveFileData>(node)->href, sizeof(ZepSlaveFileData::href), path);
  g_table.AppendToLinkedList(nodes, nullptr, node, nullptr);
  return node;
}

// The folder's list goes under a new folder node below the project node.
void MoveFolder(KitContext& kit, RecordNode* node, int type, RecordNode* folder) {
  if (!folder) return;
  RecordNode* moved = NewKitRecord(kit, type);
  if (!moved) return;
  moved->flags |= RECORD_CONTAINER;
  moved->child = folder->child;
  folder->child = nullptr;
  for (RecordNode* record = moved->child; record; record = record->next) record->parent = moved;
  AppendChild(node, moved);
}

bool TopicIdAndTitle(RecordNode* topic, int32_t* id, const char** title) {
  if (topic->type == REC_ZEP_TOPIC) {
    *id = RecordData<ZepTopicData>(topic)->id;
    *title = RecordData<ZepTopicData>(topic)->title;
    return true;
  }
  if (topic->type == REC_ZEP_TOPICTAB) {
    *id = RecordData<ZepTopicTabData>(topic)->id;
    *title = RecordData<ZepTopicTabData>(topic)->title;
    return true;
  }
  return false;
}

RecordNode* FindTopicById(RecordNode* first, int32_t id) {
  for (RecordNode* record = first; record; record = record->next) {
    int32_t own = 0;
    const char* title = nullptr;
    if (TopicIdAndTitle(record, &own, &title) && own == id) return record;
    if (RecordNode* found = FindTopicById(record->child, id)) return found;
  }
  return nullptr;
}

RecordNode* SlaveFileWithPath(RecordNode* masterSlave, const char* path) {
  for (RecordNode* slave = masterSlave->child; slave; slave = slave->next) {
    if (slave->type == REC_ZEP_SLAVEFILE && SamePath(RecordData<ZepSlaveFileData>(slave)->href, path)) return slave;
  }
  return nullptr;
}

}  // namespace

bool OffersOtherProjects(const RecordNode* record) {
  if (!record) return false;
  if (record->type != REC_ZEP_LINK) return true;
  const uint32_t kind = RecordData<ZepLinkData>(record)->flags & ZEPLINK_KIND_MASK;
  return kind == ZEPLINK_TOPIC_TEXT || kind == ZEPLINK_TOPIC_TITLE;
}

void AddOtherProjectNodes(KitContext& kit, RecordNode* record, RecordNode** nodes) {
  ZepProjectData* project = OpenProjectData(kit);
  if (!OffersOtherProjects(record) || !project || !project->masterSlave) return;
  const char* master = RecordData<ZepMasterSlaveData>(project->masterSlave)->href;
  if (master[0] && !SamePath(master, kit.projectPath)) {
    // A master that cannot be read stays an empty node: opening it in the
    // chooser tries again and then takes its button away.
    if (RecordNode* node = AppendProjectNode(kit, nodes, master)) (void)LoadSlaveProjectTopics(kit, node, record, nodes);
  } else {
    AddSlaveProjectNodes(kit, kit.project, record, nodes);
  }
}

void AddSlaveProjectNodes(KitContext& kit, RecordNode* project, RecordNode* record, RecordNode** nodes) {
  RecordNode* masterSlave = project ? RecordData<ZepProjectData>(project)->masterSlave : nullptr;
  if (!masterSlave) return;
  for (RecordNode* slave = masterSlave->child; slave; slave = slave->next) {
    if (slave->type != REC_ZEP_SLAVEFILE) continue;
    const char* path = RecordData<ZepSlaveFileData>(slave)->href;
    if (!path[0] || SamePath(path, kit.projectPath) || HasNode(*nodes, path)) continue;
    RecordNode* node = AppendProjectNode(kit, nodes, path);
    // As the master above: an unreadable slave stays an empty node.
    if (node && OwnsExternalOf(node, record)) (void)LoadSlaveProjectTopics(kit, node, record, nullptr);
  }
}

bool LoadSlaveProjectTopics(KitContext& kit, RecordNode* node, RecordNode* record, RecordNode** nodes) {
  if (!node || node->child) return node != nullptr;
  // The reader takes the file's paths against the file it reads and leaves
  // the open project's file the current one.
  RecordNode* project = nullptr;
  const int read = ReadZepProjectFile(kit, nullptr, NodePath(node), &project, 0);
  if (!read || !project) {
    FreeProject(kit, &project);
    return false;
  }
  auto* data = RecordData<ZepProjectData>(project);
  MoveFolder(kit, node, REC_ZEP_INCONTENTS, data->inToc);
  MoveFolder(kit, node, REC_ZEP_NOTINCONTENTS, data->notInToc);
  if (!IsLinkOfSetting(record)) {
    MoveFolder(kit, node, REC_ZEP_AUTOLINK, data->autoLink);
    MoveFolder(kit, node, REC_ZEP_RICHTEXT, data->richText);
  }
  if (nodes) AddSlaveProjectNodes(kit, project, record, nodes);
  // The loaded topic stands in for the external one while the chooser is
  // up, so that it is the one checked.
  if (OwnsExternalOf(node, record)) {
    TopicOf(record) = FindTopicById(node->child, RecordData<ZepExternalData>(TopicOf(record))->external);
  }
  g_table.EnumLinkedList(node->child, CheckLinkTopicProc, reinterpret_cast<LPARAM>(record), 0);
  FreeProject(kit, &project);
  return true;
}

RecordNode* OtherProjectOf(RecordNode* topic) {
  for (RecordNode* above = topic ? topic->parent : nullptr; above; above = above->parent) {
    if (IsProjectNode(above)) return above;
  }
  return nullptr;
}

RecordNode* ExternalTopicFor(KitContext& kit, RecordNode* node, RecordNode* topic) {
  ZepProjectData* project = OpenProjectData(kit);
  int32_t id = 0;
  const char* title = nullptr;
  if (!project || !project->masterSlave || !node || !topic || !TopicIdAndTitle(topic, &id, &title)) return nullptr;
  RecordNode* masterSlave = project->masterSlave;
  const char* path = NodePath(node);
  RecordNode* owner = SamePath(RecordData<ZepMasterSlaveData>(masterSlave)->href, path)
                          ? masterSlave
                          : SlaveFileWithPath(masterSlave, path);
  if (!owner) owner = CreateRecord(REC_ZEP_SLAVEFILE, reinterpret_cast<WPARAM>(path), reinterpret_cast<LPARAM>(masterSlave));
  RecordNode* head = EnsureKitProperty(owner, REC_ZEP_EXTERNAL, 0);
  if (!head) return nullptr;
  for (RecordNode* external = head->child; external; external = external->next) {
    const auto* data = RecordData<ZepExternalData>(external);
    if (data->external == id && EqualNoCase(data->title, title)) return external;
  }
  RecordNode* external = CreateRecord(REC_ZEP_EXTERNAL, 0, reinterpret_cast<LPARAM>(head));
  if (!external) return nullptr;
  auto* data = RecordData<ZepExternalData>(external);
  data->external = id;
  SetField(data->title, sizeof(data->title), title);
  return external;
}

}  // namespace kit
