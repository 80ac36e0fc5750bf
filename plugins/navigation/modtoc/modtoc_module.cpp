// modtoc's module table: the procs modbase's loader turns into module
// entries, in this order.
#include "plugins/navigation/modtoc/modtoc_module.h"

#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

const ModuleTableRow kModuleTable[] = {
    {PROC_KIND_FOOTER, 1, FooterToolbarProc},
    {PROC_KIND_CONTENTS, 2, TocTessalineToolbarProc},
    {PROC_KIND_CONTENTS, 3, TocDeftTOCProc},
    {PROC_KIND_FOOTER, 4, FooterMenuBarProc},
    {0, 0, nullptr},
};

}  // namespace modtoc
