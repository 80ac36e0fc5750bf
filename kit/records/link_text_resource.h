// String id of the message that refuses a new link whose selected text is
// longer than a link field carries.
#pragma once

#define IDS_LINK_TEXT_TOO_LONG 4168
