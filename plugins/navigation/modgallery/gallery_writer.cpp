// The gallery in the topic page: its pictures made, then the markup of the
// horizontal or vertical layout, the script block and the rules.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/helpdata/css_color.h"
#include "common/imaging/image_files.h"
#include "common/text/script_string.h"
#include "common/settings/settings.h"
#include "common/text/xml_attributes_text.h"
#include "common/files/xml_escape.h"
#include "common/helpdata/build_context_text.h"
#include "plugins/shared/plugin_string_ids.h"
#include "plugins/navigation/modgallery/gallery_pictures.h"
#include "plugins/navigation/modgallery/modgallery.h"
#include "plugins/navigation/modgallery/modgallery_string_ids.h"
#include "plugins/shared/plugin_records.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "plugins/shared/plugin_output_folder.h"
#include "common/text/text_compare.h"

namespace modgallery {

namespace {

// Builds one topic's photo gallery. WriteGallery finds the record, expands its folder and lets
// MakePictures fill the list of names first, because the column count, the markup and the script
// data are all taken from that list. The runtime link, the layout and the script data then go to
// the page in that order, and the style rules follow. One Gallery value is handed from step to
// step; once MakePictures is done the later steps only read it. A folder without pictures still
// gets its layout and rules, but no script.
constexpr char kInstalled[] = "PhotoGallery";

// Calls the service without checking it: WriteGallery has already returned when the service is
// missing, so a new caller has to come after that check.
void Write(BuildContext* context, const std::string& text) {
  context->services.WriteToHtmlFile(context, text.c_str());
}

// FormatXmlAttributes into a string (texts escaped, empty attributes left
// out, %S unchanged).
template <typename... Args>
std::string Markup(const char* format, Args... args) {
  return XmlAttributesText(format, args...);
}

// The result goes into src attributes, where the separator is a forward slash. The path is taken
// by value, so the caller's string stays as it was.
std::string Folded(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// An installed file of the PhotoGallery folder copied into the output;
// its output path, or empty when the copy failed.
std::string CopyInstalled(BuildContext* context, const char* name, const char* subfolder) {
  if (!context->services.CopyFileToOutput) return "";
  const std::string folder = ProgramFile(kInstalled);
  if (folder.empty()) return "";
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s\\%s", folder.c_str(), name);
  // The buffer is handed over holding the installed file's path and read again after the call, so
  // the returned output path depends on the service writing it into the same buffer.
  if (!context->services.CopyFileToOutput(context, path, subfolder)) return "";
  return Folded(path);
}

// Neither pointer is owned. The data pointer leads into the record itself, so a change made
// through it, such as the remake bits cleared in MakePictures, stays in the record after the
// build.
struct Gallery {
  BuildContext* context;
  AddPhotoData* data;
  std::string folder;                 // the pictures' folder, expanded
  std::string name;                   // G: its last name, the output subfolder
  std::vector<std::string> pictures;  // names in gallery order
};

// Tests only the first three letters, in either case, so "Maple Street" counts as a map too. It is
// given names without leading digits, so "05 Map" counts as well.
bool StartsWithMap(const std::string& name) {
  return StartsWithNoCase(name, "map");
}

// Every JPEG of the folder as a thumbnail and a picture; the names of
// those made go on the gallery's list, "map" pictures first.
void MakePictures(Gallery& gallery) {
  // The two parts are joined without a separator, so the output folder has to end in one.
  const std::string output = OutputFolderOf(gallery.context) + gallery.name;
  // Leaving here keeps the picture list empty and the remake bits set, so a later build still
  // makes the pictures anew.
  if (!tslplugin::MakeOutputFolder(output)) return;
  const AddPhotoData& d = *gallery.data;
  std::vector<std::string> files;
  const DWORD listing = tsl::ListFolder((gallery.folder + "\\*.jpg").c_str(), [&](const WIN32_FIND_DATAA& found) {
    // A folder can be called "old.jpg" and match the pattern, hence the attribute test.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    return true;
  });
  // A gallery of the pictures listed before the system stopped would lack
  // the others without a word: the build fails, naming the folder. (A
  // folder that is not there has no pictures, as before.)
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND)
    Report(REPORT_ERROR, IDS_MODGALLERY_NOT_LISTED, gallery.folder.c_str(), tsl::SystemErrorText(listing).c_str());
  // The folder's own listing order differs between file systems: the
  // gallery lists its pictures by name, so that every build repeats it.
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) < 0; });
  // Two files whose names differ only in leading digits would share one
  // picture: the later ones get a number of their own.
  std::set<std::string> taken;
  // Holds only what was really made, while the set above also keeps the names of files that
  // failed. A failed file therefore still uses up its name.
  std::vector<std::string> listed;
  for (const std::string& file : files) {
    std::string name = GalleryName(file);
    std::string unique = name;
    // The insertion is both the test and the reservation. With "01 Beach.jpg" and "02 Beach.jpg"
    // the first takes "Beach"; the second finds it taken and gets "Beach_2", and a third would get
    // "Beach_3". Names are compared with case folded because Windows file names that differ only
    // in case are one file.
    for (int n = 2; !taken.insert(FoldedNoCase(unique)).second; ++n) {
      unique = name + "_" + std::to_string(n);
    }
    const std::string source = gallery.folder + "\\" + file;
    const bool thumbnail = MakeGalleryPicture(source, output + "\\" + unique + ".gif", {d.tw, d.th}, true,
                                              d.attr & PHOTO_REMAKE_THUMBNAILS);
    // The picture is tried only when its thumbnail was made, and a file missing either one is left
    // out. What the list promises to the markup and the script is that both a .gif and a .jpg
    // exist under each name.
    const bool picture = thumbnail && MakeGalleryPicture(source, output + "\\" + unique + ".jpg", {d.iw, d.ih},
                                                         false, d.attr & PHOTO_REMAKE_PICTURES);
    if (!thumbnail || !picture) continue;
    for (const char* extension : {".gif", ".jpg"}) {
      // The entry is relative to the output folder and uses forward slashes. Each listed picture
      // adds two entries, so three pictures add six.
      const std::string entry = "./" + gallery.name + "/" + unique + extension;
      if (gallery.context->services.AddToOutputFileList) {
        gallery.context->services.AddToOutputFileList(gallery.context, entry.c_str());
      }
    }
    listed.push_back(unique);
  }
  // Cleared in the record after the loop has read the bits for the last file; clearing them
  // earlier would let old copies of the remaining files be kept.
  gallery.data->attr &= ~(PHOTO_REMAKE_THUMBNAILS | PHOTO_REMAKE_PICTURES);
  // The stable form keeps the file name order within both groups: Beach, Beach_2, Map of the bay
  // becomes Map of the bay, Beach, Beach_2. The numbering above is already done, so moving a map
  // to the front renames nothing.
  std::stable_partition(listed.begin(), listed.end(), StartsWithMap);
  gallery.pictures = listed;
}

