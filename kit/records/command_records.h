// The records the commands work on and remember between them: the field
// record of the last command of each kind, the topic a new topic follows,
// the link style chosen last and the template of the next new document.
// The command dispatcher and the records' handlers set them.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

namespace kit {

struct CommandRecords {
  RecordNode* currentField;  // topic of the last topic command
  RecordNode* currentLink;
  RecordNode* currentObject;  // picture, button, tab bar, column header or add-on
  RecordNode* currentDocument;
  RecordNode* foundTopic;   // the topic a new topic is placed after (Author)
  char lastLinkStyle[129];  // title of the link style chosen last
  char newDocumentTemplate[MAX_PATH];
};

}  // namespace kit
