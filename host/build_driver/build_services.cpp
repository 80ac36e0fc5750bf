// The service slots of a build context. modbase fills every slot before
// EXTM_SETUP; the kit's field writers (slots 43-51) write only in kit
// builds (a publishing build has no kit records to name).
#include "convert/build_services.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_page.h"
#include "convert/shared/topic_handlers.h"
#include "host/build_driver/build_driver.h"
#include "host/kit/kit_build.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"

using namespace modbase;

namespace {

int TSL_API GetTagValueSlot(RecordNode* tag, const char* name, char* buffer, int size) {
  return GetTagValue(tag, name, buffer, size);
}

// The topic writer reports with ids of modbase's string table (the
// writer's strings are part of it).
int __stdcall ReportFromTopicWriter(void*, int level, UINT stringId, const char* argument,
                                    const char* second, const char* third) {
  if (!g_table || !g_table->ReportMessage) return 0;
  if (level == 0 && stringId == 0) return g_table->ReportMessage(0, nullptr, nullptr);
  return g_table->ReportMessage(level, g_instance, MAKEINTRESOURCEA(stringId), argument, second,
                                third);
}

}  // namespace

namespace modbase {

void FillBuildServices(BuildContext* context) {
  BuildServices& slots = context->services;
  slots.WriteToHtmlFile = WriteToHtmlFile;
  slots.AddStyleToCss = AddStyleToCss;
  slots.AddCssStringRecord = AddCssStringRecord;
  slots.SetTagValue = SetTagValue;
  slots.GetTagValue = GetTagValueSlot;
  slots.RemoveTagValue = RemoveTagValue;
  slots.CopyFileToOutput = CopyFileToOutput;
  slots.CopyDirectoryToOutput = CopyDirectoryToOutput;
  slots.ConvertHtmlFileToPage = ConvertHtmlFileToPage;
  slots.IncludeHtmlFile = IncludeHtmlFile;
  slots.CreateUniqueFilename = CreateUniqueFilename;
  slots.AddToOutputFileList = AddToOutputFileList;
  slots.WriteCssFile = WriteCssFile;
  slots.WriteDoctype = WriteDoctype;
  slots.WriteTopicField = WriteTopicField;
  slots.WriteLinkField = WriteLinkField;
  slots.EndCollapsibleSection = EndCollapsibleSection;
  slots.WritePictureField = WritePictureField;
  slots.WriteButtonField = WriteButtonField;
  slots.WriteTabBarField = WriteTabBarField;
  slots.StartNextTabPage = StartNextTabPage;
  slots.WriteColumnField = WriteColumnField;
  slots.WriteAddonField = WriteAddonField;
  slots.RewriteLinkHref = RewriteLinkHref;
  slots.ResolveBookmarkLink = ResolveBookmarkLink;
  SetTopicWriterHost(ConvertHost{ReportFromTopicWriter, nullptr});
  // The page writer finds the header and footer procs through the table.
  SetTopicPageCallbacks(g_table);
}

}  // namespace modbase
