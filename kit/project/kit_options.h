// The kit's settings as the user left them: the Options flags and folders,
// the recent projects, tutorials and manuals of the personality. Read when
// the kit starts and stored when it closes (kit_settings.cpp); kept in the
// kit's context.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kit {

struct KitContext;

// Bytes of each in-memory list of the settings (recent projects, tutorials,
// manuals): zero-ended texts ended by an empty one.
constexpr int kListBytes = 2048;
constexpr int kRecentMax = 9;

struct KitOptions {
  char* recent;        // kListBytes; first entry the open project's path
  char* recentAuthor;  // the Author personality's own list
  char* tutorials;
  char* manuals;    // pairs: title, file
  int openAtStart;  // ZepAutoOpen named the first recent project
  int debug;
  // Options flags.
  int autoClose, autoInsert, autoDelete, linkSmart, linkStyle, showLinks;
  char user[128];
  char company[128];
  // Empty when the folder cannot be held whole (named below).
  char gallery[MAX_PATH];
  char templates[MAX_PATH];
  // A folder of the options too long for its field above, which then
  // stays empty: cut, its path would name another folder (a parent, a
  // sibling), which the gallery would list, save into and delete from.
  // The actions that need the folder refuse, naming it.
  std::string galleryTooLong;
  std::string templatesTooLong;
};

// The default gallery and template folders, inside the program folder,
// used while the options name none.
inline constexpr char kDefaultGalleryFolder[] = "ZEP Gallery";
inline constexpr char kDefaultTemplatesFolder[] = "ZEP Templates";

// Reads the settings into the kit's options. What could not be done on the
// way (the one-shot project value that stays, a folder that could not be made) comes
// back as lines naming the value or the folder and the reason; the settings
// read are used all the same.
[[nodiscard]] std::vector<std::string> LoadKitOptions(KitContext& context);
// Whether the recent list and the options were all stored.
[[nodiscard]] bool SaveKitOptions(KitContext& context);
void AddToRecentProjects(char** list, const char* path);

// The folder of the kit's document templates: the Word macros' own
// setting, else the Options folder. Empty when none is set or the one set
// cannot be held whole in MAX_PATH bytes, which *tooLong then names.
std::string KitTemplatesFolder(const KitContext& context, std::string* tooLong);

// The program folder (tsl::ProgramFolder), where the kit's tutorials,
// manuals, help and helpdesk lie. Empty when ProgramDir names a folder too
// long to be held whole in MAX_PATH bytes, which *tooLong then names: the
// module's own folder is not taken in its place, as the folder the
// installation set is not where it looks.
std::string KitProgramFolder(std::string* tooLong);

// What an action that needs a folder too long to be held whole says: the
// folder and the limit (folder_too_long.cpp), as a text and in a box.
std::string FolderTooLongText(const std::string& folder);
void ShowFolderTooLong(HWND owner, const std::string& folder);

}  // namespace kit
