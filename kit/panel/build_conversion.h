// A build's conversion of the project's documents through Word: whether
// one runs, and the page format of the output engine that Word saves the
// documents in. The Build page sets them (build_page.cpp); the requests to
// Word's macros read them.
#pragma once

namespace kit {

struct BuildConversion {
  int building;            // a build converts the project's documents
  char pageExtension[16];  // of the output engine's pages; "" means ".htm"
  int saveFormat;          // Word's save format for them (with the extension)
};

}  // namespace kit
