// The publishing settings of the current user, as the login dialog stores
// them under the Options key: server, user name, password, remote start
// folder and the option bits.
//
// The password is kept protected for the user (CryptProtectData) as a
// binary value; a plain text value that an earlier version wrote is still
// read, and is replaced by the protected form the next time it is saved.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

enum FtpOptionBits : DWORD {
  FTP_REPLACE_ALWAYS = 0x01,  // send every existing file, changed or not
  FTP_REPLACE = 0x10,         // replace existing files
  FTP_ADD = 0x20,             // add new files
  FTP_REMOVE = 0x40,          // remove files and folders deleted locally
  FTP_RESCAN = 0x80,          // scan the server rather than read its listing
};
constexpr DWORD kDefaultFtpOptions = FTP_REPLACE | FTP_ADD | FTP_REMOVE;  // 112 as the settings hold it
// The login dialog's choices; the bits above them belong to others.
constexpr DWORD kFtpDialogOptions = 0xFF;

// Each text is at most this many characters.
constexpr int kFtpTextChars = 260;

struct FtpSettings {
  std::string server;
  std::string user;
  std::string password;
  std::string startFolder;
  DWORD options = kDefaultFtpOptions;
  // The first text value that is there but could not be read whole (read
  // as empty), and the registry's answer: ERROR_MORE_DATA for one longer
  // than kFtpTextChars, ERROR_INVALID_DATATYPE for one that is no text.
  std::string unreadable;
  LONG unreadableStatus = ERROR_SUCCESS;
};

FtpSettings ReadFtpSettings();
// Writes all five values; false when the Options key cannot be written.
[[nodiscard]] bool WriteFtpSettings(const FtpSettings& settings);

}  // namespace kit
