// The kit's picture field (slot 46) and button field (slot 47): an img,
// object, applet or embed element with its copied images, parameters and
// scripts, linked through slot 44 when the record carries a link.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "common/helpdata/build_context_text.h"
#include "common/imaging/image_files.h"
#include "common/text/text_compare.h"
#include "convert/copy/copy_file.h"
#include "convert/page/element_rules.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/link_text.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"

using namespace modbase;

namespace {

constexpr char kGraphicMacro[] = "%graphic%";
constexpr size_t kPathChars = MAX_PATH * 2;

// Indexed by the object type of the picture record: 1 to 3 pick object, applet and embed, and 0
// stands for a plain img.
const char* const kObjectElements[] = {"img", "object", "applet", "embed"};
// Shares its index with kAlignClasses, and AlignmentOf yields that index, so the two arrays must
// keep the same order and length.
const char* const kAlignments[] = {"bottom", "left", "right"};
const char* const kAlignClasses[] = {"ImageNone", "ImageLeft", "ImageRight"};

// Any value above 2 falls back to 0, which keeps the result a valid index into both alignment
// arrays.
int AlignmentOf(uint32_t flags) {
  const uint32_t bits = (flags & ZEPPICTURE_ALIGN_MASK) >> ZEPPICTURE_ALIGN_SHIFT;
  return bits <= 2 ? static_cast<int>(bits) : 0;
}

// The tag's style record, made when missing.
RecordNode* StyleOf(RecordNode* tag) {
  // Taken by reference, so a new record is stored in the tag itself and the next caller adds to
  // the same style.
  RecordNode*& style = RecordData<TagRecord>(tag)->style;
  if (!style) style = NewTagRecord("style");
  return style;
}

// Copies a file into a subfolder of the output; its link, or empty when
// it is missing (the caller reports).
std::string CopyIntoOutput(BuildContext* context, const char* source, const char* subfolder) {
  // The buffer works both ways: it goes in as the full source path, and after a successful copy it
  // holds the link to write. An empty source, a missing service and a failed copy all give an
  // empty string.
  if (!source || !source[0]) return {};
  char path[kPathChars];
  lstrcpynA(path, KitProjectFile(context, source).c_str(), sizeof(path));
  CopyFileToOutputProc copy = context->services.CopyFileToOutput;
  return copy && copy(context, path, subfolder) ? std::string(path) : std::string();
}

// A picture the build cannot copy still links where its copy would lie,
// as a copy is linked: the record's own path names a folder of the
// author's machine, which leads a reader nowhere and must not reach a page.
std::string LinkWhereCopyWouldLie(const char* source, const char* subfolder) {
  // Only the file name is kept: "C:\pics\logo.png" with the subfolder "images" gives
  // "./images/logo.png", and without a subfolder just "logo.png". Backslashes inside the subfolder
  // are turned as well.
  std::string url(FileNameOf(std::string_view(source)));
  if (subfolder && *subfolder) url = "./" + std::string(subfolder) + "/" + url;
  for (char& c : url)
    if (c == '\\') c = '/';
  return url;
}

// Measures the source picture, not its copy, so it works even if copying failed. If the file
// cannot be read or has no positive size, neither attribute is set and the browser decides.
void SetSize(BuildContext* context, RecordNode* tag, const char* image) {
  int width = 0, height = 0, bits = 0;
  const std::string path = KitProjectFile(context, image);
  if (!GetImageFileInfo(path.c_str(), &width, &height, &bits) || width <= 0 || height <= 0) return;
  SetTagValue(tag, "width", std::to_string(width).c_str());
  SetTagValue(tag, "height", std::to_string(height).c_str());
}

// "1.500" for 1500 milliseconds.
std::string Seconds(int milliseconds) {
  char text[32];
  snprintf(text, sizeof(text), "%d.%03d", milliseconds / 1000, milliseconds % 1000);
  return text;
}

// Effect 1 is a blend. From 2 on the effects are reveal transitions counted from zero, so effect 2
// with 1500 milliseconds gives "revealTrans(duration=1.500,transition=0)". Zero or less in either
// number means no transition.
void SetTransition(RecordNode* tag, int effect, int milliseconds) {
  if (effect <= 0 || milliseconds <= 0) return;
  char filter[96];
  if (effect == 1)
    snprintf(filter, sizeof(filter), "blendTrans(duration=%s)", Seconds(milliseconds).c_str());
  else
    snprintf(filter, sizeof(filter), "revealTrans(duration=%s,transition=%d)",
             Seconds(milliseconds).c_str(), effect - 2);
  AddTagAttribute(StyleOf(tag), "filter", filter);
  SetTagValue(tag, "onload", "JavaScript:ZepImageEffect(this)");
}

// A parameter's value as the page uses it: a file copied into the output,
// the picture's own link for "%graphic%".
std::string ParameterValue(BuildContext* context, const RecordNode* parameter, const char* value,
                           const std::string& graphic, uint32_t id, UINT missing) {
  if (EqualNoCase(value, kGraphicMacro)) return graphic;
  if (!(parameter->flags & VALUE_IS_PATH) || !value[0]) return value;
  std::string link = CopyIntoOutput(context, value, context->imageFolder);
  if (link.empty()) {
    ReportKitElementWarning(REC_ZEP_PICTURE, id, missing, value, 0);
    return value;
  }
  return link;
}

// Runs over a tag that already has its standard attributes, so a parameter of the same name
// replaces the one set before, and an empty value removes it. An empty "border" parameter, for
// example, takes away the border="0" of an img.
void ApplyParameters(BuildContext* context, RecordNode* tag, RecordNode* picture,
                     const std::string& graphic, uint32_t id) {
  RecordNode* head = FindProperty(picture, REC_PARAMETER);
  std::string codebase;
  for (RecordNode* p = head ? head->child : nullptr; p; p = p->next) {
    if (p->type != REC_PARAMETER) continue;
    const auto* data = RecordData<ParameterData>(p);
    if (!data->name[0]) continue;
    const std::string value =
        ParameterValue(context, p, data->value, graphic, id, IDS_KIT_IMAGE_PARAMETER_NOT_FOUND);
    if (value.empty()) {
      RemoveTagValue(tag, data->name);
    } else if (EqualNoCase(data->name, "version") && !codebase.empty()) {
      codebase += "#" + std::string(data->name) + "=" + value;
      SetTagValue(tag, "codebase", codebase.c_str());
    } else {
      SetTagValue(tag, data->name, value.c_str());
      if (EqualNoCase(data->name, "codebase")) codebase = value;
    }
  }
}

// Writes one param element for each named child of the object record, straight into the paragraph.
// The object's start tag must have been appended already and its end tag must follow, or the
// elements land outside it.
void AppendObjectParams(BuildContext* context, RecordNode* object, const std::string& graphic,
                        uint32_t id) {
  for (RecordNode* p = object->child; p; p = p->next) {
    if (p->type != REC_ZEP_PICOBJECT) continue;
    const auto* data = RecordData<ZepPicObjectData>(p);
    if (!data->name[0]) continue;
    RecordNode* param = NewTagRecord("param");
    if (!param) return;
    SetTagValue(param, "name", data->name);
    SetTagValue(param, "value",
                ParameterValue(context, p, data->value, graphic, id,
                               IDS_KIT_OBJECT_PARAMETER_NOT_FOUND)
                    .c_str());
    AppendTagToParagraph(context, param, EmptyElementEnd(context));
    DeleteTagRecord(&param);
  }
}

// Looks for a page beside the picture with the same base name: "C:\pics\plan.png" asks for
// "C:\pics\plan.htm". A dot followed by a backslash belongs to a folder name, as in
// "C:\my.pics\plan", and is not an extension.
bool HasImageMapPage(const char* image) {
  const char* dot = strrchr(image, '.');
  if (!dot || strchr(dot, '\\')) return false;
  const std::string page = std::string(image, dot) + ".htm";
  const DWORD attributes = tsl::FileAttributesOf(page.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The markup appended since start, taken out of the paragraph again.
std::string TakeBack(BuildContext* context, int start) {
  TextBuffer* paragraph = ParagraphOf(context);
  if (!paragraph->text || paragraph->position < start) return {};
  // Copied before the buffer is cut, as the text is about to be given up.
  std::string markup(paragraph->text + start, paragraph->text + paragraph->position);
  TruncateTextBuffer(paragraph, start);
  return markup;
}

// The link service wants the markup as a string, while the element is already in the paragraph. It
// is therefore taken out from start onward and passed on to be wrapped; with no link service it is
// put back unchanged, so the picture is never lost. Nothing else may be appended between taking
// start and this call.
void LinkAround(BufferedFile* reader, BuildContext* context, uint32_t id, int callingType,
                RecordNode* record, int start) {
  const std::string markup = TakeBack(context, start);
  if (WriteLinkFieldProc link = context->services.WriteLinkField)
    link(reader, context, id, markup.c_str(), callingType, record, nullptr);
  else
    AppendToParagraph(context, markup);
}

}  // namespace

extern "C" {

void TSL_API WritePictureField(BufferedFile* reader, BuildContext* context, uint32_t fieldId,
                               const char*) {
  if (!context || !context->kitProject) return;
  // A service slot: the walk calls it with the context alone.
  EntryConversion entry(context);
  // The message id goes along for a field whose record is not in the project; here a null simply
  // ends the field with nothing written.
  RecordNode* picture = TakeKitRecord(context, REC_ZEP_PICTURE, fieldId, IDS_KIT_PICTURE_NOT_IN_PROJECT);
  if (!picture) return;
  const auto* data = RecordData<ZepPictureData>(picture);
  if (!data->file[0]) {
    ReportKitElementWarning(REC_ZEP_PICTURE, fieldId, IDS_KIT_PICTURE_NO_IMAGE, nullptr, 0);
    return;
  }
  RecordNode* object = FindProperty(picture, REC_ZEP_PICOBJECT);
  const int32_t objectType = object ? RecordData<ZepPicObjectData>(object)->type : 0;
  // A missing object record or a type outside 1 to 3 falls back to img, so kind is always a valid
  // index into kObjectElements.
  const int kind = objectType >= 1 && objectType <= 3 ? objectType : 0;
  RecordNode* tag = NewTagRecord(kObjectElements[kind]);
  if (!tag) return;
  if (data->name[0]) SetTagValue(tag, "id", data->name);
  // An empty link does not end the field. The element is still written, and graphic stays empty
  // for the "%graphic%" parameters below.
  const std::string graphic = CopyIntoOutput(context, data->file, context->imageFolder);
  if (graphic.empty())
    ReportKitElementWarning(REC_ZEP_PICTURE, fieldId, IDS_KIT_IMAGE_FILE_NOT_FOUND, data->file, 0);
  const bool img = kind == 0;
  // Only img and embed name their picture in src. An object or applet gets at it through its
  // parameters, by way of "%graphic%".
  if (img || kind == 3) {
    SetTagValue(tag, "src", graphic.empty() ? LinkWhereCopyWouldLie(data->file, context->imageFolder).c_str() : graphic.c_str());
    SetSize(context, tag, data->file);
  }
  const int align = AlignmentOf(data->flags);
  SetTagValue(tag, "align", kAlignments[align]);
  if (img) {
    SetTagValue(tag, "border", "0");
    SetTransition(tag, data->trans, data->delay);
  } else {
    SetTagValue(tag, "class", kAlignClasses[align]);
  }
  AddCssRulesOf(context, picture, StyleOf(tag));
  MergeEventScripts(context, entry.get(), tag, picture);
  // Follows the merge of the event scripts, so that handlers which came from the picture record
  // are on the tag when their images are looked at.
  for (const char* event : {"onMouseOver", "onMouseDown", "onMouseOut", "onMouseUp"})
    CopyRolloverImage(context, entry.get(), tag, event);
  if (data->alt[0]) SetTagValue(tag, img ? "alt" : "title", data->alt);
  const std::string image = KitProjectFile(context, data->file);
  // The map page is searched beside the source picture, hence the full project path and not the
  // copied link.
  if (img && HasImageMapPage(image.c_str())) AddImageMapEntry(context, tag, image.c_str(), 100, 100);
  // Comes after the standard attributes so that the project's own parameters have the last word.
  ApplyParameters(context, tag, picture, graphic, fieldId);

  // Marks where the element begins, for LinkAround to lift it out again.
  const int start = ParagraphOf(context)->position;
  // Object and applet hold param children and need an end tag; img and embed are written as one
  // empty element.
  if (kind == 1 || kind == 2) {
    AppendTagToParagraph(context, tag, nullptr);
    AppendObjectParams(context, object, graphic, fieldId);
    AppendToParagraph(context, "</" + std::string(kObjectElements[kind]) + ">");
  } else {
    AppendTagToParagraph(context, tag, EmptyElementEnd(context));
  }
  DeleteTagRecord(&tag);
  if (data->flags & ZEPPICTURE_ACTION_MASK) LinkAround(reader, context, fieldId, REC_ZEP_PICTURE, picture, start);
}

void TSL_API WriteButtonField(BufferedFile* reader, BuildContext* context, uint32_t fieldId,
                              const char*) {
  if (!context || !context->kitProject) return;
  RecordNode* button = TakeKitRecord(context, REC_ZEP_BUTTON, fieldId, IDS_KIT_BUTTON_NOT_IN_PROJECT);
  if (!button) return;
  const auto* data = RecordData<ZepButtonData>(button);
  if (!data->up[0] && !data->over[0] && !data->down[0]) {
    ReportKitElementWarning(REC_ZEP_BUTTON, fieldId, IDS_KIT_BUTTON_NO_IMAGES, nullptr, 0);
    return;
  }
  // Fills a missing state from the others, each in its own order of preference. With up "a.gif",
  // down "c.gif" and no over picture, over becomes "a.gif". As at least one name is known to be
  // set, none of the three ends up empty.
  auto first = [](const char* a, const char* b, const char* c) { return a[0] ? a : b[0] ? b
                                                                                        : c; };
  const char* up = first(data->up, data->over, data->down);
  const char* over = first(data->over, data->up, data->down);
  const char* down = first(data->down, data->over, data->up);
  RecordNode* tag = NewTagRecord("img");
  if (!tag) return;
  if (data->name[0]) SetTagValue(tag, "id", data->name);
  SetTagValue(tag, "border", "0");
  SetSize(context, tag, up);
  SetTagValue(tag, "align", kAlignments[AlignmentOf(data->flags)]);
  if (data->alt[0]) SetTagValue(tag, "alt", data->alt);
  // Each state is copied and reported on its own, with its own message. A failed copy still yields
  // a link, so the attributes never stay empty.
  auto copy = [&](const char* image, UINT missing) {
    std::string link = CopyIntoOutput(context, image, context->imageFolder);
    if (link.empty()) {
      ReportKitElementWarning(REC_ZEP_BUTTON, fieldId, missing, image, 0);
      link = LinkWhereCopyWouldLie(image, context->imageFolder);
    }
    return link;
  };
  const bool linked = (data->flags & ZEPPICTURE_ACTION_MASK) != 0;
  // Without scripts nothing could swap the pictures, so the button becomes one still image showing
  // the over state, and a link is wrapped around it as for a plain picture.
  if (context->noScript) {
    SetTagValue(tag, "src", copy(over, IDS_KIT_BUTTON_OVER_NOT_FOUND).c_str());
    const int start = ParagraphOf(context)->position;
    AppendTagToParagraph(context, tag, EmptyElementEnd(context));
    DeleteTagRecord(&tag);
    if (linked) LinkAround(reader, context, fieldId, REC_ZEP_BUTTON, button, start);
    return;
  }
  const std::string upLink = copy(up, IDS_KIT_BUTTON_UP_NOT_FOUND);
  SetTagValue(tag, "src", upLink.c_str());
  // The handlers below receive nothing but the element, so the links of all three states travel on
  // it as attributes.
  SetTagValue(tag, "up", upLink.c_str());
  SetTagValue(tag, "over", copy(over, IDS_KIT_BUTTON_OVER_NOT_FOUND).c_str());
  SetTagValue(tag, "down", copy(down, IDS_KIT_BUTTON_DOWN_NOT_FOUND).c_str());
  SetTagValue(tag, "onmouseover", "JavaScript:ZepButtonOver(this);");
  SetTagValue(tag, "onmousedown", "JavaScript:ZepButtonDown(this);");
  SetTagValue(tag, "onmouseout", "JavaScript:ZepButtonOut(this);");
  SetTagValue(tag, "onmouseup", "JavaScript:ZepButtonUp(this);");
  AddTagAttribute(StyleOf(tag), "cursor", "pointer");
  // Here the link service gets the tag itself and no markup, unlike in LinkAround. What it returns
  // replaces the tag, so the old pointer must not be used afterwards; null means there is nothing
  // left to append here.
  if (linked && context->services.WriteLinkField)
    tag = context->services.WriteLinkField(reader, context, fieldId, "", REC_ZEP_BUTTON, button, tag);
  if (tag) AppendTagToParagraph(context, tag, EmptyElementEnd(context));
  DeleteTagRecord(&tag);
}

}  // extern "C"