// The id and the button picture names are joined into the format itself, so they must not contain
// a percent sign. The tooltip, the image folder and the element's end are filled in afterwards, in
// the order of their placeholders. The doubled percent sign in the height comes out as one.
std::string ButtonMarkup(const Gallery& gallery, const char* id, const char* tooltip, const char* on,
                         const char* off) {
  // The image folder may be null, and a std::string must not be made from a null pointer.
  const std::string images = gallery.context->imageFolder ? gallery.context->imageFolder : "";
  const std::string format = std::string("<td class=\"PhotoGalleryButton\" width=\"20\"><table id=\"") + id +
                             "\" text=\"%s\" class=\"PhotoGalleryOff\" cellpadding=\"0\" cellspacing=\"0\" "
                             "height=\"100%%\" onmousedown=\"javascript:PhotoGalleryDown(this);\" "
                             "onmouseup=\"javascript:PhotoGalleryUp(this);\" onimage=\"" +
                             on +
                             "\" offimage=\"btnnone.gif\"><tr valign=\"middle\"><tx class=\"PhotoGalleryButtonText\">"
                             "<img hspace=\"1\" height=\"16\" width=\"16\" border=\"0\" src=\"./%s/" +
                             off +
                             "\"%S</tx></tr></table></td>";
  return Markup(format.c_str(), tooltip, images.c_str(), EmptyElementEnd(gallery.context));
}

