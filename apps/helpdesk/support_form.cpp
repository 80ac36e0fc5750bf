// The support form: a modeless dialog whose fields are filled from the
// caller's command line, the installed software and the settings; Send
// checks the required fields, remembers the user's details and mails the
// filled template.
#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "apps/helpdesk/helpdesk.h"
#include "apps/helpdesk/helpdesk_ids.h"
#include "common/dialogs/message_box.h"
#include "common/controls/control_class.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace helpdesk {

namespace {

constexpr char kFormClass[] = "DD_TECHSUPPORT";
constexpr const char* kTemplateName = tsl::runtime::kSupportRequestForm;
constexpr char kAccountKey[] = "Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001";

struct FieldLimit {
  int id;
  int characters;
};
constexpr FieldLimit kLimits[] = {
    {IDC_SUPPORT_PRODUCT, 80},
    {IDC_SUPPORT_WORD, 32},
    {IDC_SUPPORT_WINDOWS, 32},
    {IDC_SUPPORT_PREMIUM, 32},
    {IDC_SUPPORT_BROWSER, 128},
    {IDC_SUPPORT_BUILDING, 80},
    {IDC_SUPPORT_CONTENTS, 80},
    {IDC_SUPPORT_NAME, 128},
    {IDC_SUPPORT_COMPANY, 128},
    {IDC_SUPPORT_EMAIL, 128},
    {IDC_SUPPORT_PHONE, 32},
    {IDC_SUPPORT_DETAILS, 30000},
};
// The fields a request needs, in the order they are checked.
constexpr int kRequired[] = {IDC_SUPPORT_PRODUCT, IDC_SUPPORT_WORD, IDC_SUPPORT_WINDOWS,
                             IDC_SUPPORT_BROWSER, IDC_SUPPORT_NAME, IDC_SUPPORT_EMAIL,
                             IDC_SUPPORT_COMPANY, IDC_SUPPORT_PHONE, IDC_SUPPORT_DETAILS};

// A settings text with a trailing backslash removed; empty when missing.
std::string ReadSetting(const char* key, const char* name) {
  char value[MAX_PATH] = "";
  if (!ReadUserString(key, name, value, sizeof(value))) return {};
  std::string text = value;
  if (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}
std::string ReadOption(const char* name) { return ReadSetting(TSL_OPTIONS_KEY, name); }

std::string FirstOf(std::initializer_list<std::string> candidates) {
  for (const std::string& candidate : candidates)
    if (!candidate.empty()) return candidate;
  return {};
}

// The field's text whole: its limit counts letters, and a letter of most
// scripts takes two to four bytes in UTF-8.
std::string FieldText(HWND form, int id) { return tsl::WindowTextUtf8(GetDlgItem(form, id)); }

// Started by hand, with no caller named, the request is about the suite
// the helpdesk belongs to: its own product and version, not an empty
// field the user has to look up.
std::string OwnModulePath(HWND form) {
  return tsl::ModuleFilePath(reinterpret_cast<HMODULE>(GetWindowLongPtrA(form, GWLP_HINSTANCE)));
}

void Fill(HWND form, const Arguments& arguments) {
  for (const FieldLimit& limit : kLimits)
    SendDlgItemMessageA(form, limit.id, EM_LIMITTEXT, static_cast<WPARAM>(limit.characters), 0);
  auto set = [form](int id, const std::string& text) { tsl::SetItemTextUtf8(form, id, text.c_str()); };
  set(IDC_SUPPORT_PRODUCT, ProductText(arguments.module.empty() ? OwnModulePath(form) : arguments.module));
  set(IDC_SUPPORT_WORD, WordVersionText());
  set(IDC_SUPPORT_WINDOWS, WindowsVersionText());
  set(IDC_SUPPORT_BROWSER, BrowserText(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(form, GWLP_HINSTANCE))));
  set(IDC_SUPPORT_BUILDING, arguments.engine);
  set(IDC_SUPPORT_CONTENTS, arguments.contents);
  set(IDC_SUPPORT_NAME, FirstOf({ReadOption("SupportUser"), ReadSetting(kAccountKey, "SMTP Display Name"),
                                 ReadOption("User")}));
  set(IDC_SUPPORT_COMPANY, ReadOption("SupportCompany"));
  set(IDC_SUPPORT_EMAIL, FirstOf({ReadOption("SupportAddress"), ReadSetting(kAccountKey, "SMTP Email Address")}));
  set(IDC_SUPPORT_PHONE, ReadOption("SupportPhone"));
}

SupportFields ReadFields(HWND form) {
  SupportFields fields;
  fields.product = FieldText(form, IDC_SUPPORT_PRODUCT);
  fields.word = FieldText(form, IDC_SUPPORT_WORD);
  fields.windows = FieldText(form, IDC_SUPPORT_WINDOWS);
  fields.premium = FieldText(form, IDC_SUPPORT_PREMIUM);
  fields.browser = FieldText(form, IDC_SUPPORT_BROWSER);
  fields.building = FieldText(form, IDC_SUPPORT_BUILDING);
  fields.contents = FieldText(form, IDC_SUPPORT_CONTENTS);
  fields.name = FieldText(form, IDC_SUPPORT_NAME);
  fields.company = FieldText(form, IDC_SUPPORT_COMPANY);
  fields.email = FieldText(form, IDC_SUPPORT_EMAIL);
  fields.phone = FieldText(form, IDC_SUPPORT_PHONE);
  fields.details = FieldText(form, IDC_SUPPORT_DETAILS);
  return fields;
}

// The user's details are offered first next time. A detail not stored is
// only typed again then; the request itself was sent.
void RememberUser(const SupportFields& fields) {
  (void)WriteOption(fields.name.substr(0, 259).c_str(), "SupportUser");
  (void)WriteOption(fields.email.substr(0, 259).c_str(), "SupportAddress");
  (void)WriteOption(fields.company.substr(0, 259).c_str(), "SupportCompany");
  (void)WriteOption(fields.phone.substr(0, 31).c_str(), "SupportPhone");
}

// The name of a field as its label before it reads: without the
// underlined key's marker, up to its colon or full stop.
std::string FieldName(HWND field) {
  char label[128] = "";
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(GetWindow(field, GW_HWNDPREV)), label, sizeof(label));
  std::string name;
  for (const char* c = label; *c && *c != ':' && *c != '.'; ++c) {
    if (*c != '&') name += *c;
  }
  return name;
}

