// helpdesk: the form that mails a support request. The program is this
// library and a WinMain; the tests drive the same functions in-process.
#pragma once

#include <windows.h>

#include <string>

namespace helpdesk {

// What the calling program says on the command line: -e the engine it
// builds for, -t its contents system, then its own module's path.
struct Arguments {
  std::string engine;
  std::string contents;
  std::string module;
};
Arguments ParseArguments(const char* commandLine);

// The texts of the form's fields, as the mail body uses them.
struct SupportFields {
  std::string product, word, windows, premium, browser, building, contents;
  std::string name, company, email, phone, details;
};

// What goes into the body besides the fields.
struct BodyParts {
  SYSTEMTIME now{};
  std::string modules;   // ModuleVersionList()
  std::string registry;  // RegistryDumps()
};

// The template at path with its placeholders replaced. False when the
// template cannot be opened.
bool FillSupportTemplate(const char* path, const SupportFields& fields, const BodyParts& parts, std::string* body);

// One line per installed module of the suite, from the program folder
// the Options name and the Windows folder.
std::string ModuleVersionList();
// The line of one module file ("" when the file is missing).
std::string ModuleVersionLine(const char* name, const std::string& path);

// The dump of one key below HKEY_CURRENT_USER with its subkeys; values
// whose names say they hold a secret are named without their data.
std::string RegistryDump(const char* subkey);
// The dumps the mail carries: the suite's settings and the macros' ones.
std::string RegistryDumps();

// The texts the form starts with.
std::string ProductText(const std::string& modulePath);
std::string WordVersionText();
std::string WindowsVersionText();
// The program that opens web pages and its version; "not known" (from
// texts' string table) for a version that cannot be read.
std::string BrowserText(HINSTANCE texts);

// The mail as Simple MAPI takes it.
struct SupportMail {
  std::string subject, body, senderName, senderAddress;
};
// The maker's support mailbox (without "SMTP:").
extern const char kSupportMailbox[];
// Hands the mail to MAPI32.DLL with the compose window, through
// MAPISendMailW where the client has it, else MAPISendMail in the system's
// code page; true when it went out. Failures are reported in message boxes.
[[nodiscard]] bool SendSupportMail(HWND owner, const SupportMail& mail);

// Registers the form's window class; false when it could not be
// registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterFormClass(HINSTANCE instance);
void UnregisterFormClass(HINSTANCE instance);
// Creates the form (modeless, centred, filled, focus in the details);
// null on failure.
HWND CreateSupportForm(HINSTANCE instance, const char* commandLine);
// Runs the form's message loop until the form is gone.
int RunFormLoop(HWND form);

}  // namespace helpdesk