void WriteHorizontal(const Gallery& gallery, const std::string& caption) {
  BuildContext* context = gallery.context;
  const AddPhotoData& d = *gallery.data;
  // WriteGallery applies the same limits to the count it gives the script. The two have to agree,
  // or the script would work with another number of thumbnails than the row holds.
  const int visible = std::clamp(d.images, 1, kMostVisibleThumbnails);
  // No more cells than pictures, which also keeps the index in the loop below within the list: a
  // setting of 4 with 3 pictures gives 3, and an empty folder gives 0.
  const int across = std::min<int>(visible, static_cast<int>(gallery.pictures.size()));
  // Used again for each formatted piece. A piece has to fit in 1023 characters, since snprintf
  // cuts off the rest.
  char line[1024];
  Write(context, "<div align=\"center\">");
  Write(context,
        "<table class=\"PhotoGalleryThumbs\" cellpadding=\"0\" cellspacing=\"0\" "
        "onselectstart=\"javascript:return false;\">");
  // The row spans the thumbnails and the two button cells, so 3 thumbnails give a colspan of 5.
  // The caption arrives already escaped and is put in as it is.
  snprintf(line, sizeof line,
           "<tr><tx colspan=\"%d\" style=\"border-bottom-style:groove;border-bottom-width:2;"
           "border-bottom-color:threedhighlight\"><p class=\"PhotoGalleryText\">%s</p></tx></tr>",
           across + 2, caption.c_str());
  Write(context, line);
  Write(context, "<tr align=\"center\" valign=\"middle\">");
  Write(context, ButtonMarkup(gallery, "id_buttonLeft", d.prev, "btnleft.gif", "btnlftoff.gif"));
  for (int i = 0; i < across; ++i) {
    const std::string& name = gallery.pictures[i];
    // A thumbnail text given by the author is used for each thumbnail; without one, each shows its
    // own picture's name. Markup has escaped it, so the finished attribute goes into the line
    // unchanged.
    const std::string title = Markup("title=\"%s\"", d.text[0] ? d.text : name.c_str());
    // snprintf escapes nothing, so the names are escaped one by one here. The number in the id and
    // in the select call is the position in the picture list, the same one the script's aImages
    // array uses. The cell is 12 pixels larger than the thumbnail limit each way: 112 for a limit
    // of 100.
    snprintf(line, sizeof line,
             "<tx class=\"PhotoGalleryThumb\" width=\"%d\" style=\"height:%dpx;\"><img id=\"id_thumb%d\" "
             "class=\"PhotoGalleryImage\" src=\"./%s/%s.gif\" %s onclick=\"javascript:PhotoGallerySelect(%d);\"%s</tx>",
             d.tw + 12, d.th + 12, i, EscapeXmlText(gallery.name).c_str(), EscapeXmlText(name).c_str(), title.c_str(),
             i, EmptyElementEnd(context));
    Write(context, line);
  }
  Write(context, ButtonMarkup(gallery, "id_buttonRight", d.next, "btnright.gif", "btnrgtoff.gif"));
  snprintf(line, sizeof line,
           "</tr><tr><tx colspan=\"%d\" style=\"border-top-style:groove;border-top-width:2;"
           "border-top-color:threedhighlight\"><p id=\"id_header\" class=\"PhotoGalleryText\">&nbsp;</p></tx>",
           across + 2);
  Write(context, line);
  Write(context, "</tr></table></div>");
  Write(context, "<p style=\"margin-top:6.0pt;text-align:center;\" align=\"center\">");
  // An empty folder has no first picture to index; the paragraph around it is written all the
  // same.
  if (!gallery.pictures.empty()) {
    // The width and height are the record's limits, not the size of the file: a 400 by 300 picture
    // under limits of 800 by 600 is still written as 800 by 600. The onload handler is called once
    // the picture is there.
    snprintf(line, sizeof line,
             "<img id=\"id_image\" src=\"./%s/%s.jpg\" width=\"%d\" height=\"%d\" border=\"2\" "
             "onload=\"JavaScript:PhotoGalleryResizeImage();\" style=\"border:groove threedhighlight;\"%s",
             EscapeXmlText(gallery.name).c_str(), EscapeXmlText(gallery.pictures[0]).c_str(), d.iw, d.ih,
             EmptyElementEnd(context));
    Write(context, line);
  }
  Write(context, "</p>");
  // The off pictures of the buttons come with the others, so that the
  // buttons show before the script has run.
  for (const char* picture : {"btnleft.gif", "btnright.gif", "btnnone.gif", "btnlftoff.gif", "btnrgtoff.gif"}) {
    CopyInstalled(context, picture, context->imageFolder);
  }
}

