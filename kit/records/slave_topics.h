// The other projects of a master/slave system as the topic chooser shows
// them: one node per project (a slave file record standing for it) under
// which the project's topic folders are loaded from its file, and the
// external topics through which this project points into them.
#pragma once

#include "interfaces/modbase.h"
#include "kit/kit_internal.h"

namespace kit {

// Whether the chooser offers other projects for the record: anything but a
// link, or a link that jumps to one topic (kinds 1 and 2).
bool OffersOtherProjects(const RecordNode* record);

// Appends to *nodes the projects the record may link to: this project's
// master (loaded at once, with the master's other slaves as nodes), or,
// when this project is the master, each of its slaves. A slave that owns
// the record's external topic is loaded at once.
void AddOtherProjectNodes(KitContext& kit, RecordNode* record, RecordNode** nodes);

// For each slave file of the project's master/slave record that is not the
// open project, a node is appended to *nodes; the one owning the record's
// external topic is loaded at once.
void AddSlaveProjectNodes(KitContext& kit, RecordNode* project, RecordNode* record, RecordNode** nodes);

// Reads the node's project file and moves its topic folders under the
// node (the definition and rich-text folders only when the record may link
// to them). With `nodes`, the loaded project's own slaves are appended
// there too. When the record's topic is an external topic of this project,
// the record points at the loaded topic for as long as the chooser is up.
// False when the file could not be read (the node stays empty).
[[nodiscard]] bool LoadSlaveProjectTopics(KitContext& kit, RecordNode* node, RecordNode* record, RecordNode** nodes);

// The project node a chosen topic was loaded under, or null for a topic of
// this project.
RecordNode* OtherProjectOf(RecordNode* topic);

// The external topic of this project that stands for `topic` of the
// node's project: found by the topic's id and title among the externals of
// the project's owner record, else made (with the owner when missing).
RecordNode* ExternalTopicFor(KitContext& kit, RecordNode* node, RecordNode* topic);

}  // namespace kit
