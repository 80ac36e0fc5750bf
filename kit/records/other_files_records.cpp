// Other project files: files shipped with the output, the program header
// files whose context strings name topics, and the master and slave
// projects whose topics this project links to.
#include <cstring>

#include "common/settings/settings.h"
#include "common/paths/path_parts.h"
#include "common/paths/url_path.h"
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

// RECM_VERIFY passes the record itself in the window handle parameter, which this cast takes back.
RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }

// Master and slave paths are kept absolute and written relative to the
// project's folder. One kept as written when it was read (it could not be
// made full) is written as it was read, and so is one too long written
// relative: read back, it names the same file.
template <size_t N>
INT_PTR WriteRelative(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam, LPARAM lParam,
                      char (&href)[N]) {
  // The common handler writes straight from the record, so href is changed in place for the length
  // of the call and then put back. The array reference gives N the field's real size, which lets
  // one template serve both master and slave records.
  char kept[N];
  memcpy(kept, href, N);
  // MakeRelativePath works in the buffer it is given, so after a failure the kept copy is laid
  // over whatever it left there.
  if (tsl::IsFullPath(href) && !MakeRelativePath(CurrentZepPath(kit), href, N)) memcpy(href, kept, N);
  const INT_PTR result = HandleKitRecord(kit, type, context, message, wParam, lParam);
  // Restored after the write, whatever its result, since the rest of the session expects the path
  // as it was held in memory.
  memcpy(href, kept, N);
  return result;
}

// Counterpart of WriteRelative: the common handler reads the record first, then its href is made
// absolute in place. An empty href is left empty, and a path that cannot be converted does not
// stop the record from being returned. `Data` must have an href array, as sizeof takes the
// buffer's size from it.
template <typename Data>
INT_PTR ReadAbsolute(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
  if (record && RecordData<Data>(record)->href[0]) {
    // Files of earlier builds kept the path with the folder macros.
    // One kept as written stays so: made absolute it would name a folder
    // "%base%" beside the project, and be saved so.
    (void)MakeReadPathAbsolute(kit, reinterpret_cast<TagReader*>(wParam), RecordData<Data>(record)->href,
                               sizeof(Data::href));  // reported, kept as written
  }
  return reinterpret_cast<INT_PTR>(record);
}

// Uses only the last part of the path, so files of the same name from different folders show the
// same label.
void LabelWithFileName(LPARAM request, const char* path) { SetLabel(request, NameAndExtension(path)); }

}  // namespace