// Writes two blocks: one shown at first with a waiting text, and one hidden that holds the real
// layout. The thumbnail table is left without rows for PhotoGallery.js to fill, so the element ids
// are the link between this markup and the script.
void WriteVertical(const Gallery& gallery, const std::string& caption) {
  BuildContext* context = gallery.context;
  const AddPhotoData& d = *gallery.data;
  char line[1024];
  Write(context, "<div id=\"id_loading\">");
  // This text is written as it stands, not through a format, so its percent sign is single.
  Write(context, "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"99%\">");
  snprintf(line, sizeof line, "<tr><tx width=\"%d\" valign=\"top\">%s</tx></tr>", d.tw + 30, "&#160;");
  Write(context, line);
  Write(context, "<tr><td valign=\"top\">");
  Write(context, "<p class=\"PhotoGalleryText\">" + caption + "</p>");
  int width = 0, height = 0, bits = 0;
  const std::string clipSource = ProgramFile(std::string(kInstalled) + "\\PhotoGalleryClip.gif");
  // The size is read from the installed file before it is copied. When the clip is missing,
  // unreadable or not copied, its paragraph is left out and the page refers to no picture that is
  // not there.
  if (!clipSource.empty() && GetImageFileInfo(clipSource.c_str(), &width, &height, &bits)) {
    const std::string clip = CopyInstalled(context, "PhotoGalleryClip.gif", context->imageFolder);
    if (!clip.empty()) {
      Write(context, Markup("<p class=\"PhotoGalleryText\"><img src=\"%s\" width=\"%d\" height=\"%d\"%S</p>",
                            clip.c_str(), static_cast<unsigned>(width), static_cast<unsigned>(height),
                            EmptyElementEnd(context)));
    }
  }
  Write(context,
        "<p id=\"id_loadingheader\" class=\"PhotoGalleryText\">&#160;</p>"
        "<p class=\"PhotoGalleryText\">Please wait ...</p>");
  Write(context, "</td></tr></table></div>");
  Write(context, "<div id=\"id_loaded\" style=\"display:none;\">");
  Write(context, "<table id=\"id_divphoto\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"99%\"><tr>");
  snprintf(line, sizeof line, "<td width=\"%d\" valign=\"top\">", d.tw + 30);
  Write(context, line);
  // The scrolling box is as wide as the cell around it, 30 pixels more than the thumbnail limit:
  // 130 for a limit of 100. A change to the 30 has to be made in the loading block and the cell as
  // well.
  snprintf(line, sizeof line,
           "<div id=\"id_divthumb\" style=\"width:%dpx;height:100px;overflow:auto;border-width:3;"
           "border-style:inset;border-color:buttonface;\">",
           d.tw + 30);
  Write(context, line);
  Write(context,
        "<table id=\"id_divtable\" width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "onselectstart=\"javascript:return false;\">");
  Write(context, "</table></div></td>");
  // The caption stands in this block and in the loading block, so that it shows whichever of the
  // two is displayed.
  Write(context, "<td valign=\"top\"><p class=\"PhotoGalleryText\">" + caption +
                     "</p><p id=\"id_imageholder\" style=\"margin-top:6.0pt;margin-bottom:0pt;text-align:center;\" "
                     "align=\"center\"></p><p id=\"id_header\" class=\"PhotoGalleryText\">&#160;</p></td></tr></table>");
  Write(context, "</div>");
}

