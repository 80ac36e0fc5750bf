// tslhost: binds modbase as a host program does and reads a publishing
// project, writing it back when a second path is given. Report messages go
// to the console with their level prefixes.
//   tslhost project.tsl [copy.tsl]
#include <cstdio>

#include "host_binding.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: tslhost project.tsl [copy.tsl]\n");
    return 2;
  }
  hosttest::HostBinding host;
  host.echo = true;
  if (!host.Bind()) {
    fprintf(stderr, "ERROR: modbase.dll is not the correct version for this application.\n");
    return 1;
  }
  host.LoadModules();
  if (!host.ReadProject(argv[1])) {
    fprintf(stderr, "ERROR: can't read %s\n", argv[1]);
    return 1;
  }
  if (argc == 3 && !host.WriteProject(argv[2])) {
    fprintf(stderr, "ERROR: can't write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
