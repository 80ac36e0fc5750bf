// The standard browser engine's steps of a build (the proc's messages).
#pragma once

#include "interfaces/modbase.h"

namespace modbase {

// EXTM_WRITETOPICS: the name of the "<<content>>" frame (the first in the
// layout), "_top" without one, goes into the context for link writers.
void SetTargetFrameName(BuildContext* context);
// Reads the context's current document through the topic writer; 1 when
// no error has been reported.
int ProcessInputDocument(BuildContext* context);

// EXTM_WRITETABBEDTOPIC: the page of a kit project's tabbed topic (a
// zeptopictab record): its bar of tabs over a frame that shows the chosen
// tab's topic, file or web address.
void WriteTabbedTopic(BuildContext* context, RecordNode* topic);

// EXTM_GETOUTPUTFILE: the start page of the open project (or of a kit
// project record) into out (260 bytes).
void WriteStartPagePath(RecordNode* kitProject, const char* projectPath, char* out);

// EXTM_WRITETARGETATTR: a link keeps its target attribute only when the
// target is included for this engine and does not name the content frame.
void KeepOrRemoveTarget(RecordNode* target, RecordNode* link, BuildContext* context);
// EXTM_RESOLVEEXTERNALTOPIC: the topic's output path relative to the
// output folder.
void ResolveExternalTopic(RecordNode* topic, BuildContext* context);

// Sends the message to the proc of every frame of the layout, in layout
// order; the OR of their answers.
LRESULT PassToFrames(BuildContext* context, UINT message, WPARAM p1, LPARAM p2);
// EXTM_ISTOC: the name (80 bytes) of the last frame whose proc is a table
// of contents.
void FindTocFrameName(RecordNode* layout, char* out);

}  // namespace modbase
