// The contents styles' button pictures: toolbar buttons and letter
// buttons in the system's button colours, drawn on the shared canvas.
#include "plugins/navigation/modtoc/deft_toc.h"

#include "common/imaging/image_files.h"
#include "plugins/shared/picture_canvas.h"

namespace modtoc {

using tslplugin::ButtonPicture;
using tslplugin::MeasureText;
using tslplugin::SaveButtonPicture;

bool DrawToolbarButtonPicture(const std::string& path, const std::string& iconPath,
                              const std::string& text, PictureSize* size) {
  ButtonPicture picture;
  picture.text = text;
  picture.iconPath = iconPath;
  picture.face = GetSysColor(COLOR_BTNFACE);
  picture.textColor = GetSysColor(COLOR_BTNTEXT);
  picture.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  picture.shadow = GetSysColor(COLOR_BTNSHADOW);
  picture.width = MeasureText(picture.font, text).cx + 28;
  picture.height = 23;
  picture.iconX = 2;
  picture.iconY = 2;
  picture.textX = 2 + 20;
  picture.textY = 2 + 2;
  size->width = picture.width;
  size->height = picture.height;
  return SaveButtonPicture(picture, path);
}

bool DrawLetterPicture(const std::string& path, const std::string& letter, PictureSize* size) {
  ButtonPicture picture;
  picture.text = letter;
  // A letter of any script, in whatever face has it, is drawn in plain
  // pixels: smoothed at 11 pixels, a Hangul or Chinese letter fades to a
  // few grey dots.
  picture.font.quality = NONANTIALIASED_QUALITY;
  picture.face = GetSysColor(COLOR_BTNFACE);
  picture.textColor = GetSysColor(COLOR_BTNTEXT);
  picture.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  picture.shadow = GetSysColor(COLOR_BTNSHADOW);
  const SIZE m = MeasureText(picture.font, "M");
  picture.width = m.cx + 4;
  picture.height = m.cy;
  picture.textX = -1;
  picture.textY = -1;
  size->width = picture.width;
  size->height = picture.height;
  return SaveButtonPicture(picture, path);
}

bool ReadPictureSize(const std::string& path, PictureSize* size) {
  int bits = 0;
  return GetImageFileInfo(path.c_str(), &size->width, &size->height, &bits) != 0;
}

}  // namespace modtoc