// The runtime is linked before the gallery's markup: the picture's onload
// handler calls into it, and a picture can finish loading while a script
// linked after it is still being read.
void WriteScriptLink(const Gallery& gallery) {
  BuildContext* context = gallery.context;
  const std::string script = CopyInstalled(context, "PhotoGallery.js", "");
  Write(context, "<script type=\"text/javascript\" src=\"" + EscapeXmlText(script) + "\"></script>");
}

// Has to follow both the runtime link and the layout: the block calls a runtime function as soon
// as the browser reads it, and the elements of the layout must be in the page by then.
void WriteScriptData(const Gallery& gallery, int across) {
  BuildContext* context = gallery.context;
  Write(context, "<script type=\"text/javascript\">");
  // Script engines take this mark as the start of a one-line comment, so the line break after it
  // is needed; without it the first variable would be lost. The closing mark is put behind two
  // slashes for the same reason.
  Write(context, "<!--\r\n");
  Write(context, std::string("  var fVertical=") + ((gallery.data->attr & PHOTO_VERTICAL) ? "true" : "false") +
                     ";\r\n");
  // Browsers do not decode entities inside an HTML script element, so names are escaped for a
  // script string here and not as XML text.
  Write(context, "  var sImagesDir=\"" + ScriptString(gallery.name) + "\";\r\n");
  Write(context, "  var wImagesAcrossPage=" + std::to_string(across) + ";\r\n");
  Write(context, "  var wImagesTotal=" + std::to_string(gallery.pictures.size()) + ";\r\n");
  Write(context, "  var aImages=new Array(wImagesTotal);\r\n");
  for (size_t i = 0; i < gallery.pictures.size(); ++i) {
    Write(context, "  aImages[" + std::to_string(i) + "]=\"" + ScriptString(gallery.pictures[i]) + "\";\r\n");
  }
  // Comes last because it runs at once and the variables above must have their values.
  Write(context, "  PhotoGalleryScrollLeft();\r\n");
  Write(context, "//-->");
  Write(context, "</script>");
}

void AddCss(const Gallery& gallery) {
  BuildContext* context = gallery.context;
  if (!context->services.AddCssStringRecord) return;
  const AddPhotoData& d = *gallery.data;
  // The second argument is a CSS system colour name that stands in when the record sets no colour;
  // a gallery with default settings gets menutext for its text.
  const std::string T = CssColorOr(d.fore, "menutext"), K = CssColorOr(d.back, "threedface"),
                    H = CssColorOr(d.high, "threedhighlight"), S = CssColorOr(d.low, "threedshadow");
  auto rule = [&](const char* selector, const std::string& declarations) {
    context->services.AddCssStringRecord(context, selector, declarations.c_str());
  };
  // Takes the sides in the CSS order of top, right, bottom, left. The highlight at the top and
  // left with the shadow at the right and bottom looks raised; the two exchanged look pressed in.
  auto borders = [](const std::string& top, const std::string& right, const std::string& bottom,
                    const std::string& left) {
    return "border-top-width:1px;border-top-style:solid;border-top-color:" + top +
           ";border-right-width:1px;border-right-style:solid;border-right-color:" + right +
           ";border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:" + bottom +
           ";border-left-width:1px;border-left-style:solid;border-left-color:" + left + ";";
  };
  rule("img.PhotoGalleryImage", "border-color:" + H + ";border-style:groove;cursor:pointer;");
  rule("p.PhotoGalleryText",
       "margin-top:0cm;margin-bottom:0cm;font-size:8pt;font-family:Arial;font-weight:bold;"
       "text-align:center;color:" +
           T + ";");
  if (d.attr & PHOTO_VERTICAL) {
    rule("td.PhotoGalleryThumb", "text-align:center;width:100%;height:" + std::to_string(d.th + 12) +
                                     "px;border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:" + T +
                                     ";");
    // The remaining rules are for the thumbnail strip and the scroll buttons, which only the
    // horizontal layout writes.
    return;
  }
  rule("table.PhotoGalleryThumbs", "background-color:" + K + ";" + borders(H, S, S, H) +
                                       "padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px;");
  rule(".PhotoGalleryButtonText", "font-family:tahoma;font-size:8pt;color:menutext;");
  const std::string raised = "padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px;";
  // Both paddings add up to 2 pixels across and 2 down, so a pressed button keeps its size while
  // its content moves one pixel right and down.
  const std::string pressed = "padding-top:2px;padding-right:0px;padding-bottom:0px;padding-left:2px;";
  const std::string margins = "margin-top:0px;margin-right:2px;margin-bottom:0px;margin-left:2px;";
  // All four borders have the background's colour: they cannot be seen on it but take up their
  // pixel, so nothing moves when another state gives them visible colours.
  rule(".PhotoGalleryOff", "cursor:pointer;" + borders(K, K, K, K) + raised + margins);
  rule(".PhotoGalleryOver", "cursor:pointer;" + borders(H, S, S, H) + raised + margins);
  rule(".PhotoGalleryDown", "cursor:pointer;" + borders(S, H, H, S) + pressed + margins);
  rule(".PhotoGalleryPress", "cursor:pointer;" + borders(S, H, H, S) + pressed + margins);
}

