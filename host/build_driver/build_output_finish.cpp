// The end of a build's output: the page sweep and the new site's merge, in
// the order the way the build wrote asks for.
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_page_sweep.h"
#include "host/engine/engine_internal.h"

namespace modbase {

void FinishBuildOutput(GlobalPropertiesData* settings, PreparedOutput* output, const PageSweep& sweep,
                       bool sweepCompleted, bool completed, const std::vector<std::string>& listed,
                       const std::function<bool(const std::string& name, bool directory)>& carried) {
  if (output->writeTo.empty()) return;
  if (output->writeTo != output->site && !output->clearing) {
    FinishOutputFolder(settings, *output, completed, carried);
    FinishPageSweep(sweep, sweepCompleted && completed && !ErrorReported(), listed);
  } else {
    FinishPageSweep(sweep, sweepCompleted, listed);
    FinishOutputFolder(settings, *output, completed && !ErrorReported(), carried);
  }
  output->writeTo.clear();
}

}  // namespace modbase
