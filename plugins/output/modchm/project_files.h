// The HTML Help compiler's input files, written into the output folder at
// the end of a build: contents (.hhc), index (.hhk), text popups and the
// compiler project (.hhp). Each answers 1 when written (or not wanted).
#pragma once

#include "interfaces/modbase.h"
#include "plugins/output/modchm/hh_records.h"

namespace modchm {

// compiled: 1 for the engine (merged projects as compiled files), 0 for
// the browser contents styles.
[[nodiscard]] int WriteHhcContents(BuildContext* context, int compiled);
[[nodiscard]] int WriteHhkIndex(BuildContext* context);
// The same files from settings found elsewhere: the browser contents
// styles keep theirs on their frame (ContentsStyleSettings).
[[nodiscard]] int WriteHhcContents(BuildContext* context, int compiled, const HhSettings& settings);
[[nodiscard]] int WriteHhkIndex(BuildContext* context, const HhSettings& settings);
[[nodiscard]] int WriteTextPopups(BuildContext* context);
[[nodiscard]] int WriteHhpProject(BuildContext* context);

}  // namespace modchm