// Trailing separators go first, as the search would otherwise find an empty last part:
// "C:\Trips\Holiday\" gives "Holiday". A name without a separator comes back whole.
std::string LastName(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

void WriteGallery(RecordNode* owner, BuildContext* context) {
  RecordNode* record = tslplugin::FindPropertyOf(owner, REC_ADD_PHOTO);
  if (!record || !context || !context->services.WriteToHtmlFile) return;
  Gallery gallery{context, RecordData<AddPhotoData>(record), "", "", {}};
  char folder[MAX_PATH + 1];
  // The macros are expanded in a copy, so the record keeps the folder as the author wrote it.
  snprintf(folder, sizeof folder, "%s", gallery.data->dir);
  // A folder too long with its macro filled in names no folder of the
  // author's: the gallery would show none of its pictures.
  if (!ExpandPathMacros(context->projectPath, folder, sizeof folder)) {
    Report(REPORT_ERROR, IDS_PLUGIN_PATH_NOT_EXPANDED, gallery.data->dir);
    return;
  }
  gallery.folder = folder;
  // The search pattern and the file paths add their own separator to this folder.
  while (!gallery.folder.empty() && (gallery.folder.back() == '\\' || gallery.folder.back() == '/')) {
    gallery.folder.pop_back();
  }
  gallery.name = LastName(gallery.folder);
  Report(REPORT_PLAIN, IDS_MODGALLERY_CREATING, gallery.name.c_str());
  MakePictures(gallery);
  // Escaped once, here, for both layouts; escaping it again there would show the entities as text.
  // An empty caption falls back to the folder's name.
  const std::string caption = Markup("%s", gallery.data->caption[0] ? gallery.data->caption : gallery.name.c_str());
  const bool vertical = gallery.data->attr & PHOTO_VERTICAL;
  if (!gallery.pictures.empty()) WriteScriptLink(gallery);
  int across = static_cast<int>(gallery.pictures.size());
  if (vertical) {
    WriteVertical(gallery, caption);
  } else {
    // Only the horizontal layout limits the count: ten pictures with a setting of 4 give 4 here,
    // while the vertical layout passes all ten to the script.
    across = std::min(std::clamp(gallery.data->images, 1, kMostVisibleThumbnails), across);
    WriteHorizontal(gallery, caption);
  }
  if (!gallery.pictures.empty()) WriteScriptData(gallery, across);
  AddCss(gallery);
}

// Works on the folder as stored, before macros are expanded. snprintf returns the length the whole
// text would have, so a cut text is counted as what fits: 300 characters in a buffer of 260 give
// 259. A formatting error gives 0.
int DescribeGallery(const RecordNode* record, char* text, size_t size) {
  const std::string format = tslplugin::LoadModuleString(IDS_MODGALLERY_PAGE_INFO);
  const int length = snprintf(text, size, format.c_str(), LastName(RecordData<AddPhotoData>(record)->dir).c_str());
  return length < 0 ? 0 : (static_cast<size_t>(length) < size ? length : static_cast<int>(size) - 1);
}

}  // namespace modgallery
