// A small predecessor project with a record of every kind the import
// converts, for the reader's tests and the fuzzer's seeds.
#pragma once

#include "kit/tests/kyt_fixture.h"

namespace kytfix {

// What the sample's pages look like in the predecessor: with `look`, its
// topic style's pages have a coloured background with a tiled picture
// (docs\paper.gif), and its help system (the browser, code 165) ends every
// page with the citation footer.
constexpr uint32_t kSampleBackground = 0xD0F0FF;  // a pale yellow, as 0x00BBGGRR

// A small project of every kind of record the import converts.
struct Sample {
  explicit Sample(int version, bool look = false) : file(version) {
    font = file.Font("Arial");
    file.Head(10, {font, file.Font("Courier New")});
    doc = file.File("C:\\OLD\\HELP\\docs\\intro.doc", 32);
    file.Head(9, {file.File("", 0, 0, doc)});
    subKey = file.Keyword("printing");
    key = file.Keyword("Paper", subKey);
    file.Head(14, {file.Keyword("Index", key)});
    kytfix::WindowSpec main;
    main.name = "main";
    main.caption = "Main window";
    main.windowFlags = 0x1010;
    main.tabFont = font;
    button = file.Button(406, "Back", 7, 0x20000);
    main.buttons = button;
    window = file.Window(main);
    kytfix::WindowSpec popup;
    popup.name = "popup";
    popup.id = 2;
    file.Head(20, {window, file.Window(popup)});
    kytfix::TopicSpec format;
    format.title = "Normal format";
    format.window = window;
    format.styleFlags = kyt::kStyleTopicsInContents;
    format.lineCount = 3;
    if (look) {
      paper = file.File("C:\\OLD\\HELP\\docs\\paper.gif", 0);
      format.background = {kSampleBackground, 0, 0x1, paper};
    }
    formatTopic = file.Topic(format);
    style = file.Style({.name = "Normal", .font = font, .fontSize = 12, .formatTopic = formatTopic});
    group = file.Style({.name = "Topic styles", .kind = 176, .firstChild = style});
    linkStyle = file.Style({.name = "Hot", .colour = 0x0000FF});
    linkGroup = file.Style({.name = "Link styles", .kind = 177, .firstChild = linkStyle});
    file.Head(17, {group, linkGroup});
    kytfix::TopicSpec childSpec;
    childSpec.title = "Child";
    childSpec.id = 0x11;
    child = file.Topic(childSpec);
    kytfix::TopicSpec topicSpec;
    topicSpec.title = "Welcome";
    topicSpec.id = 0x10;
    topicSpec.file = doc;
    topicSpec.window = window;
    topicSpec.keywords = {key, subKey};
    topicSpec.style = style;
    topicSpec.firstChild = child;
    topic = file.Topic(topicSpec);
    file.Head(19, {topic});
    file.Head(1, {file.ContextEntry("IDH_WELCOME", 5, topic)});
    link = file.LinkRecord(26, kytfix::Values({{0, 0}, {19, topic}, {20, window}}), 0x2A, linkStyle);
    file.Head(13, {link});
    picture = file.Picture(kytfix::kEmbed, 3, kytfix::Values({{10, font}}), 0x31, link, 0, 0, "a bullet", 4, 250);
    file.Head(2, {picture});
    file.Head(11, {file.Group({.id = 9, .topic = topic})});
    macro = file.Macro(22, kytfix::Values({{9, doc}}));
    file.Head(16, {file.MacroList("TOP00000010", macro)});
    // Meta tags have a chain from 61; earlier files do not hold them.
    if (version >= 61) file.Head(32, {file.Meta("keywords", "help, kit")});
    file.savedFolder = "C:\\OLD\\HELP";
    file.citation = "Copyright";
    file.headerTopic = topic;
    if (look) {
      file.helpCode = 165;
      // The help system's settings block asks for the citation footer.
      Bytes settings;
      for (int i = 0; i < 176; ++i) settings.U8(i == 174 ? 0x08 : 0);
      file.headerBlocks[165 - 160] = {{kEmbed, 0}, settings};
    }
  }
  KytFile file;
  int font, doc, subKey, key, button, window, formatTopic, style, group, linkStyle, linkGroup, child, topic, link,
      picture, macro;
  int paper = 0;
  // The kind of the picture block that shows docs\\logo.gif (2: an icon).
  int logoKind = 1;
  // The alternative text of that picture, as the old project saved it.
  std::string logoAlt = "the logo";
  // The name of that picture's file in docs\\.
  std::string logoName = "logo.gif";
  // Whether the project also holds the picture of id 0x33 with hotspots
  // (kyt_sample_project.h).
  bool hotspots = false;
};

}  // namespace kytfix
