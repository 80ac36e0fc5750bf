// Word as the kit sees it: Word's window classes in Word's tree (a main
// window "OpusApp" with a frame "_WwF" holding the document window "_WwB"
// and its pane "_WwG", and Word's status bar "_WwC"), a document that is a
// text, and the template's macros, which call ZepCommand as the kit's
// templates do and do Word's side of the work on that text. Ctrl+Shift+X
// (Ctrl+Shift+Y for the Author personality) typed into the document pane
// runs the macro that fetches the kit's request. Tests that hold the kit's
// code in their own process call its ZepCommand; the stand-in program
// calls the one TslZep.dll exports.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/zep_command.h"

namespace kittest {

using ZepCommandFunction = int(TSL_API*)(int kind, const char* input, char* output);

class WordStandIn {
 public:
  // One fetch of the wake-up macro: what ZepCommand(2) answered.
  struct Fetch {
    int result;
    std::string output;
  };

  WordStandIn(const char* caption, int x, int y, int width, int height) {
    RegisterClasses();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    main_ = CreateWindowExA(0, "OpusApp", caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height,
                            nullptr, nullptr, instance, this);
    RECT client;
    GetClientRect(main_, &client);
    status_ = CreateWindowExA(0, "_WwC", "", WS_CHILD | WS_VISIBLE, 0, client.bottom - kStatusHeight, client.right,
                              kStatusHeight, main_, nullptr, instance, this);
    frame_ = CreateWindowExA(0, "_WwF", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                             client.bottom - kStatusHeight, main_, nullptr, instance, this);
    document_ = NewDocumentWindow();
    ShowWindow(main_, SW_SHOW);
    UpdateWindow(main_);
  }
  ~WordStandIn() {
    if (IsWindow(main_)) DestroyWindow(main_);
  }
  WordStandIn(const WordStandIn&) = delete;
  WordStandIn& operator=(const WordStandIn&) = delete;

  HWND main() const { return main_; }
  HWND frame() const { return frame_; }
  HWND document() const { return document_; }
  HWND pane() const { return GetWindow(document_, GW_CHILD); }
  HWND status() const { return status_; }

  // Opens another document window in the frame, as Word does for a new
  // document; it becomes the one the stand-in works on.
  HWND NewDocumentWindow() {
    RECT client;
    GetClientRect(frame_, &client);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    document_ = CreateWindowExA(0, "_WwB", "Document", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME |
                                WS_CLIPCHILDREN, 0, 0, client.right, client.bottom, frame_, nullptr, instance, this);
    RECT inside;
    GetClientRect(document_, &inside);
    CreateWindowExA(0, "_WwG", "", WS_CHILD | WS_VISIBLE, 0, 0, inside.right, inside.bottom, document_, nullptr,
                    instance, this);
    return document_;
  }

  // ---- the template's macros ----

  // The kit's entry point the macros call.
  ZepCommandFunction zepCommand = nullptr;

  // The macro of the wake-up shortcut, also run when a template starts:
  // fetches the kit's request (with none waiting, the kit docks its panel).
  int FetchRequest() {
    WakeUpMacro();
    return fetches.back().result;
  }
  // Tells the kit which document is open (1 when the project lists it).
  int RegisterDocument(const char* path) {
    char output[kit::kZepOutputBytes];
    return zepCommand(52, path, output);
  }
  // Tells the kit the document was saved under the path; the kit saves a
  // modified project with it.
  int DocumentSaved(const char* path) {
    char output[kit::kZepOutputBytes];
    return zepCommand(58, path, output);
  }

  // Inserts a topic field: ZepCommand(5) with the selected text, then the
  // field code of the topic (53) takes the selection's place.
  int InsertTopic(const char* selection) {
    char output[kit::kZepOutputBytes];
    const int result = zepCommand(5, selection, output);
    if (result == 5 && zepCommand(53, "", output) > 0) InsertField(selection, output);
    return result;
  }
  // Inserts a link field: ZepCommand(6) with the selected text, then the
  // link's field code (54).
  int InsertLink(const char* selection) {
    char output[kit::kZepOutputBytes];
    const int result = zepCommand(6, selection, output);
    if ((result == 8 || result == 15) && zepCommand(54, "", output) >= 0) InsertField(selection, output);
    return result;
  }

