// Word as the kit sees it: Word's window classes in Word's tree (a main
// window "OpusApp" with a frame "_WwF" holding the document window "_WwB"
// and its pane "_WwG", and Word's status bar "_WwC"), a document that is a
// text, and the template's macros, which call ZepCommand as the kit's
// templates do and do Word's side of the work on that text. Ctrl+Shift+X
// (Ctrl+Shift+Y for the Author personality) typed into the document pane
// runs the macro that fetches the kit's request. Tests that hold the kit's
// code in their own process call its ZepCommand; the stand-in program
// calls the one TslZep.dll exports. The authoring templates' macros call
// TslAuthor's TessalineCommand the same way and do Word's side of each
// request the add-in ends a call with (PlayAuthorRequest).
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/word/zep_command.h"

namespace kittest {

using ZepCommandFunction = int(TSL_API*)(int kind, const char* input, char* output);
using TessalineCommandFunction = int(TSL_API*)(unsigned command, const char* input, char* output);
using TrovixCommandFunction = int(TSL_API*)(unsigned command, const char* argument, char* output);
// The authoring templates hand the add-in a buffer of a path's size.
constexpr int kAuthorOutputBytes = 261;

class WordStandIn {
 public:
  // One fetch of the wake-up macro: what ZEP_FETCH_REQUEST answered.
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
    document_ = CreateWindowExA(0, "_WwB", "Document", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN, 0, 0, client.right, client.bottom, frame_, nullptr, instance, this);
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
    return zepCommand(kit::ZEP_REGISTER_DOCUMENT, path, output);
  }
  // Tells the kit the document was saved under the path; the kit saves a
  // modified project with it.
  int DocumentSaved(const char* path) {
    char output[kit::kZepOutputBytes];
    return zepCommand(kit::ZEP_DOCUMENT_SAVED, path, output);
  }

  // Inserts a topic field: ZEP_INSERT_TOPIC with the selected text, then the
  // field code of the topic (53) takes the selection's place.
  int InsertTopic(const char* selection) {
    char output[kit::kZepOutputBytes];
    const int result = zepCommand(kit::ZEP_INSERT_TOPIC, selection, output);
    if (result == 5 && zepCommand(kit::ZEP_TOPIC_FIELD_CODE, "", output) > 0) InsertField(selection, output);
    return result;
  }
  // Inserts a link field: ZEP_INSERT_LINK with the selected text, then the
  // link's field code (54).
  int InsertLink(const char* selection) {
    char output[kit::kZepOutputBytes];
    const int result = zepCommand(kit::ZEP_INSERT_LINK, selection, output);
    if ((result == 8 || result == 15) && zepCommand(kit::ZEP_LINK_FIELD_CODE, "", output) >= 0) InsertField(selection, output);
    return result;
  }

  // ---- the authoring templates' macros ----

  // The add-in's entry point those macros call.
  TessalineCommandFunction tessalineCommand = nullptr;

  // Calls the add-in as a macro of the templates does and carries out the
  // request it answers (and those that follow on command 1). Returns the
  // first answer.
  int AuthorMacro(unsigned command, const std::string& input) {
    char output[kAuthorOutputBytes] = "";
    const int result = tessalineCommand(command, input.c_str(), output);
    authorRequests.push_back(result);
    PlayAuthorRequest(command, result, output);
    return result;
  }

