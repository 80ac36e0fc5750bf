// The control keeps its texts in the ANSI code page, as the data files and
// the list windows do; the browser and scripts speak BSTRs.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace qrtoc {

std::string ToAnsi(std::wstring_view text);
inline std::string ToAnsi(BSTR text) { return text ? ToAnsi(std::wstring_view(text, SysStringLen(text))) : ""; }
std::wstring ToWide(std::string_view ansi);
// A new BSTR of the text (null only when out of memory).
BSTR ToBstr(std::string_view ansi);

// Owns a BSTR made from a text.
class BstrText {
 public:
  explicit BstrText(std::string_view ansi) : b_(ToBstr(ansi)) {}
  ~BstrText() { SysFreeString(b_); }
  BstrText(const BstrText&) = delete;
  BstrText& operator=(const BstrText&) = delete;
  BSTR Get() const { return b_; }

 private:
  BSTR b_;
};

}  // namespace qrtoc