  // Word's document: its text, with each field as "{code}".
  std::string text;
  // What the wake-up macro fetched, in order, and the keys the pane saw.
  std::vector<Fetch> fetches;
  std::vector<UINT> keys;

 private:
  static constexpr int kStatusHeight = 22;

  // The field replaces the selected words, as Word's field insertion does;
  // words the document does not hold get the field at its end.
  void InsertField(const char* selection, const char* code) {
    const std::string field = std::string("{") + code + "}";
    const size_t at = *selection ? text.find(selection) : std::string::npos;
    if (at == std::string::npos) {
      text += field;
    } else {
      text.replace(at, strlen(selection), field);
    }
    InvalidateRect(pane(), nullptr, TRUE);
  }

  // The macro bound to the wake-up shortcut: fetch the request, do Word's
  // part, report back.
  void WakeUpMacro() {
    char output[kit::kZepOutputBytes];
    const int result = zepCommand(2, "", output);
    fetches.push_back({result, output});
  }

  void OnKey(UINT message, WPARAM key) {
    keys.push_back(message == WM_KEYDOWN ? static_cast<UINT>(key) : static_cast<UINT>(key) | 0x10000);
    if (key == VK_CONTROL) control_ = message == WM_KEYDOWN;
    if (key == VK_SHIFT) shift_ = message == WM_KEYDOWN;
    if (message == WM_KEYDOWN && control_ && shift_ && key == static_cast<WPARAM>(shortcut)) WakeUpMacro();
  }

 public:
  // 'X' for the kit's templates, 'Y' for the Author personality's.
  int shortcut = 'X';

 private:
  static WordStandIn* Of(HWND window) {
    return reinterpret_cast<WordStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    WordStandIn* word = Of(window);
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    const std::string type = name;
    switch (message) {
      case WM_SIZE:
        // Word fills a frame with its document window, and a document
        // window with its pane.
        if (type == "_WwF" || type == "_WwB") {
          if (HWND child = GetWindow(window, GW_CHILD)) {
            if (type == "_WwB") MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            else if (word) MoveWindow(word->document_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
          }
        }
        if (type == "OpusApp" && word && word->frame_) {
          MoveWindow(word->status_, 0, HIWORD(lParam) - kStatusHeight, LOWORD(lParam), kStatusHeight, TRUE);
          MoveWindow(word->frame_, 0, 0, LOWORD(lParam), HIWORD(lParam) - kStatusHeight, TRUE);
        }
        return 0;
      case WM_KEYDOWN:
      case WM_KEYUP:
        if (type == "_WwG" && word) word->OnKey(message, wParam);
        return 0;
      case WM_PAINT:
        if (type == "_WwG" || type == "_WwC") {
          PAINTSTRUCT paint;
          HDC dc = BeginPaint(window, &paint);
          RECT client;
          GetClientRect(window, &client);
          FillRect(dc, &client, GetSysColorBrush(type == "_WwG" ? COLOR_WINDOW : COLOR_BTNFACE));
          SetBkMode(dc, TRANSPARENT);
          const std::string shown = type == "_WwG" && word ? word->text : std::string("Page 1  Sec 1");
          InflateRect(&client, -6, -4);
          DrawTextA(dc, shown.c_str(), -1, &client, DT_WORDBREAK);
          EndPaint(window, &paint);
          return 0;
        }
        break;
      default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  static void RegisterClasses() {
    for (const char* name : {"OpusApp", "_WwF", "_WwB", "_WwG", "_WwC"}) {
      WNDCLASSA windowClass = {};
      windowClass.lpfnWndProc = Proc;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
      windowClass.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
      windowClass.lpszClassName = name;
      RegisterClassA(&windowClass);
    }
  }

  HWND main_ = nullptr;
  HWND frame_ = nullptr;
  HWND document_ = nullptr;
  HWND status_ = nullptr;
  bool control_ = false;
  bool shift_ = false;
};

}  // namespace kittest