  // The macro that adds pieces of the document to the catalogue open in
  // the designer: command 81 readies a run of items (and empties the
  // clipboard); per item Word copies the selection (as Rich Text Format and
  // a picture of it), and command 82 hands it over at the level under the
  // name. Returns 81's answer for the first item of a run, else 82's.
  int AddToDesigner(int level, const std::string& name, const std::string& selection, bool first) {
    char output[kAuthorOutputBytes] = "";
    if (first) {
      const int ready = tessalineCommand(81, "", output);
      authorRequests.push_back(ready);
      if (ready != 1) return ready;
    }
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard " + selection + "\\par}";
    if (OpenClipboard(main_)) {
      if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1)) {
        memcpy(GlobalLock(data), rtf.c_str(), rtf.size() + 1);
        GlobalUnlock(data);
        if (!SetClipboardData(RegisterClipboardFormatA("Rich Text Format"), data)) GlobalFree(data);
      }
      if (HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr)) {
        TextOutA(dc, 0, 0, selection.c_str(), static_cast<int>(selection.size()));
        if (HENHMETAFILE picture = CloseEnhMetaFile(dc)) {
          if (!SetClipboardData(CF_ENHMETAFILE, picture)) DeleteEnhMetaFile(picture);
        }
      }
      CloseClipboard();
    }
    const int added = tessalineCommand(82, (std::to_string(level) + "|" + name).c_str(), output);
    authorRequests.push_back(added);
    authorWork.push_back("designer " + std::to_string(level) + " " + name);
    return first ? 1 : added;
  }

  // ---- the Trovix template's macros ----

  // The document add-in's entry point.
  TrovixCommandFunction trovixCommand = nullptr;

  // The Trovix wizard on the document: command 2, then Word's side of each
  // conversion it asks for (answer 1: the document in the output is saved
  // as Word HTML, the ".htm" beside it, while the conversion settings are
  // read with commands 50-53) and command 1 to resume, until the wizard
  // ends. Returns the first answer; the others follow in trovixAnswers.
  int TrovixMacro(const std::string& document) {
    char output[kAuthorOutputBytes] = "";
    int result = trovixCommand(2, document.c_str(), output);
    const int first = result;
    for (int step = 0; step < kMaxSteps && result == 1; ++step) {
      const std::string path = output;
      char query[kAuthorOutputBytes] = "";
      trovixCommand(50, "", query);
      trovixWork.push_back(std::string("template ") + query);
      trovixWork.push_back("print " + std::to_string(trovixCommand(51, "", query)) + " online " +
                           std::to_string(trovixCommand(52, "", query)) + " force " +
                           std::to_string(trovixCommand(53, "", query)));
      // Word opens the document and saves it as a web page beside it; this
      // Word's documents are their own Word HTML.
      const size_t dot = path.rfind('.');
      const size_t slash = path.find_last_of("\\/");
      const std::string page =
          (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot)) + ".htm";
      const std::string text = ReadFile(path);
      if (!text.empty() && WriteFile(page, text)) trovixWork.push_back("convert " + page);
      else trovixWork.push_back("cannot convert " + path);
      result = trovixCommand(1, "", output);
      trovixAnswers.push_back(result);
    }
    return first;
  }
  std::vector<int> trovixAnswers;
  std::vector<std::string> trovixWork;

  // What the author macros did, in order: "request:output" per request.
  std::vector<int> authorRequests;
  std::vector<std::string> authorWork;

 private:
  // The Author text of command 59/60's item: a text item's style, a file
  // item's path ("picture:" for a picture).
  void InsertAuthorContent() {
    char output[kAuthorOutputBytes];
    for (int step = 0; step < kMaxSteps; ++step) {
      const int result = tessalineCommand(59, "", output);
      if (!result) return;
      std::string item = result < 0 ? "style:" : (result & 0x40000000) ? "picture:"
                                                                       : "file:";
      item += output;
      // A paragraph in a text item's style starts with its words, as the
      // author goes on writing there; a file or picture goes in as a field.
      if (result < 0) text += std::string("\r\n") + output + "\r\n";
      else text += "{" + item + "}";
      authorWork.push_back("insert " + item);
    }
  }

  std::string AuthorText(unsigned command) {
    char output[kAuthorOutputBytes] = "";
    tessalineCommand(command, "", output);
    return output;
  }

  // Request 9: a HYPERLINK field to what the link wizard chose, showing
  // the link's text: "{HYPERLINK "file" \l "bookmark" \t "frame"}text".
  void InsertAuthorLink(const std::string& destination) {
    const std::string display = AuthorText(64), bookmark = AuthorText(65), kind = AuthorText(74);
    const std::string target = AuthorText(85);
    std::string field = "HYPERLINK";
    if (!destination.empty()) field += " \"" + destination + "\"";
    if (!bookmark.empty()) field += " \\l \"" + bookmark + "\"";
    if (!target.empty()) field += " \\t \"" + target + "\"";
    text += "{" + field + "}" + display + "\r\n";
    authorWork.push_back("link " + kind + " {" + field + "}" + display);
    InvalidateRect(pane(), nullptr, TRUE);
  }

  // Request 13: the block's link (its arrow picture and its text) and the
  // block: the paragraph of the words the author selected, or those words
  // as a paragraph of their own, bookmarked with the block's name. The link
  // shows and hides the block through the page script the site's pages
  // load, which knows the block by its name without "DIV_".
  void InsertAuthorBlock() {
    const std::string shown = AuthorText(78), name = AuthorText(79), arrow = AuthorText(80);
    const std::string id = name.rfind("DIV_", 0) == 0 ? name.substr(4) : name;
    const std::string link = "{HYPERLINK \"javascript:TessalineShowHide('" + id + "')\"}{INCLUDEPICTURE \"" + arrow +
                             "\"}" + shown;
    const std::string bookmark = "{BOOKMARK " + name + "}";
    const size_t at = selection.empty() ? std::string::npos : text.find(selection);
    if (at == std::string::npos) {
      text += link + "\r\n" + bookmark + selection + "\r\n";
    } else {
      const size_t line = text.rfind('\n', at);
      const size_t start = line == std::string::npos ? 0 : line + 1;
      text.insert(start, link + "\r\n" + bookmark);
    }
    authorWork.push_back("block " + link + " " + bookmark + selection);
    InvalidateRect(pane(), nullptr, TRUE);
  }

 public:
  // The "_Toc" bookmark Word gives the heading of the text when it makes a
  // table of contents: "_Toc" and a number of the text.
  static std::string HeadingBookmark(const std::string& heading) {
    unsigned number = 2166136261u;
    for (unsigned char c : heading) number = (number ^ c) * 16777619u;
    return "_Toc" + std::to_string(number % 1000000000u);
  }

  // The table of contents Word copies for a document of lines: its first
  // line is its one heading, bookmarked with HeadingBookmark.
  static std::string ContentsRtf(const std::string& document) {
    std::string heading = ReadFile(document);
    heading = heading.substr(0, heading.find_first_of("\r\n"));
    const std::string bookmark = HeadingBookmark(heading);
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times New Roman;}}"
           "{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}{\\s20\\sbasedon0 toc 1;}}"
           "{\\field\\fldedit{\\*\\fldinst { TOC \\\\o \"1-3\" \\\\h }}{\\fldrslt "
           "\\pard\\plain \\s20 {\\field{\\*\\fldinst {HYPERLINK \\\\l \"" +
           bookmark +
           "\"}}{\\fldrslt {" + heading + "\\tab }{\\field{\\*\\fldinst { PAGEREF " + bookmark +
           " \\\\h }}{\\fldrslt {1}}}}}\\par\n}}}";
  }

 private:
  void PutContentsOnClipboard(const std::string& document) {
    const std::string rtf = ContentsRtf(document);
    const UINT format = RegisterClipboardFormatA("Rich Text Format");
    if (!OpenClipboard(main_)) return;
    EmptyClipboard();
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1)) {
      memcpy(GlobalLock(data), rtf.c_str(), rtf.size() + 1);
      GlobalUnlock(data);
      if (!SetClipboardData(format, data)) GlobalFree(data);
    }
    CloseClipboard();
  }

  // Request 17: each HYPERLINK and INCLUDEPICTURE field code of the
  // document, given to command 86 with the document's path.
  void ReportFields(const std::string& path) {
    char answer[kAuthorOutputBytes];
    const std::string document = ReadFile(path);
    for (size_t open = document.find('{'); open != std::string::npos; open = document.find('{', open + 1)) {
      const size_t close = document.find('}', open);
      if (close == std::string::npos) break;
      const std::string code = document.substr(open + 1, close - open - 1);
      if (code.rfind("HYPERLINK", 0) == 0 || code.rfind("INCLUDEPICTURE", 0) == 0)
        tessalineCommand(86, (path + "|" + code).c_str(), answer);
    }
  }

  // Word's side of each request code of the add-in, as the authoring
  // templates do it; codes that continue are reported with command 1.
  void PlayAuthorRequest(unsigned command, int result, std::string output) {
    char next[kAuthorOutputBytes];
    for (int step = 0; step < kMaxSteps && result; ++step) {
      bool resume = false;
      switch (result) {
        case 1:  // project created
          resume = true;
          break;
        case 2: {  // new document from the template, with the project's properties
          std::string document = FirstLine(output) + "\r\n";
          for (int i = 0; i < kMaxSteps && tessalineCommand(68, "", next) != 0; ++i) {
            document += std::string("{DOCPROPERTY ") + next + "}\r\n";
          }
          WriteFile(output, document);
          authorWork.push_back("new " + output);
          // The new document is the one Word has open: what goes in next
          // goes into it.
          documentPath = output;
          text = document;
          resume = true;
          break;
        }
        case 3:
          authorWork.push_back("open " + output);
          documentPath = output;
          text = ReadFile(output);
          break;
        case 4:
          authorWork.push_back("close " + output);
          resume = true;
          break;
        case 5:
          InsertAuthorContent();
          break;
        case 6: {  // saved as Word HTML beside the document
          const size_t dot = output.rfind('.');
          const std::string page = (dot == std::string::npos ? output : output.substr(0, dot)) + ".htm";
          // Word saves the open document before it saves it as a page.
          if (!documentPath.empty() && lstrcmpiA(documentPath.c_str(), output.c_str()) == 0)
            WriteFile(output, text);
          // The heading's bookmark stays only when a link of the project
          // points to it (command 87 answers 0).
          const std::string document = ReadFile(output);
          const std::string bookmark = HeadingBookmark(document.substr(0, document.find_first_of("\r\n")));
          const bool referenced = tessalineCommand(87, (output + "|" + bookmark).c_str(), next) == 0;
          WriteFile(page, WordPage(document, referenced));
          authorWork.push_back("convert " + page + (referenced ? " keeping " + bookmark : std::string()));
          resume = true;
          break;
        }
        case 9:
          InsertAuthorLink(output);
          break;
        case 10:  // the document's table of contents, copied as Rich Text Format
          PutContentsOnClipboard(output);
          authorWork.push_back("contents " + output);
          resume = true;
          break;
        case 11: {  // the property of command 68 as a document property field
          const std::string property = AuthorText(68);
          text += "{DOCPROPERTY " + property + "}\r\n";
          authorWork.push_back("property " + property);
          break;
        }
        case 13:
          InsertAuthorBlock();
          break;
        case 17:  // the document's link and picture fields reported back
          ReportFields(output);
          authorWork.push_back("scan " + output);
          resume = true;
          break;
        case 14:  // a picture field of the path the add-in gave
          text += "{INCLUDEPICTURE \"" + output + "\"}";
          authorWork.push_back("picture " + output);
          break;
        case 15:
        case 16:
          authorWork.push_back(std::string(result == 15 ? "attach " : "project ") + output);
          break;
        default:
          authorWork.push_back("request " + std::to_string(result) + " " + output);
          break;
      }
      if (!resume) break;
      result = tessalineCommand(1, "", next);
      authorRequests.push_back(result);
      output = next;
    }
    (void)command;
  }

 public:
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
    const int result = zepCommand(kit::ZEP_FETCH_REQUEST, "", output);
    fetches.push_back({result, output});
    if (playRequests) PlayRequest(result, output);
  }

  // Word's side of a request and of those that follow it, as the kit's
  // templates do it: make the document from the template, open it, close a
  // document of the build queue, save it as a page in the kit's page
  // format, convert a predecessor's document, turn the page back into a
  // document; each but the first two is reported.
  void PlayRequest(int result, std::string path) {
    char output[kit::kZepOutputBytes];
    for (int step = 0; result && step < kMaxSteps; ++step) {
      switch (result) {
        case kit::WORD_NEW_DOCUMENT:
          WriteFile(path, FirstLine(path) + "\r\n");
          OpenDocument(path);
          return;
        case kit::WORD_OPEN_DOCUMENT:
          OpenDocument(path);
          return;
        case kit::WORD_BUILD_DOCUMENT:
          closed.push_back(path);
          break;
        case kit::WORD_SAVE_AS_PAGE:
          SavePage(path);
          break;
        case kit::WORD_CONVERT_KYT_DOCUMENT:
          // A document of an imported predecessor project: its Kyt fields
          // become the kit's, and Word saves it.
          OpenDocument(path);
          ResolveKytFields();
          WriteFile(path, text);
          kytDocuments.push_back(path);
          break;
        case kit::WORD_CONVERT_TO_WORD: {
          // The kit's page beside the document becomes the document.
          const size_t dot = path.rfind('.');
          const std::string page = (dot == std::string::npos ? path : path.substr(0, dot)) + ".htm";
          WriteFile(path, ReadFile(page));
          convertedToWord.push_back(path);
          break;
        }
        default:
          return;
      }
      result = zepCommand(kit::ZEP_REPORT_RESULT, "", output);
      path = output;
    }
  }

  // Each field whose code is a Kyt field ("MACROBUTTON KytField KYT...")
  // is resolved with command 57; the kit field of the record it names
  // (53 topic, 54 link or group, 55 picture) takes its place, or, when it
  // names none, the field's text (56).
  void ResolveKytFields() {
    char output[kit::kZepOutputBytes];
    std::string done;
    size_t at = 0;
    while (at < text.size()) {
      const size_t open = text.find('{', at);
      const size_t close = open == std::string::npos ? open : text.find('}', open);
      if (close == std::string::npos) break;
      const std::string code = text.substr(open + 1, close - open - 1);
      done += text.substr(at, open - at);
      at = close + 1;
      const size_t reference = code.find("KytField ");
      if (reference == std::string::npos) {
        done += "{" + code + "}";
        continue;
      }
      const std::string letters = code.substr(reference + 9, 3);
      zepCommand(kit::ZEP_RESOLVE_KYT_FIELD, code.c_str(), output);
      int kind = 0;
      if (letters == "KYT") kind = kit::ZEP_TOPIC_FIELD_CODE;
      else if (letters == "LNK" || letters == "GRP") kind = kit::ZEP_LINK_FIELD_CODE;
      else if (letters == "PIC") kind = kit::ZEP_OBJECT_FIELD_CODE;
      output[0] = 0;
      if (kind) zepCommand(kind, "", output);
      if (output[0]) {
        done += std::string("{") + output + "}";
      } else {
        zepCommand(kit::ZEP_FIELD_TEXT, "", output);
        done += output;
      }
    }
    text = done + (at < text.size() ? text.substr(at) : std::string());
  }

  void OpenDocument(const std::string& path) {
    opened.push_back(path);
    documentPath = path;
    text = ReadFile(path);
    InvalidateRect(pane(), nullptr, TRUE);
    RegisterDocument(path.c_str());
  }

 public:
  // Word opens the document for the authoring macros (false when it
  // cannot be read), and saves it.
  bool OpenAuthorDocument(const std::string& path) {
    documentPath = path;
    text = ReadFile(path);
    selection.clear();
    InvalidateRect(pane(), nullptr, TRUE);
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  bool SaveAuthorDocument() { return !documentPath.empty() && WriteFile(documentPath, text); }
  // The words the author selected in the open document.
  std::string selection;

  // The author saves the open document; the kit hears of it.
  int SaveDocument() {
    if (documentPath.empty() || !WriteFile(documentPath, text)) return -1;
    return DocumentSaved(documentPath.c_str());
  }
  std::string documentPath;

  // Word saves the document as a page in the kit's page format beside it,
  // as the kit's build has it do; the page's path.
  std::string SavePage(const std::string& path) {
    char extension[kit::kZepOutputBytes];
    zepCommand(kit::ZEP_PAGE_FORMAT, "", extension);
    const size_t dot = path.rfind('.');
    const std::string page = (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
    WriteFile(page, WordPage(ReadFile(path)));
    savedPages.push_back(page);
    return page;
  }

 private:
  // A field code's words: blanks part them, double quotes hold blanks.
  static std::vector<std::string> FieldWords(const std::string& code) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < code.size()) {
      while (at < code.size() && code[at] == ' ') ++at;
      if (at >= code.size()) break;
      std::string word;
      if (code[at] == '"') {
        const size_t close = code.find('"', at + 1);
        word = code.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
        at = close == std::string::npos ? code.size() : close + 1;
      } else {
        const size_t blank = code.find(' ', at);
        word = code.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? code.size() : blank;
      }
      words.push_back(word);
    }
    return words;
  }

  // A picture field's path as the page's address: the field's doubled
  // backslashes single, then slashes, without a leading "./".
  static std::string PictureAddress(std::string path) {
    for (size_t at = path.find("\\\\"); at != std::string::npos; at = path.find("\\\\", at + 1)) path.erase(at, 1);
    for (char& c : path)
      if (c == '\\') c = '/';
    return path.rfind("./", 0) == 0 ? path.substr(2) : path;
  }

  // A link field's address: its file (blanks as "%20", as Word writes
  // them) and "#" and its bookmark after "\l"; its frame after "\t".
  static std::string LinkStartTag(const std::vector<std::string>& words) {
    std::string file, bookmark, frame;
    for (size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "\\l" && i + 1 < words.size()) bookmark = words[++i];
      else if (words[i] == "\\t" && i + 1 < words.size()) frame = words[++i];
      else if (words[i].rfind("\\", 0) != 0 && file.empty()) file = words[i];
    }
    std::string href;
    for (char c : file) href += c == ' ' ? std::string("%20") : std::string(1, c);
    if (!bookmark.empty()) href += "#" + bookmark;
    return "<a href=\"" + href + "\"" + (frame.empty() ? std::string() : " target=\"" + frame + "\"") + ">";
  }

  // A line of the document's text ("{code}" a field) as Word writes it
  // into a page: a link field's result, the rest of its line, inside the
  // link; a picture field as the picture; any other field as its code.
  static std::string WordFields(const std::string& line) {
    std::string out, closing;
    size_t at = 0;
    while (at < line.size()) {
      const size_t open = line.find('{', at);
      const size_t close = open == std::string::npos ? open : line.find('}', open);
      if (close == std::string::npos) {
        out += line.substr(at);
        break;
      }
      out += line.substr(at, open - at);
      const std::string code = line.substr(open + 1, close - open - 1);
      const std::vector<std::string> words = FieldWords(code);
      const std::string kind = words.empty() ? std::string() : words[0];
      if (kind == "HYPERLINK") {
        out += LinkStartTag(words);
        closing = "</a>" + closing;
      } else if (kind == "INCLUDEPICTURE" && words.size() > 1) {
        out += "<img border=0 src=\"" + PictureAddress(words[1]) + "\">";
      } else {
        out +=
            "<!--[if supportFields]><span style='mso-element:field-begin'></span><span\r\n"
            "style='mso-spacerun:yes'>&nbsp;</span>" +
            code +
            "<![endif]--><!--[if supportFields]><span\r\nstyle='mso-element:field-end'></span><![endif]-->";
      }
      at = close + 1;
    }
    return out + closing;
  }

  // A paragraph: one that starts with "{BOOKMARK name}" carries that
  // bookmark over its words.
  static std::string WordParagraph(const std::string& line) {
    static const std::string kBookmark = "{BOOKMARK ";
    const size_t end = line.rfind(kBookmark, 0) == 0 ? line.find('}') : std::string::npos;
    if (end == std::string::npos) return "<p class=MsoNormal>" + WordFields(line) + "</p>\r\n";
    const std::string name = line.substr(kBookmark.size(), end - kBookmark.size());
    return "<p class=MsoNormal><a name=\"" + name + "\">" + WordFields(line.substr(end + 1)) + "</a></p>\r\n";
  }

  // The page Word writes for a document of lines: the first line is the
  // heading (with the bookmark a table of contents gives it, when asked),
  // a line beginning "## " a heading of the second level, every other
  // line a paragraph.
  static std::string WordPage(const std::string& text, bool headingBookmark = false) {
    std::string body, title;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (line.empty()) continue;
      if (title.empty()) {
        title = line;
        body += headingBookmark ? "<h1><a name=\"" + HeadingBookmark(line) + "\">" + WordFields(line) + "</a></h1>\r\n"
                                : "<h1>" + WordFields(line) + "</h1>\r\n";
      } else if (line.rfind("## ", 0) == 0) {
        body += "<h2>" + WordFields(line.substr(3)) + "</h2>\r\n";
      } else {
        body += WordParagraph(line);
      }
    }
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
           "xmlns:w=\"urn:schemas-microsoft-com:office:word\">\r\n<head>\r\n"
           "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n"
           "<meta name=ProgId content=Word.Document>\r\n<title>" +
           title +
           "</title>\r\n</head>\r\n"
           "<body lang=EN-US>\r\n<div class=WordSection1>\r\n" +
           body + "</div>\r\n</body>\r\n</html>\r\n";
  }

  static std::string FirstLine(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
  }
  static std::string ReadFile(const std::string& path) {
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char block[4096];
    DWORD read = 0;
    while (::ReadFile(file, block, sizeof(block), &read, nullptr) && read) text.append(block, read);
    CloseHandle(file);
    return text;
  }
  static bool WriteFile(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
  }
  static constexpr int kMaxSteps = 1000;

 public:
  // With it set, the wake-up macro also does Word's side of what it
  // fetched (PlayRequest), and these list what Word did.
  bool playRequests = false;
  std::vector<std::string> opened;
  std::vector<std::string> closed;
  std::vector<std::string> savedPages;
  std::vector<std::string> convertedToWord;
  std::vector<std::string> kytDocuments;

 private:
  void OnKey(UINT message, WPARAM key) {
    keys.push_back(message == WM_KEYDOWN ? static_cast<UINT>(key) : static_cast<UINT>(key) | 0x10000);
    if (key == VK_CONTROL) control_ = message == WM_KEYDOWN;
    if (key == VK_SHIFT) shift_ = message == WM_KEYDOWN;
    if (message == WM_KEYDOWN && control_ && shift_ && key == static_cast<WPARAM>(shortcut)) {
      // A Word started without the kit: the global template loads it on
      // its first shortcut.
      if (!zepCommand && templateLoadsKit) zepCommand = templateLoadsKit();
      if (zepCommand) WakeUpMacro();
    }
  }

 public:
  // 'X' for the kit's templates, 'Y' for the Author personality's.
  int shortcut = 'X';
  // The global template's loading of the kit, for a Word started without
  // it (null: the kit is there from the start).
  ZepCommandFunction (*templateLoadsKit)() = nullptr;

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
      // Word paints its windows whole once their size changes (the kit
      // docking its panel moves and narrows the document): no strip keeps
      // what stood there before.
      windowClass.style = CS_HREDRAW | CS_VREDRAW;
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
