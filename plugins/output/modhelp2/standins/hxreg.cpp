// hxreg.exe, the Help 2 registration tool as this machine has it: a
// stand-in that checks its arguments and records the call (the
// environment variable TSL_HELP2_CALLS names the record).
//   hxreg -n <namespace> -i <title id> [-d <description>] -s <title.HxS>
#include <windows.h>

#include <cstdio>

#include "plugins/output/modhelp2/standins/standin_calls.h"
#include "common/files/utf8_files.h"

using namespace help2standin;

int main() {
  const std::vector<std::string> arguments = ProgramArguments();
  RecordCall("hxreg", arguments);
  const std::string name = OptionValue(arguments, "-n");
  const std::string title = OptionValue(arguments, "-s");
  if (name.empty() || OptionValue(arguments, "-i").empty() || title.empty()) {
    fprintf(stderr, "usage: hxreg -n <namespace> -i <title id> [-d <description>] -s <title.HxS>\n");
    return 2;
  }
  if (tsl::FileAttributesOf(title.c_str()) == INVALID_FILE_ATTRIBUTES) {
    fprintf(stderr, "hxreg: the title \"%s\" does not exist\n", title.c_str());
    return 1;
  }
  printf("Registered the namespace \"%s\" with \"%s\".\n", name.c_str(), title.c_str());
  return 0;
}
