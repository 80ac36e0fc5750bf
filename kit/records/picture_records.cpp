// Pictures and buttons: the records of picture and button fields, the
// object kind and parameters of a picture, its size for the stand-in image
// Word shows, and the commands that insert and edit both kinds of field.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "winlib/project_folder.h"
#include "kit/project/program_file.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/records/command_records.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

// modbase's property records every picture carries.
const int16_t kPictureProperties[] = {REC_ZEP_PICOBJECT, REC_PARAMETER, REC_EVENT, REC_CSS_RULES,
                                      REC_WATERMARK};

// An empty path counts as missing without asking the file system, and a folder of that name does
// not count as a file.
bool FileExists(const char* path) {
  const DWORD attributes = *path ? tsl::FileAttributesOf(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void NoImagePath(char* out, int size) {
  snprintf(out, size, "%s", KitProgramFile(tsl::runtime::kNoImage).c_str());
}

// "width" or "height" among a list's name/value records, as a number; -1
// when missing or given as a percentage.
int SizeValue(RecordNode* first, const char* name) {
  // The first plain number under the name wins. A percentage is passed over, not taken as the end
  // of the search: width "50%" followed by width "200" gives 200. Since atoi stops at the first
  // character that is no digit, "120px" gives 120, and "auto" gives 0, which counts as found.
  for (RecordNode* record = first; record; record = record->next) {
    const char* key = nullptr;
    const char* value = nullptr;
    switch (record->type) {
      case REC_PARAMETER:
        key = RecordData<ParameterData>(record)->name;
        value = RecordData<ParameterData>(record)->value;
        break;
      case REC_CSS_RULE:
        key = RecordData<CssRuleData>(record)->name;
        value = RecordData<CssRuleData>(record)->value;
        break;
      case REC_ZEP_PICOBJECT:
        key = RecordData<ZepPicObjectData>(record)->name;
        value = RecordData<ZepPicObjectData>(record)->value;
        break;
      // Inside the switch this continues the loop, so the null key and value of an unknown record
      // type never reach the comparison.
      default: continue;
    }
    if (!EqualNoCase(key, name) || strchr(value, '%')) continue;
    return atoi(value);
  }
  return -1;
}

// The field's display: 0 when Word shows an inline picture (its mark 0x01
// is in the field's text), else 1.
uint32_t FieldDisplay(const KitContext& kit) { return strchr(CommandInput(kit), 0x01) ? 0 : 1; }

// Makes the record for both kinds of field. The cast to ZepPictureData is also used on a button,
// so a member added before `target` in one struct has to be added to the other as well.
RecordNode* CreateFieldObject(KitContext& kit, int type, RecordNode* parent) {
  RecordNode* record = NewFieldRecord(kit, type, parent);
  // Pictures and buttons share the field order of their first five fields.
  if (record) RecordData<ZepPictureData>(record)->target = NoneTarget(parent ? ProjectOf(parent) : kit.project);
  return record;
}

}  // namespace

int GetPictureSize(RecordNode* picture, int* width, int* height) {
  *width = *height = -1;
  // A picture without an object or parameter record, or whose object has type 0, has no size here:
  // both values stay at -1 and the result is 0.
  RecordNode* object = g_table.FindProperty(picture, REC_ZEP_PICOBJECT);
  RecordNode* parameters = g_table.FindProperty(picture, REC_PARAMETER);
  if (!object || RecordData<ZepPicObjectData>(object)->type == 0 || !parameters) return 0;
  RecordNode* css = g_table.FindProperty(picture, REC_CSS_RULES);
  // Order of precedence: parameters, then style rules, then the object's own values. Width and
  // height are looked up separately, so they may come from different lists. Parameters with width
  // 320 and style rules with width 100 and height 240 give 320 by 240.
  RecordNode* lists[] = {parameters->child, css ? css->child : nullptr, object->child};
  for (RecordNode* list : lists) {
    if (*width < 0) *width = SizeValue(list, "width");
    if (*height < 0) *height = SizeValue(list, "height");
  }
  // The result is 1 only when both were found. One of them may be set although the result is 0, so
  // a caller that ignores the result must expect -1 in either.
  return *width >= 0 && *height >= 0 ? 1 : 0;
}

// Tries three images in turn: the picture's own file when the object has type 0 and the file
// exists, then a placeholder made for the picture, then the program's no-image file. The field
// therefore gets a path even when the file is missing.
void PictureFieldImage(KitContext& kit, RecordNode* picture) {
  const auto* data = RecordData<ZepPictureData>(picture);
  RecordNode* object = g_table.FindProperty(picture, REC_ZEP_PICOBJECT);
  char path[MAX_PATH + 4];
  if (object && RecordData<ZepPicObjectData>(object)->type == 0 && FileExists(data->file)) {
    lstrcpynA(path, data->file, sizeof(path));
  } else if (!MakePlaceholderImage(kit, picture, path, sizeof(path))) {
    NoImagePath(path, sizeof(path));
  }
  SetFieldText(kit, path);
}

// A button has no placeholder step: a missing or empty `up` picture goes straight to the no-image
// file.
void ButtonFieldImage(KitContext& kit, RecordNode* button) {
  const auto* data = RecordData<ZepButtonData>(button);
  char path[MAX_PATH + 4];
  if (FileExists(data->up)) {
    lstrcpynA(path, data->up, sizeof(path));
  } else {
    NoImagePath(path, sizeof(path));
  }
  SetFieldText(kit, path);
}

INT_PTR CALLBACK DoZepPictureMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPicturePageMessage(message)) return PicturePage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_PICTURE);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* picture = CreateFieldObject(kit, REC_ZEP_PICTURE, reinterpret_cast<RecordNode*>(lParam));
      if (picture) {
        // Each property is created with the picture as its parent and attaches itself;
        // DoZepPicObjectMsgs does so for the object record.
        for (int16_t property : kPictureProperties) {
          CreateRecord(property, 0, reinterpret_cast<LPARAM>(picture));
        }
      }
      return reinterpret_cast<INT_PTR>(picture);
    }
    case RECM_VERIFY:
      // Goes through the same list as creation, so a property type added to kPictureProperties
      // also reaches pictures that were made before it. GetPictureSize depends on the object and
      // parameter records being there.
      for (int16_t property : kPictureProperties) {
        EnsureKitProperty(reinterpret_cast<RecordNode*>(context), property, 0);
      }
      return 1;
    case RECM_GETLABEL: {
      RecordNode* picture = LabelRecord(lParam);
      if (!picture) return 0;
      const auto* data = RecordData<ZepPictureData>(picture);
      char label[300];
      FieldRecordLabel(label, sizeof(label), "PIC", data->id, NameAndExtension(data->file));
      SetLabel(lParam, label);
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// The record made here is the head that hangs on the picture as a property. Its children have the
// same type and hold one name and value each, which is what SizeValue reads.
INT_PTR CALLBACK DoZepPicObjectMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPictureObjectPageMessage(message)) return PictureObjectPage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_PICOBJECT);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* head = NewKitRecord(kit, REC_ZEP_PICOBJECT);
      if (!head) return 0;
      head->flags = RECORD_CONTAINER;
      AppendAsProperty(reinterpret_cast<RecordNode*>(lParam), head);
      return reinterpret_cast<INT_PTR>(head);
    }
    case RECM_READ: {
      auto* record = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
      auto* data = record ? RecordData<ZepPicObjectData>(record) : nullptr;
      // Only values marked as paths are expanded, so a plain value such as "50%" is not searched
      // for folder macros. The record is returned even if the expansion fails.
      if (data && (record->flags & VALUE_IS_PATH))
        (void)ExpandReadPath(kit, reinterpret_cast<TagReader*>(wParam), data->value, sizeof(data->value));  // reported
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_WRITE: {
      auto* record = reinterpret_cast<RecordNode*>(lParam);
      if (!record || !(record->flags & VALUE_IS_PATH)) return HandleKitRecord(kit, type, context, message, wParam, lParam);
      // A file parameter is written with the folder macros folded in.
      auto* data = RecordData<ZepPicObjectData>(record);
      char value[sizeof(data->value)];
      // ShortenPathMacros works in the record's own buffer, from which the common handler then
      // writes. The full value is kept here and put back after the write, so the open project goes
      // on using the expanded path.
      memcpy(value, data->value, sizeof(value));
      ShortenPathMacros(CurrentZepPath(kit), data->value, sizeof(data->value));
      const INT_PTR result = HandleKitRecord(kit, type, context, message, wParam, lParam);
      memcpy(data->value, value, sizeof(value));
      return result;
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepButtonMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return ButtonPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_BUTTON);
  switch (message) {
    case RECM_CREATE:
      // Unlike a picture, a button gets no property records, which leaves RECM_VERIFY nothing to
      // complete.
      return reinterpret_cast<INT_PTR>(
          CreateFieldObject(kit, REC_ZEP_BUTTON, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      return 1;
    case RECM_GETLABEL: {
      RecordNode* button = LabelRecord(lParam);
      if (!button) return 0;
      const auto* data = RecordData<ZepButtonData>(button);
      char label[300];
      FieldRecordLabel(label, sizeof(label), "BTN", data->id, NameAndExtension(data->up));
      SetLabel(lParam, label);
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// Gives 11 when the picture is to be inserted and 0 otherwise. The current object is set only
// after the sheet ends with IDOK, so a cancelled insert leaves the earlier one in place.
int InsertNewPicture(KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->pictures) return 0;
  if (kit.projectPath[0]) SetProjectSubfolder(kit.projectPath, "Images\\");
  RecordNode* picture = CreateRecord(REC_ZEP_PICTURE, 0, reinterpret_cast<LPARAM>(project->pictures));
  if (!picture || RunInsertSheet(kit, picture, IDS_INSERT_PICTURE) != IDOK) return 0;
  kit.commandRecords.currentObject = picture;
  // Has to follow the sheet, where the file and the object type that decide the image are chosen.
  PictureFieldImage(kit, picture);
  return 11;
}

// Gives 0 when the field needs no change, 12 when its image was set again, and 13 when the sheet
// ends with 7, in which case nothing is compared.
int EditPictureField(KitContext& kit, HWND, RecordNode* picture) {
  if (!picture || picture->type != REC_ZEP_PICTURE) return 0;
  if (kit.projectPath[0]) SetProjectSubfolder(kit.projectPath, "Images\\");
  kit.commandRecords.currentObject = picture;
  auto* data = RecordData<ZepPictureData>(picture);
  char file[sizeof(data->file)];
  lstrcpynA(file, data->file, sizeof(file));
  int width, height;
  // The return value is not needed: a picture without a size gives -1 for both numbers before and
  // after, and these compare as equal.
  GetPictureSize(picture, &width, &height);
  // Taken from the command's input before the sheet runs, as it tells how the field is shown in
  // the document now and not what the record asks for.
  const uint32_t shown = FieldDisplay(kit);
  const INT_PTR result = RunModifySheet(picture, IDS_MODIFY_PICTURE);
  if (result == 7) return 13;
  int newWidth, newHeight;
  GetPictureSize(picture, &newWidth, &newHeight);
  // All of file, size and display must agree for the field to be left alone. If the document shows
  // the picture inline, `shown` is 0; display bits that shift down to 1 then give 12, even with
  // the same file and size.
  if (strcmp(file, data->file) == 0 && width == newWidth && height == newHeight &&
      ((data->flags & ZEPPICTURE_DISPLAY_MASK) >> ZEPPICTURE_DISPLAY_SHIFT) == shown)
    return 0;
  PictureFieldImage(kit, picture);
  return 12;
}

int InsertNewButton(KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->buttons) return 0;
  if (kit.projectPath[0]) SetProjectSubfolder(kit.projectPath, "Images\\");
  RecordNode* button = CreateRecord(REC_ZEP_BUTTON, 0, reinterpret_cast<LPARAM>(project->buttons));
  if (!button || RunInsertSheet(kit, button, IDS_INSERT_BUTTON) != IDOK) return 0;
  kit.commandRecords.currentObject = button;
  ButtonFieldImage(kit, button);
  return 11;
}

// Works as EditPictureField does, but a button has no size to compare: only the `up` picture and
// the display decide. Changes to its other data are kept in the record and give 0.
int EditButtonField(KitContext& kit, HWND, RecordNode* button) {
  if (!button || button->type != REC_ZEP_BUTTON) return 0;
  if (kit.projectPath[0]) SetProjectSubfolder(kit.projectPath, "Images\\");
  kit.commandRecords.currentObject = button;
  auto* data = RecordData<ZepButtonData>(button);
  char up[sizeof(data->up)];
  lstrcpynA(up, data->up, sizeof(up));
  const uint32_t shown = FieldDisplay(kit);
  const INT_PTR result = RunModifySheet(button, IDS_MODIFY_BUTTON);
  if (result == 7) return 13;
  if (strcmp(up, data->up) == 0 && ((data->flags & ZEPPICTURE_DISPLAY_MASK) >> ZEPPICTURE_DISPLAY_SHIFT) == shown) return 0;
  ButtonFieldImage(kit, button);
  return 12;
}

}  // namespace kit