// The parameters change meaning with the message: lParam is the parent on RECM_CREATE and the
// record on RECM_WRITE, wParam is the tag reader on RECM_READ, and context is the record on
// RECM_VERIFY.
INT_PTR CALLBACK DoZepMasterSlaveMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return MasterPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_MASTERSLAVE);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* record = NewKitRecord(kit, REC_ZEP_MASTERSLAVE);
      AppendChild(reinterpret_cast<RecordNode*>(lParam), record);
      // The new record is the parent here and is not itself of type REC_ZEP_EXTERNAL, so
      // DoZepExternalMsgs hangs the external record on it as a property, not as a child.
      if (record) CreateRecord(REC_ZEP_EXTERNAL, 0, reinterpret_cast<LPARAM>(record));
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_VERIFY:
      // Creation gives this property to new records; verifying covers one that has come without
      // it.
      EnsureKitProperty(RecordOf(context), REC_ZEP_EXTERNAL, 0);
      return 1;
    case RECM_READ:
      return ReadAbsolute<ZepMasterSlaveData>(kit, type, context, message, wParam, lParam);
    case RECM_WRITE: {
      auto* record = reinterpret_cast<RecordNode*>(lParam);
      return WriteRelative(kit, type, context, message, wParam, lParam, RecordData<ZepMasterSlaveData>(record)->href);
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepSlaveFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_SLAVEFILE);
  switch (message) {
    case RECM_CREATE: {
      auto* parent = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* slave = NewKitRecord(kit, REC_ZEP_SLAVEFILE);
      if (!slave) return 0;
      // On creation wParam is the path of the slave file as text. It is stored before the record
      // joins the tree, since the label is made from it.
      SetField(RecordData<ZepSlaveFileData>(slave)->href, sizeof(ZepSlaveFileData::href),
               reinterpret_cast<const char*>(wParam));
      AppendChild(parent, slave);
      // Only a slave directly under a master/slave record marks its parent as a container and gets
      // its external topics at once.
      if (parent && parent->type == REC_ZEP_MASTERSLAVE) {
        parent->flags |= RECORD_CONTAINER;
        CreateRecord(REC_ZEP_EXTERNAL, 0, reinterpret_cast<LPARAM>(slave));
      }
      return reinterpret_cast<INT_PTR>(slave);
    }
    case RECM_VERIFY:
      EnsureKitProperty(RecordOf(context), REC_ZEP_EXTERNAL, 0);
      return 1;
    case RECM_READ:
      return ReadAbsolute<ZepSlaveFileData>(kit, type, context, message, wParam, lParam);
    case RECM_WRITE: {
      auto* record = reinterpret_cast<RecordNode*>(lParam);
      return WriteRelative(kit, type, context, message, wParam, lParam, RecordData<ZepSlaveFileData>(record)->href);
    }
    case RECM_GETLABEL:
      if (RecordNode* slave = LabelRecord(lParam)) LabelWithFileName(lParam, RecordData<ZepSlaveFileData>(slave)->href);
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// One record type plays two parts. The head hangs as a property on a master or slave record, and
// the topics are its children; the type of the parent given on creation decides which of them is
// made.
INT_PTR CALLBACK DoZepExternalMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return ExternalTopicsPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_EXTERNAL);
  switch (message) {
    case RECM_CREATE: {
      auto* parent = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* record = NewKitRecord(kit, REC_ZEP_EXTERNAL);
      if (!record) return 0;
      if (parent && parent->type == REC_ZEP_EXTERNAL) {
        // A topic under an external record gets its id before it is appended. The number comes by
        // way of the `top` member of the project data, handed over as a pointer to member.
        RecordData<ZepExternalData>(record)->id = NextId(parent, &ZepProjectData::top);
        AppendChild(parent, record);
        // Added with |= because the parent already carries flags that must survive. The head below
        // is new, so its flags are simply set.
        parent->flags |= RECORD_CONTAINER;
      } else {
        record->flags = RECORD_CONTAINER;
        AppendAsProperty(parent, record);
      }
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_GETLABEL:
      return LabelWithField(lParam, &ZepExternalData::title);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepBaggageFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return BaggageFilePage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_BAGGAGEFILE);
  switch (message) {
    case RECM_CREATE: {
      auto* folder = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* file = NewKitRecord(kit, REC_ZEP_BAGGAGEFILE);
      if (!file) return 0;
      auto* data = RecordData<ZepBaggageFileData>(file);
      // The path has to be in place before the sort below, because RECM_GETLABEL makes the label
      // out of href.
      SetField(data->href, sizeof(data->href), reinterpret_cast<const char*>(wParam));
      // A new file starts with the images folder as its output directory, taken from the string
      // resource.
      LoadKitString(IDS_IMAGES_FOLDER, data->dir, sizeof(data->dir));
      AppendChild(folder, file);
      SortChildrenByLabel(folder);
      return reinterpret_cast<INT_PTR>(file);
    }
    case RECM_GETLABEL:
      if (RecordNode* file = LabelRecord(lParam)) LabelWithFileName(lParam, RecordData<ZepBaggageFileData>(file)->href);
      return 1;
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepHeaderFilesMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return HeaderFilesPage(context, message, wParam, lParam);
  return HandleKitRecord(kit, *FindKitType(REC_ZEP_HEADERFILES), context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepHeaderFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_HEADERFILE);
  switch (message) {
    case RECM_CREATE: {
      auto* folder = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* file = NewKitRecord(kit, REC_ZEP_HEADERFILE);
      if (!file) return 0;
      // Replaces whatever flags NewKitRecord set, so a flag the record needs from the start has to
      // be in this list.
      file->flags = RECORD_EXPANDED | RECORD_CONTAINER | RECORD_SIBLINGSONLY | RECORD_HASMENU;
      SetField(RecordData<ZepHeaderFileData>(file)->href, sizeof(ZepHeaderFileData::href),
               reinterpret_cast<const char*>(wParam));
      AppendChild(folder, file);
      SortChildrenByLabel(folder);
      // The contexts are read only when a path was given, and after the file has its place in the
      // folder, as they are added to a record already in the tree.
      if (wParam) ReadHeaderFileContexts(kit, file);
      return reinterpret_cast<INT_PTR>(file);
    }
    case RECM_GETLABEL:
      if (RecordNode* file = LabelRecord(lParam)) LabelWithFileName(lParam, RecordData<ZepHeaderFileData>(file)->href);
      return 1;
    case RECM_VERIFY:
      // Verifying reads the header again, so the record follows changes made to the file since it
      // was added or loaded.
      ReadHeaderFileContexts(kit, reinterpret_cast<RecordNode*>(context));
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepContextStringMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return ContextStringPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_CONTEXTSTRING);
  switch (message) {
    case RECM_CREATE: {
      auto* parent = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* record = NewKitRecord(kit, REC_ZEP_CONTEXTSTRING);
      AppendChild(parent, record);
      // No name is set here, so the sort places the record by the name NewKitRecord leaves in it.
      // Code that names it later has to sort again if the order is to hold.
      SortChildrenByLabel(parent);
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_GETLABEL:
      return LabelWithField(lParam, &ZepContextStringData::name);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

}  // namespace kit
