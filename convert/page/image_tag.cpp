// Pictures, sounds and input images: the files are copied into the output
// and the references rewritten; a picture with a map page beside it gets
// its image map.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/imaging/image_files.h"
#include "common/text/text_compare.h"
#include "convert/copy/copy_file.h"
#include "convert/page/element_rules.h"
#include "convert/shared/link_handlers.h"
#include "convert/copy/picture_check.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"

namespace {

// Word ties a picture to its VML shape with a "shapes" attribute in the
// VML namespace: "v:shapes", or "u1:shapes", "u2:shapes" where an older
// Word renamed the prefix without declaring it. The page keeps no shapes,
// and an undeclared prefix would leave it no XML a reader can take.
void RemoveShapeReferences(RecordNode* tag) {
  std::vector<std::string> names;
  for (const char* p = RecordData<TagRecord>(tag)->values; p && *p;) {
    const std::string_view name(p);
    const size_t colon = name.rfind(':');
    if (colon != std::string_view::npos && colon > 0 && EqualNoCase(name.substr(colon + 1), "shapes"))
      names.emplace_back(name);
    const char* value = p + name.size() + 1;
    p = value + strlen(value) + 1;
  }
  for (const std::string& name : names) RemoveTagValue(tag, name.c_str());
}

// Percents outside this range are not the size a page shows: a width of 0
// or a huge one leaves the copy at its own size.
constexpr int kLargestPercent = 1000;

// The percent of the picture's own size that an attribute asks for.
int PercentOf(RecordNode* tag, const char* attribute, int ownSize) {
  char value[16];
  if (ownSize <= 0 || !GetTagValue(tag, attribute, value, sizeof(value))) return 100;
  char* unit = nullptr;
  const long shown = strtol(value, &unit, 10);
  // A size relative to the page ("50%") says nothing about the picture's.
  if (shown <= 0 || strchr(unit, '%')) return 100;
  const long long percent = static_cast<long long>(shown) * 100 / ownSize;
  return percent >= 1 && percent <= kLargestPercent ? static_cast<int>(percent) : 100;
}

// Copies the file an attribute names into a subfolder and rewrites it;
// known: what the disk said of the file already, if anything.
void CopyAttributeFile(BuildContext* context, Conversion& conversion, RecordNode* tag, const char* attribute,
                       const char* subfolder, int widthPercent, int heightPercent,
                       const LookedUpFile* known = nullptr) {
  char link[kLinkPathBytes];
  if (!ReadLinkAttribute(context, conversion, tag, attribute, link)) return;
  CopyScaledFileToOutput(context, conversion, link, subfolder, widthPercent, heightPercent, known);
  // A file that is not copied and leaves nothing a page may keep leaves
  // the element without it.
  if (link[0])
    SetTagValue(tag, attribute, link);
  else
    RemoveTagValue(tag, attribute);
}

// An alt text "id:text" whose id holds no blank names the picture.
void SplitAltId(RecordNode* tag) {
  char alt[kLinkPathBytes * 2];
  if (!GetTagValue(tag, "alt", alt, sizeof(alt))) return;
  char* colon = strchr(alt, ':');
  if (!colon || colon == alt || memchr(alt, ' ', colon - alt)) return;
  *colon = 0;
  SetTagValue(tag, "id", alt);
  if (colon[1])
    SetTagValue(tag, "alt", colon + 1);
  else
    RemoveTagValue(tag, "alt");
}

void AppendEmptyElement(BuildContext* context, RecordNode* tag) {
  AppendTagToTextBuffer(ParagraphOf(context), tag, EmptyElementEnd(context));
}

}  // namespace

void AddImageMapEntry(BuildContext* context, RecordNode* tag, const char* picturePath,
                      int widthPercent, int heightPercent) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ImageMapEntry)));
  if (!record) return;
  record->type = REC_OUTPUT_FILENAME;
  ImageMapEntry* entry = RecordData<ImageMapEntry>(record);
  entry->number = static_cast<int32_t>(++context->imageMapCount);
  entry->scale = static_cast<int32_t>(CopyScale(widthPercent, heightPercent));
  lstrcpynA(entry->path, picturePath, sizeof(entry->path));
  AppendToLinkedList(&context->writer.imageMaps, nullptr, record, nullptr);
  SetTagValue(tag, "usemap", ("#map" + std::to_string(entry->number)).c_str());
  SetTagValue(tag, "border", "0");
}

void HandleImageTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (!IsSecondPass(context)) {
    AppendEmptyElement(context, tag);
    return;
  }
  RemoveShapeReferences(tag);
  int widthPercent = 100, heightPercent = 100;
  char source[kLinkPathBytes] = "";
  // The picture's presence as the map's look-up found it, which the check
  // of its bytes and its copy below need not ask the disk for again.
  LookedUpFile found{source};
  const LookedUpFile* known = nullptr;
  if (!IsKitBuild(context) && ReadLinkAttribute(context, conversion, tag, "src", source) &&
      !GetTagValue(tag, "usemap", nullptr, 0)) {
    // A picture that cannot be named (reported) has no map page to find.
    if (ResolveFilePath(context, conversion, source, 0) >= 0) {
      found = LookUpFile(source);
      known = &found;
    }
    if (known && found.exists() && tsl::IsExistingFile(ReplaceExtension(source, ".htm").c_str())) {
      int width = 0, height = 0, bits = 0;
      if (GetImageFileInfo(source, &width, &height, &bits)) {
        widthPercent = PercentOf(tag, "width", width);
        heightPercent = PercentOf(tag, "height", height);
      }
      AddImageMapEntry(context, tag, source, widthPercent, heightPercent);
    }
  }
  char link[kLinkPathBytes] = "";
  if (IsSecondPass(context) && ReadLinkAttribute(context, conversion, tag, "src", link))
    CheckPictureReadable(context, conversion, link, known);
  CopyAttributeFile(context, conversion, tag, "src", ImageFolderOf(context), widthPercent, heightPercent, known);
  CopyAttributeFile(context, conversion, tag, "dynsrc", kMultimediaFolder, 100, 100);
  SplitAltId(tag);
  for (const char* event : {"onmouseover", "onmousedown", "onmouseout", "onmouseup"})
    if (GetTagValue(tag, event, nullptr, 0)) CopyRolloverImage(context, conversion, tag, event);
  AppendEmptyElement(context, tag);
}

// bgsound and embed: what they play is copied like a picture.
void HandleSoundTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (IsSecondPass(context)) CopyAttributeFile(context, conversion, tag, "src", kMultimediaFolder, 100, 100);
  AppendEmptyElement(context, tag);
}

void HandleInputTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (IsSecondPass(context)) CopyAttributeFile(context, conversion, tag, "src", ImageFolderOf(context), 100, 100);
  AppendEmptyElement(context, tag);
}
