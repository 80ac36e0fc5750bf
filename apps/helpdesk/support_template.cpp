// The mail body: the template file with its "%" placeholders replaced by
// the form's fields, the time, the module versions and the registry dump.
// The body grows as needed, so a long problem description and a large
// dump both arrive whole.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "apps/helpdesk/helpdesk.h"
#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"

namespace helpdesk {

namespace {

// Field texts are read as the form holds them: 127 characters unless the
// field has a larger limit.
constexpr size_t kFieldCharacters = 127;
constexpr size_t kDetailsCharacters = 29999;
constexpr size_t kPhoneCharacters = 31;

std::string Cut(const std::string& text, size_t characters) { return text.substr(0, characters); }

bool ReadWholeFile(const char* path, std::string* bytes) {
  auto file = std::make_unique<BufferedFile>();
  if (!OpenBufferedFile(file.get(), path, GENERIC_READ)) return false;
  char byte;
  while (ReadBufferedByte(file.get(), &byte)) bytes->push_back(byte);
  const bool read = !file->readFailed;
  CloseReadBufferedFile(file.get());
  return read;
}

// A template saved as UTF-16 (it begins with FF FE) is read as the
// system's code page, as the mail's text is.
std::string AsAnsi(const std::string& bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return bytes;
  std::wstring wide((bytes.size() - 2) / 2, L'\0');
  for (size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                   static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
  return tsl::Utf8ToCodePage(tsl::WideToUtf8(wide), CP_ACP);
}

std::string TimeText(const SYSTEMTIME& now) {
  char text[64];
  snprintf(text, sizeof(text), "%d:%d %d/%d/%d", now.wHour, now.wMinute, now.wDay, now.wMonth, now.wYear);
  return text;
}

std::string PremiumBanner(const std::string& number) {
  if (number.empty()) return {};
  return "***** URGENT PRIORITY SUPPORT REQUEST *****\r\nPremium support number: " + Cut(number, kFieldCharacters) +
         "\r\n\r\n";
}

std::string Replacement(char letter, const SupportFields& fields, const BodyParts& parts) {
  switch (letter) {
    case 'A': return TimeText(parts.now);
    case 'B': return Cut(fields.email, kFieldCharacters);
    case 'C': return Cut(fields.name, kFieldCharacters);
    case 'E': return Cut(fields.product, kFieldCharacters);
    case 'F': return Cut(fields.word, kFieldCharacters);
    case 'G': return Cut(fields.windows, kFieldCharacters);
    case 'H': return Cut(fields.building, kFieldCharacters);
    case 'I': return Cut(fields.contents, kFieldCharacters);
    case 'J': return Cut(fields.browser, kFieldCharacters);
    case 'K': return Cut(fields.details, kDetailsCharacters);
    case 'L': return PremiumBanner(fields.premium);
    case 'M': return parts.modules;
    case 'N': return parts.registry;
    case 'O': return Cut(fields.company, kFieldCharacters);
    case 'P': return Cut(fields.phone, kPhoneCharacters);
    default: return {};  // an unknown placeholder goes with its "%"
  }
}

}  // namespace

bool FillSupportTemplate(const char* path, const SupportFields& fields, const BodyParts& parts, std::string* body) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  const std::string text = AsAnsi(bytes);
  body->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      body->push_back(text[i]);
    } else if (i + 1 < text.size()) {
      *body += Replacement(text[++i], fields, parts);
    }
  }
  return true;
}

}  // namespace helpdesk
