/*
 * Passes setting, reading and removing a tag's named attributes on to the attribute functions;
 * setting and removing skip a null tag.
 */
#include "convert/tag_values.h"

void TSL_API SetTagValue(RecordNode* tag, const char* name, const char* value) {
  if (tag) AddTagAttribute(tag, name, value);
}

int TSL_API GetTagValue(const RecordNode* tag, const char* name, char* buffer, int length) {
  return GetTagAttribute(tag, name, buffer, length);
}

void TSL_API RemoveTagValue(RecordNode* tag, const char* name) {
  if (tag) RemoveTagAttribute(tag, name);
}
