// Writes predecessor project files (.kyt) of any version from 37 to 63 for
// the tests and the fuzzer's seeds: no such files exist on this machine, so
// they are laid out byte by byte as the predecessor stored them. Records
// are nodes that name each other by number; the file's offsets are filled
// in when the bytes are made. Plain C++, no Windows headers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/kyt/kyt_project.h"

namespace kytfix {

// The class numbers come from kyt_project.h instead of being typed again here, so a change there
// reaches the files written here too.
constexpr uint32_t kMacro = kyt::kClassMacro;
constexpr uint32_t kEmbed = kyt::kClassEmbed;
constexpr uint32_t kExtension = kyt::kClassExtension;
constexpr uint32_t kWeb = kyt::kClassWeb;
constexpr uint32_t kWindowCommand = kyt::kClassWindowCommand;

constexpr int kU1 = kyt::kChainU1;
constexpr int kU2 = kyt::kChainU2;

// Bytes with places that will hold the offset of a node.
class Bytes {
 public:
  // U8 keeps the low 8 bits, which lets U16 and U32 pass shifted values unmasked. Numbers
  // therefore go out low byte first: U16(0x1234) writes 34 12.
  void U8(uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  // The text and its NUL, however long.
  void Str(const std::string& text) {
    // A NUL inside the text is copied as well, so one call can write what looks like two strings.
    out.insert(out.end(), text.begin(), text.end());
    U8(0);
  }
  void Raw(const std::vector<uint8_t>& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
  // The offset of node `node` (0: none).
  void Ref(int node) {
    // The position is taken before U32 writes, so the pair names the first of the four placeholder
    // bytes. Node 0 gets no fixup and its zeros stay.
    if (node) fixups.push_back({out.size(), node});
    U32(0);
  }
  void Append(const Bytes& other) {
    // Positions in other count from its own start and must be shifted before Raw makes out longer:
    // a fixup at 4 appended to 10 bytes becomes 14.
    for (const auto& [at, node] : other.fixups) fixups.push_back({out.size() + at, node});
    Raw(other.out);
  }
  // An object block around data (its stated length is the data's size
  // unless given).
  void Block(uint32_t cls, uint16_t kind, const Bytes& data, int statedLength = -1) {
    U32(cls);
    U16(kind);
    // The length field has 16 bits, so a size of 65536 would be stated as 0. A given statedLength
    // changes this field alone; all the data is still written, which lets a test make the two
    // disagree.
    U16(statedLength < 0 ? static_cast<uint32_t>(data.out.size()) : static_cast<uint32_t>(statedLength));
    Append(data);
  }
  void EmptyBlock() { Block(0, 0, Bytes()); }
  std::vector<uint8_t> out;
  std::vector<std::pair<size_t, int>> fixups;
};

// A value list: {value type, node} entries.
inline Bytes Values(const std::vector<std::pair<int, int>>& values) {
  // Two entries take 14 bytes: the count, then 2 + 4 bytes for each.
  Bytes b;
  b.U16(static_cast<uint32_t>(values.size()));
  for (const auto& [type, node] : values) {
    b.U16(static_cast<uint32_t>(type));
    b.Ref(node);
  }
  return b;
}

// PutBackground writes this as 10 bytes. The watermark is a node number, 0 for none.
struct Background {
  uint32_t colour = 0;
  uint8_t mode = 0;
  uint8_t flags = 0;
  int watermark = 0;
};

// Fields that refer to other records, such as buttons and font, hold node numbers from Add. The
// version decides which fields reach the file: fonts need 47, tab fonts and colours 58.
struct WindowSpec {
  std::string name = "main";
  std::string caption;
  uint32_t id = 1;
  uint16_t left = 0, top = 0, width = 640, height = 480, fifth = 0;
  Background background = {};
  int buttons = 0;  // first node of the type-5 sub-chain
  int sub15 = 0;
  uint32_t windowFlags = 0;  // as a u32 at 49 and later, else its low 16 bits
  int font = 0;
  uint16_t fontSize = 10;
  int tabFont = 0;
  uint16_t tabFontSize = 16;
  uint32_t colours[3] = {0x112233, 0x445566, 0x778899};  // first, second, third
};

struct TopicSpec {
  std::string title;
  uint32_t id = 0;
  int file = 0;
  uint32_t topicFlags = 0;
  int window = 0;
  uint16_t lineCount = 1;
  int macroList = 0;
  std::vector<int> keywords = {};  // written with a closing 0 when fewer than 81
  uint32_t colour = 0;
  uint16_t styleFlags = 0;
  Background background = {};
  // Each entry must hold a complete block, header included, because Topic appends it as it stands.
  // Without its blocksSet flag an entry is ignored and an empty block is written.
  Bytes blocks[2] = {};
  bool blocksSet[2] = {false, false};
  int style = 0;  // at 56 and later
  int firstChild = 0, secondChild = 0;
  int alias = 0;
};

struct StyleSpec {
  std::string name;
  uint16_t kind = 0;
  uint32_t colour = 0;
  int window = 0;
  int font = 0;
  uint16_t fontSize = 10;
  int formatTopic = 0;
  int firstChild = 0;
};

struct GroupSpec {
  uint32_t id = 0;
  int link = 0, topic = 0, window = 0, style = 0;
  std::vector<int> keywords = {};
};

class KytFile {
 public:
  // The version is best fixed here, before any node is added: versioned builders copy it into
  // their bodies, while the header reads it in Make. A later change would mix two layouts in one
  // file.
  explicit KytFile(int version) : version(version) {}

  int version;
  // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
  // and the digits of 1995 would become part of it.
  std::string signature = std::string(
      "KYT 3, \xA9"
      "1995 Corvalen Imaging Systems P/L.");
  std::string savedFolder;
  std::string shortName = "PROJECT";
  std::string citation;
  std::string title = "Project";
  uint16_t helpCode = 0;
  uint16_t helpVariant = 0;
  int startFile = 0;
  int headerTopic = 0;
  // Header blocks by index; missing ones are empty.
  std::map<int, std::pair<std::pair<uint32_t, uint16_t>, Bytes>> headerBlocks;
  std::map<int, int> heads;  // chain -> first node

  int Add(uint16_t type, uint16_t subkind, uint32_t flags, std::function<void(Bytes&)> body) {
    // The body is stored and not run until Make, so it must own copies of whatever it uses.
    // Numbers start at 1, the size after the push, which leaves 0 free to mean none.
    nodes_.push_back({type, subkind, flags, 0, std::move(body)});
    return static_cast<int>(nodes_.size());
  }
  // Makes the nodes one chain, in order; answers the first.
  int Link(const std::vector<int>& chain) {
    // Numbers must come from Add, since each is used as an index after subtracting 1. Linking {3,
    // 1, 2} sets 3 to 1 and 1 to 2, and leaves the next of 2 as it was. A node has a single next,
    // so putting it in a second chain can redirect the first.
    for (size_t i = 0; i + 1 < chain.size(); ++i) nodes_[chain[i] - 1].next = chain[i + 1];
    return chain.empty() ? 0 : chain.front();
  }
  // A second call for the same chain replaces its head. An empty list stores 0, which writes the
  // same as a chain never set.
  void Head(int chain, const std::vector<int>& nodes) { heads[chain] = Link(nodes); }

  int Font(const std::string& face, uint32_t flags = 0) {
    return Add(0, 0, flags, [face](Bytes& b) { b.Str(face); });
  }
  int File(const std::string& path, uint16_t kind, uint32_t flags = 0, int firstChild = 0, uint16_t subkind = 0) {
    return Add(0, subkind, flags, [=](Bytes& b) {
      b.Str(path);
      b.U16(kind);
      b.Ref(firstChild);
    });
  }
  int Keyword(const std::string& name, int firstChild = 0) {
    return Add(0, 0, 0, [=](Bytes& b) {
      b.Str(name);
      b.Ref(firstChild);
    });
  }
  int MacroList(const std::string& name, int firstMacro) {
    return Add(0, 0, 0, [=](Bytes& b) {
      b.Str(name);
      b.Ref(firstMacro);
    });
  }
  // Macros are strung together with Link. References inside data survive the nesting, because
  // Block and then Make append the bytes with their fixups shifted.
  int Macro(uint16_t kind, const Bytes& data, uint16_t subkind = 0, uint32_t cls = kMacro) {
    return Add(0, subkind, 0, [=](Bytes& b) {
      b.Block(cls, kind, data);
      b.Ref(0);
    });
  }
  int Button(uint16_t type, const std::string& name, uint32_t id, uint32_t flags = 0, int macroList = 0) {
    // A local copy is needed: naming version inside the body would make [=] capture this, and the
    // body would then depend on this object still being there, unchanged, when it runs.
    const int v = version;
    return Add(type, 0, flags, [=](Bytes& b) {
      b.Str(name);
      b.U32(id);
      b.Ref(macroList);
      b.U16(0);
      if (v >= 46) b.Ref(0);
    });
  }
  int ContextEntry(const std::string& name, uint32_t id, int topic, int file = 0) {
    return Add(0, 0, 0, [=](Bytes& b) {
      b.Str(name);
      b.U32(id);
      b.Ref(topic);
      b.Ref(file);
    });
  }
  int LinkRecord(uint16_t kind, const Bytes& data, uint32_t id, int style = 0, uint32_t flags = 0,
                 uint32_t cls = kMacro) {
    return Add(13, 0, flags, [=](Bytes& b) {
      b.Block(cls, kind, data);
      b.U32(id);
      b.Ref(style);
      b.U32(0);
    });
  }
  int Picture(uint32_t cls, uint16_t kind, const Bytes& data, uint32_t id, int link = 0, int style = 0,
              uint32_t flags = 0, const std::string& alt = "", uint16_t trans = 0, uint16_t delay = 0) {
    const int v = version;
    return Add(0, 0, flags, [=](Bytes& b) {
      b.Block(cls, kind, data);
      b.U32(id);
      b.Ref(link);
      b.Ref(style);
      // From 55 the block is present even without alternative text, with length 0. A text of
      // \"red\" gives length 4, as its NUL is counted.
      if (v >= 55) {
        Bytes text;
        text.Str(alt);
        b.Block(kEmbed, 0, alt.empty() ? Bytes() : text);
      }
      if (v >= 62) {
        b.U16(trans);
        b.U16(delay);
      }
    });
  }
  int Meta(const std::string& name, const std::string& content, uint32_t flags = 0) {
    return Add(32, 0, flags, [=](Bytes& b) {
      b.Str(name);
      b.Str(content);
    });
  }

  int Window(const WindowSpec& w, uint16_t subkind = 114, uint32_t flags = 0) {
    const int v = version;
    return Add(0, subkind, flags, [=](Bytes& b) {
      b.Str(w.name);
      b.Str(w.caption);
      b.U32(w.id);
      for (uint16_t value : {w.left, w.top, w.width, w.height, w.fifth}) b.U16(value);
      b.U32(0);
      b.U16(0);
      b.Ref(0);
      PutBackground(b, w.background);
      b.Ref(w.buttons);
      b.Ref(w.sub15);
      b.Ref(0);
      b.U16(0);
      b.Ref(0);
      b.U16(0);
      // Below 49 the field is two bytes shorter and the upper 16 bits of windowFlags are lost. A
      // wrong width here would shift each later field of the record.
      if (v >= 49) b.U32(w.windowFlags);
      else b.U16(w.windowFlags);
      b.Ref(0);
      b.Str("");
      if (v >= 46) {
        b.Ref(0);
        b.U16(0);
      }
      if (v >= 47) {
        b.Ref(w.font);
        b.U16(w.fontSize);
        b.U32(0);
      }
      if (v >= 48) b.Ref(0);
      if (v >= 57) b.U32(0);
      if (v >= 58) {
        b.U32(0);
        b.U32(0);
        b.Ref(w.tabFont);
        b.U16(w.tabFontSize);
        // The stored order is second, third, first, unlike the order in the array.
        b.U32(w.colours[1]);
        b.U32(w.colours[2]);
        b.U32(w.colours[0]);
      }
    });
  }

  int Topic(const TopicSpec& t, uint16_t subkind = 0, uint32_t flags = 0) {
    const int v = version;
    return Add(0, subkind, flags, [=](Bytes& b) {
      b.Str(t.title);
      b.U32(t.id);
      b.Ref(t.file);
      if (v >= 54) b.U32(t.topicFlags);
      else b.U16(t.topicFlags);
      b.Ref(t.window);
      b.U16(t.lineCount);
      b.U16(0);
      b.U32(0);
      b.Ref(t.macroList);
      // The list has no count; a closing zero ends it unless it is full. Two keywords take 12
      // bytes, and 81 take 324 with no zero after them. A longer list is written whole, also
      // without one.
      for (int keyword : t.keywords) b.Ref(keyword);
      if (t.keywords.size() < 81) b.U32(0);
      b.U32(t.colour);
      b.U32(0);
      b.U16(t.styleFlags);
      b.U32(0);
      b.U16(0);
      b.Ref(0);
      PutBackground(b, t.background);
      for (int i = 0; i < 2; ++i) {
        // Both blocks must be present in the record, so an unset one still takes the eight bytes
        // of an empty header.
        if (t.blocksSet[i]) b.Append(t.blocks[i]);
        else b.EmptyBlock();
      }
      if (v >= 54) b.Ref(0);
      b.Ref(0);
      if (v >= 56) b.Ref(t.style);
      b.Ref(t.firstChild);
      b.Ref(t.secondChild);
      b.Ref(t.alias);
    });
  }

  int Style(const StyleSpec& s, uint32_t flags = 0, const Bytes* block = nullptr) {
    const int v = version;
    // The block is copied now because the caller's object may be gone when Make runs the body.
    // hasBlock keeps null apart from an empty Bytes: null writes an eight-byte empty block, an
    // empty Bytes writes nothing.
    Bytes kept = block ? *block : Bytes();
    const bool hasBlock = block != nullptr;
    return Add(0, 0, flags, [=](Bytes& b) {
      b.Str(s.name);
      b.U16(s.kind);
      b.U32(0);
      b.U32(s.colour);
      b.Ref(s.window);
      if (hasBlock) b.Append(kept);
      else b.EmptyBlock();
      if (v >= 38) {
        b.Ref(s.font);
        b.U16(s.fontSize);
      }
      b.Ref(s.formatTopic);
      b.Ref(s.firstChild);
    });
  }

  int Group(const GroupSpec& g, uint32_t flags = 0) {
    const int v = version;
    return Add(0, 0, flags, [=](Bytes& b) {
      b.U32(g.id);
      b.Ref(g.link);
      b.Ref(g.topic);
      b.Ref(g.window);
      // A style set for an older version is silently left out, as the record has no place for it
      // there.
      if (v >= 43) b.Ref(g.style);
      b.U16(0);
      for (int keyword : g.keywords) b.Ref(keyword);
      if (g.keywords.size() < 81) b.U32(0);
    });
  }

  // Where each node landed in the last Bytes().
  std::vector<uint32_t> offsets;

  // Nodes can refer to ones that come later, so this takes two passes: lay everything out with
  // zeros for references, then fill in the offsets. The bodies stay stored, so it can be called
  // again after more nodes are added.
  std::vector<uint8_t> Make() {
    Bytes file;
    file.out.assign(signature.begin(), signature.end());
    file.U8(0);
    file.U16(static_cast<uint32_t>(version));
    WriteHeader(file);
    // One extra entry lets node numbers index directly; entry 0 stays 0.
    offsets.assign(nodes_.size() + 1, 0);
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const Node& node = nodes_[i];
      // The offset is that of the record's 12-byte head, counted from the first byte of the
      // signature, and must be taken before the head is written.
      offsets[i + 1] = static_cast<uint32_t>(file.out.size());
      file.Ref(node.next);
      file.U16(node.type);
      file.U16(node.subkind);
      file.U32(node.flags);
      Bytes body;
      node.body(body);
      file.Append(body);
    }
    for (const auto& [at, node] : file.fixups) {
      // A reference must name a node that was added, or this index runs past the end. An offset of
      // 0x1234 is stored as 34 12 00 00, matching U32.
      const uint32_t offset = offsets[node];
      for (int i = 0; i < 4; ++i) file.out[at + i] = static_cast<uint8_t>(offset >> (8 * i));
    }
    return file.out;
  }

 private:
  struct Node {
    uint16_t type;
    uint16_t subkind;
    uint32_t flags;
    // The following node's number, set by Link; 0 ends the chain.
    int next;
    std::function<void(Bytes&)> body;
  };

  static void PutBackground(Bytes& b, const Background& background) {
    b.U32(background.colour);
    b.U8(background.mode);
    b.U8(background.flags);
    b.Ref(background.watermark);
  }

  int HeadOf(int chain) const {
    auto found = heads.find(chain);
    return found == heads.end() ? 0 : found->second;
  }

  void WriteHeader(Bytes& b) const {
    const int v = version;
    b.Str(savedFolder);
    b.Str(shortName);
    b.Ref(HeadOf(10));
    b.Ref(HeadOf(22));
    if (v >= 53) b.Ref(HeadOf(26));
    // The heads follow the order of the file, not of their numbers. Sorting this list would attach
    // chains to the wrong places.
    for (int chain : {9, 4, 14, 16, 20, 1, 19, 13, 2, 8, 7, 12, 25, 18, 17, 3, 11, kU1}) b.Ref(HeadOf(chain));
    b.Ref(HeadOf(28));
    b.Ref(HeadOf(29));
    if (v >= 61) b.Ref(HeadOf(32));
    if (v >= 55) b.Ref(HeadOf(33));
    // Before 39 neither field exists, so a startFile or second U chain has no effect on the bytes.
    if (v >= 39) {
      b.Ref(HeadOf(kU2));
      b.Ref(startFile);
    }
    b.Str(citation);
    b.Str(title);
    b.Ref(0);
    b.Ref(0);
    b.Ref(0);
    b.U16(0);
    for (int i = 0; i < 11; ++i) {
      // The header topic sits in the second of eleven four-byte places; the others are zero.
      if (i == 1) b.Ref(headerTopic);
      else b.U32(0);
    }
    b.U16(0);
    b.U8(0);
    b.Str("");
    b.Str("");
    b.U16(helpCode);
    b.U16(helpVariant);
    if (v >= 42) b.U16(helpCode);
    b.Str("");
    for (int k = 0; k < 16; ++k) {
      // Sixteen blocks are written whatever the map holds. An index outside 0 to 15 is never
      // looked up.
      auto found = headerBlocks.find(k);
      if (found == headerBlocks.end()) b.EmptyBlock();
      else b.Block(found->second.first.first, found->second.first.second, found->second.second);
    }
    b.U32(0);
    b.U32(0);
    if (v >= 41)
      for (int i = 0; i < 3; ++i) b.Str("");
    if (v >= 44) b.Str("");
    if (v >= 45) {
      b.Ref(0);
      b.U16(0);
    }
    if (v >= 51) b.Str("");
    if (v >= 56) {
      b.Str("");
      b.Str("");
    }
  }

  std::vector<Node> nodes_;
};

}  // namespace kytfix
