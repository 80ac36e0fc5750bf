/*
 * Reads the build context for the writers of pages and gives a usable default where the context or
 * its global properties are missing.
 */
#include "common/helpdata/build_context_text.h"

#include <cstring>

#include "interfaces/record_types.h"

namespace {

const GlobalPropertiesData* GlobalPropertiesOf(const BuildContext* context) {
  return context && context->globalProperties
             ? RecordData<GlobalPropertiesData>(context->globalProperties)
             : nullptr;
}

}  // namespace

std::string OutputFolderOf(const BuildContext* context) {
  const GlobalPropertiesData* properties = GlobalPropertiesOf(context);
  if (!properties) return {};
  // The length is bounded by the field's size, so a text that fills it without a terminator is not
  // read past its end.
  std::string folder(properties->src, strnlen(properties->src, sizeof properties->src));
  // "C:\out" becomes "C:\out\"; a folder already ending in either slash is kept as it is.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

std::string PageExtensionOf(const BuildContext* context) {
  const GlobalPropertiesData* properties = GlobalPropertiesOf(context);
  if (!properties || !properties->ext[0]) return ".htm";
  const std::string ext(properties->ext, strnlen(properties->ext, sizeof properties->ext));
  return ext[0] == '.' ? ext : "." + ext;
}

const char* EmptyElementEnd(const BuildContext* context) {
  return context && context->emptyTagEnd[0] ? context->emptyTagEnd : " />";
}
