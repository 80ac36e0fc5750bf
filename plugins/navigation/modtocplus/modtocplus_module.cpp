// modtocplus's module table: the procs modbase's loader turns into module
// entries, in this order.
#include "plugins/navigation/modtocplus/modtocplus_module.h"

namespace modtocplus {

const ModuleTableRow kModuleTable[] = {
    {PROC_KIND_CONTENTS, 1, TocTessalineActiveXProc},
    {PROC_KIND_CONTENTS, 2, TocTessalineJavaProc},
    {PROC_KIND_CONTENTS, 3, TocTessalineDHTMLProc},
    {0, 0, nullptr},
};

}  // namespace modtocplus
