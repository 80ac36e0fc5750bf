/*
 * Turns the designer's row texts into grid rows, their values into a button description, and that
 * description into a name for the picture files. A row's text is split once into its grid part and
 * its default; from then on only the value changes. The button is read from the values by
 * position, not by name, so the order of the row texts is part of the contract. Values that cannot
 * be read fall back to a default.
 */
#include "kit/gallery/gallery_button_rows.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "common/text/text_compare.h"
#include "common/files/file_checks.h"
#include "convert/shared/topic_writer.h"

namespace kit {

namespace {

// "#RRGGBB" as the designer keeps colours, red and blue exchanged; false
// for anything else.
bool ReadColour(const std::string& value, COLORREF* colour) {
  // "#FF8000" is stored as 0xFF8000, which a COLORREF would read as blue FF and red 00. On false
  // the caller's colour is untouched and so keeps its default.
  if (value.size() != 7 || value[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!isxdigit(static_cast<unsigned char>(value[i]))) return false;
  *colour = static_cast<COLORREF>(std::strtoul(value.c_str() + 1, nullptr, 16));
  return true;
}

// The value's place among the row's choices.
int ChoiceIndex(const GalleryButtonRow& row, int fallback) {
  int index = 0;
  size_t start = 0;
  for (;;) {
    const size_t comma = row.row.choices.find(',', start);
    // After the last comma the length is npos, so substr takes the rest of the list. With choices
    // "A,B,C" the value "b" gives 1.
    const std::string choice = row.row.choices.substr(start, comma == std::string::npos ? comma : comma - start);
    if (EqualNoCase(choice.c_str(), row.value.c_str())) return index;
    if (comma == std::string::npos) return fallback;
    start = comma + 1;
    ++index;
  }
}

// A width or height: "Automatic" (or anything not a number) reads as 0.
int ReadSize(const std::string& value) {
  // atoi gives 0 for text without a leading number; sizes outside 1 to 4095 also become 0, which
  // means automatic.
  const int size = std::atoi(value.c_str());
  return size > 0 && size < 4096 ? size : 0;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

GalleryButtonRow ParseGalleryButtonRow(UINT id, const std::string& text) {
  // Only the first colon divides, so a default may hold colons itself. Without one, the whole text
  // is the grid part and the value stays empty.
  const size_t colon = text.find(':');
  GalleryButtonRow row{ParseCssGridRow(id, text.substr(0, colon).c_str()), ""};
  if (colon != std::string::npos) row.value = text.substr(colon + 1);
  // The kind "N" arrives as a choice list whose only entry is "N"; it becomes a spin row, and the
  // list is cleared so that "N" is not offered as a choice.
  if (row.row.flags == PRF_CHOICES && row.row.choices == "N") {
    row.row.flags = PRF_SPIN;
    row.row.choices.clear();
  }
  return row;
}

GalleryButton GalleryButtonFromRows(const std::vector<GalleryButtonRow>& rows) {
  GalleryButton button;
  button.weight = 100;
  button.textPosition = PLACE_CENTRE;
  button.imagePosition = PLACE_LEFT;
  // The rows by their place among those that hold a value.
  std::vector<const GalleryButtonRow*> values;
  // Headings hold no value and are left out, so they can be added or moved without shifting the
  // positions read below. A new value row in the middle would shift them.
  for (const GalleryButtonRow& row : rows)
    if (row.row.flags != PRF_BOLD) values.push_back(&row);
  auto at = [&](size_t i) -> const GalleryButtonRow* { return i < values.size() ? values[i] : nullptr; };
  if (auto* row = at(0)) button.caption = row->value;
  if (auto* row = at(1)) button.font = row->value;
  if (auto* row = at(2)) button.size = std::atoi(row->value.c_str());
  if (auto* row = at(3)) button.weight = EqualNoCase(row->value.c_str(), "bold") ? 700 : 100;
  if (auto* row = at(4)) ReadColour(row->value, &button.text);
  if (auto* row = at(5)) ReadColour(row->value, &button.shadow);
  if (auto* row = at(6)) button.textPosition = ChoiceIndex(*row, button.textPosition);
  if (auto* row = at(7)) button.imageEnabled = EqualNoCase(row->value.c_str(), "true");
  if (auto* row = at(8)) button.image = row->value;
  if (auto* row = at(9)) button.imagePosition = ChoiceIndex(*row, button.imagePosition);
  if (auto* row = at(10)) button.width = ReadSize(row->value);
  if (auto* row = at(11)) button.height = ReadSize(row->value);
  if (button.size <= 0 || button.size > 200) button.size = 8;
  return button;
}

std::string GalleryButtonImageStem(const GalleryButton& button, const std::string& imagesFolder,
                                   bool dropHighBytes) {
  std::string caption = button.caption;
  // For a caption of blanks only the search gives npos, and erase then empties the whole string.
  caption.erase(0, caption.find_first_not_of(' '));
  std::string safe(caption.size() + 1, '\0');
  SanitizeFileName(caption.c_str(), safe.data(), 1, 0, dropHighBytes ? 1 : 0);
  safe.resize(std::strlen(safe.c_str()));
  std::string name;
  if (button.imageEnabled && !button.image.empty()) {
    name = BaseName(button.image);
    if (!safe.empty()) name += " - ";
  }
  name += safe;
  // With the name "Save" the tries are "Save ", "Save 2 ", "Save 3 " and so on, giving "Save
  // Up.gif" first. An empty name gives plain "Up.gif", then "2 Up.gif". One existing picture of
  // the three is enough to pass a stem over.
  for (int number = 1; number < 1000; ++number) {
    std::string stem = name;
    if (number > 1) stem += (stem.empty() ? "" : " ") + std::to_string(number);
    if (!stem.empty()) stem += " ";
    const std::string path = imagesFolder + "\\" + stem;
    if (!tsl::IsExistingFile(path + "Up.gif") && !tsl::IsExistingFile(path + "Down.gif") &&
        !tsl::IsExistingFile(path + "Over.gif"))
      return path;
  }
  return imagesFolder + "\\" + name + " ";
}

}  // namespace kit
