// Names and places of topic files: the output folder and page extension of
// the build, the final name a topic gets at its end in pass 1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/helpdata/build_context_text.h"
#include "interfaces/modbase.h"

class Conversion;

// A path in the output folder as the output-file list holds it.
std::string OutputRelativePath(const BuildContext* context, const char* path);
// The home page's file name ("default.htm" unless the project names one).
std::string HomePageNameOf(const BuildContext* context);

// Bytes a page's name, its extension included, may take in the folder
// (given with its trailing backslash): a page is written whole through a
// staging folder beside it, whose longer path must still be one Windows
// takes. 0 when the folder leaves none.
size_t PageNameRoom(std::string_view folder);
// The fewest bytes of a name (without its extension) a build names pages
// with: the shortest setting of the longest file name.
size_t ShortestPageNameChars();
// Whether a build can name its pages in the folder: the home page's name
// whole, and a name of the shortest length with the page extension.
bool FolderHoldsPageNames(std::string_view folder, std::string_view homePage, std::string_view extension);
// Slot 39's naming for a page in `folder` (the output folder, or a folder
// below it): the name is also shortened to the room that folder leaves,
// at a whole character and keeping its extension. When the folder leaves
// no room for a short name, the name is emptied (the result is 0) and,
// with `report`, ReportNoRoomForPage says so.
int CreateUniqueFilenameIn(BuildContext* context, Conversion& conversion, const std::string& folder, char* name,
                           bool report);
// The error of a page that cannot be named whole in the folder: the build
// stops before it writes a page under a cut name.
void ReportNoRoomForPage(std::string folder, const char* name);
// A name put into a buffer for slot 39: where it does not fit, its base is
// shortened at a whole character so that its extension comes through (the
// slot shortens the base further anyway).
void CopyNameForNaming(std::string_view name, char* buffer, size_t size);
// Stores the output folder joined with the name into a path field; false,
// with the field emptied and an error naming the folder reported, when the
// path would not be written whole.
[[nodiscard]] bool StorePagePath(const BuildContext* context, const std::string& name, char* field, size_t size);

// Gives the topic its final file name (pass 1, at the topic's end): the
// home page name for the home topic, else its title, first bookmark or
// fixed name, made unique among the build's names.
void NameTopicFile(BuildContext* context, Conversion& conversion, RecordNode* topic);