void OnSend(HWND form) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(form, GWLP_HINSTANCE));
  for (int id : kRequired) {
    if (GetWindowTextLengthW(GetDlgItem(form, id)) == 0) {
      // The author hears which field is missing, not only that one is.
      const std::string name = FieldName(GetDlgItem(form, id));
      ShowMessageBox(form, instance, MAKEINTRESOURCEA(name.empty() ? IDS_SUPPORT_FILL_ALL : IDS_SUPPORT_FILL_FIELD),
                     name.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(form, id));
      return;
    }
  }
  const SupportFields fields = ReadFields(form);
  RememberUser(fields);

  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (!program.found()) {
    (void)DisplayMessageBox(form, program.Problem(kTemplateName).c_str(), nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  const std::string templatePath = program.File(kTemplateName);
  BodyParts parts;
  GetLocalTime(&parts.now);
  parts.modules = ModuleVersionList();
  parts.registry = RegistryDumps();
  SupportMail mail;
  if (!FillSupportTemplate(templatePath.c_str(), fields, parts, &mail.body)) {
    ShowMessageBox(form, instance, MAKEINTRESOURCEA(IDS_SUPPORT_CANT_OPEN), templatePath.c_str(), nullptr,
                   MB_OK | MB_ICONERROR);
    return;
  }
  char subject[128] = "";
  LoadStringUtf8(instance, IDS_SUPPORT_SUBJECT, subject, sizeof(subject));
  mail.subject = subject;
  mail.senderName = fields.name;
  mail.senderAddress = fields.email;
  if (SendSupportMail(form, mail)) DestroyWindow(form);
}

INT_PTR CALLBACK FormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWindowInWorkArea(form);
      Fill(form, *reinterpret_cast<const Arguments*>(lParam));
      SetFocus(GetDlgItem(form, IDC_SUPPORT_DETAILS));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) OnSend(form);
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(form);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(form);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool RegisterFormClass(HINSTANCE instance) {
  return RegisterDialogClassCopy(instance, kFormClass, LoadIconA(instance, MAKEINTRESOURCEA(IDI_HELPDESK)), nullptr) != 0;
}

void UnregisterFormClass(HINSTANCE instance) { UnregisterClassA(kFormClass, instance); }

HWND CreateSupportForm(HINSTANCE instance, const char* commandLine) {
  const Arguments arguments = ParseArguments(commandLine);
  return CreateModelessDialog(instance, MAKEINTRESOURCEA(IDD_SUPPORT_FORM), nullptr, FormProc,
                              reinterpret_cast<LPARAM>(&arguments));
}

int RunFormLoop(HWND form) {
  MSG message;
  while (IsWindow(form) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(form, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}

}  // namespace helpdesk
