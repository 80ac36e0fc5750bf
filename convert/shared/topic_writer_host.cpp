/*
 * Keeps one host copy; references already handed out see later sets.
 */
#include "convert/shared/topic_handlers.h"

namespace {
// Value-initialised until the first set.
ConvertHost g_host{};
}  // namespace

const ConvertHost& TopicWriterHost() { return g_host; }
void SetTopicWriterHost(const ConvertHost& host) { g_host = host; }
