// The documents the Trovix tool worked on last, most recent first, under
// HKEY_CURRENT_USER "Software\\Hollenbrake\\Tessaline\\Trovix" as "1" to "9":
// the document add-in puts a document first when it converts it, and the
// trovix loader offers the list.
#pragma once

#include <string>
#include <vector>

namespace winlib {

// The entries in order up to the first missing value; entries naming no
// existing file are left out.
std::vector<std::string> ReadRecentDocuments();
// Puts the document first; the others follow without it (case ignored),
// at most nine in all. False when the list could not be stored whole.
[[nodiscard]] bool AddToRecentDocuments(const std::string& document);

}  // namespace winlib
