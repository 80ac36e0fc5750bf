// A host that binds modbase and keeps it as TslZep does for the whole Word
// session, bound before an add-in or while the add-in holds modbase: the
// add-in's tests check that modbase and the plug-ins are this host's again
// once the add-in is done, and the add-in's own while it is not.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "interfaces/modbase.h"

namespace tsltest {

class EarlierModbaseHost {
 public:
  EarlierModbaseHost() = default;
  EarlierModbaseHost(const EarlierModbaseHost&) = delete;
  EarlierModbaseHost& operator=(const EarlierModbaseHost&) = delete;
  // Unloads its modules and lets modbase go, as the kit does when Word
  // unloads it.
  ~EarlierModbaseHost();

  // Binds the modbase of the program folder for the test's program, as a
  // host of the suite binds it, and loads its modules; a host bound before
  // has modbase back then, as the kit gives it back to a wizard.
  [[nodiscard]] bool Bind();

  // Has modbase's project reader read `path` through this host's module
  // list, and answers what modbase reported through this host's table
  // meanwhile ("<level>:<text>" per report).
  std::vector<std::string> ReportsOfReading(const std::string& path);

  // The host's table, which lives as long as the process.
  CallbackTable& table();
  // The modbase it bound; null before Bind.
  HMODULE modbase() const { return modbase_; }

 private:
  HMODULE modbase_ = nullptr;
};

}  // namespace tsltest
