// Gallery content taken from Word's clipboard: the rich text as an RTF file
// and the picture Word puts beside it as an enhanced metafile, under names
// made from the time in the company's content folder.
#pragma once

#include <windows.h>

#include <string>

namespace designer {

// The clipboard's format of rich text.
UINT RichTextClipboardFormat();

// A new file name without extension in the content folder below the
// CompanyCatalogs folder (made when missing): the folder and the system
// time's 16 hexadecimal digits. Empty when the Options name no such folder.
std::string NewContentFileStem();

// Whether the file is one this program named with NewContentFileStem (a
// stem it handed out, with any extension): a file it made itself.
bool IsNewContentFile(const std::string& path);

// The two file names (".rtf" and ".emf") of the content folder below the
// CompanyCatalogs folder, which is made when missing; false when the
// Options name no such folder.
bool MakeClipboardFileNames(std::string* rtf, std::string* emf);

// Writes the clipboard's rich text byte for byte to `rtf` and, only then,
// its enhanced metafile to `emf`, which is emptied when the clipboard holds
// none; each whole (tsl::SaveWholeFile: a file marked read-only is not
// saved over). True when both were written; false, with the system's error
// kept and *failed (when given) naming the file, leaves no file of the item.
[[nodiscard]] bool WriteClipboardContent(HWND owner, const std::string& rtf, std::string* emf,
                                         std::string* failed = nullptr);

}  // namespace designer
