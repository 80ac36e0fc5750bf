// Object blocks as the reader keeps them: older window commands and web
// settings are widened to the size of the newest layout, some macros keep
// only their first bytes, and the value list at the start of the data is
// taken apart. Every copy is clamped to both the stated bytes and the kept
// size, however short or long the stated length is.
#include <algorithm>
#include <cstring>

#include "kit/kyt/kyt_internal.h"

namespace kyt {
namespace {

constexpr size_t kWindowCommandBytes = 563;
constexpr size_t kWebBytes = 1180;
constexpr size_t kWindowCommandHead = 494;
constexpr size_t kWindowCommandTail = 500;

void Put16(std::vector<uint8_t>* data, size_t at, uint16_t value) {
  (*data)[at] = static_cast<uint8_t>(value);
  (*data)[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>* data, size_t at, uint32_t value) {
  Put16(data, at, static_cast<uint16_t>(value));
  Put16(data, at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t Get16(const std::vector<uint8_t>& data, size_t at) {
  return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

uint32_t Get32(const std::vector<uint8_t>& data, size_t at) {
  return Get16(data, at) | (static_cast<uint32_t>(Get16(data, at + 2)) << 16);
}

// Copies raw[from..] to data[to..], as much as both sides hold.
void CopyClamped(const std::vector<uint8_t>& raw, size_t from, std::vector<uint8_t>* data, size_t to) {
  if (from >= raw.size() || to >= data->size()) return;
  const size_t count = std::min(raw.size() - from, data->size() - to);
  std::memcpy(data->data() + to, raw.data() + from, count);
}

bool KeepsFourBytes(uint16_t kind) {
  return kind == 13 || kind == 31 || kind == 32 || kind == 65 || kind == 77;
}

void WidenWindowCommand(const std::vector<uint8_t>& raw, std::vector<uint8_t>* data) {
  data->assign(kWindowCommandBytes, 0);
  CopyClamped(raw, 0, data, 0);
  std::fill(data->begin() + kWindowCommandHead, data->end(), 0);
  Put16(data, 0, static_cast<uint16_t>(Get16(*data, 0) + 1));
  Put16(data, kWindowCommandHead, 9);
  Put32(data, kWindowCommandHead + 2, 0);
  CopyClamped(raw, kWindowCommandHead, data, kWindowCommandTail);
  const size_t tail = kWindowCommandTail;
  Put32(data, tail + 23, Get32(*data, tail + 23) | 0x60000u);
  Put16(data, tail + 27, 8);
  Put16(data, tail + 29, 2);
  static const char kAskMe[] = "Ask Me";
  std::memcpy(data->data() + tail + 31, kAskMe, sizeof kAskMe);
}

void WidenWebSettings(int version, const std::vector<uint8_t>& raw, std::vector<uint8_t>* data) {
  data->assign(kWebBytes, 0);
  Put16(data, 0, 3);
  Put16(data, 2, 9);
  Put16(data, 8, 9);
  Put16(data, 14, 9);
  // The values the older layouts stored first are read and dropped.
  size_t dropped = 2;
  if (version >= 54) dropped += 6;
  if (version >= 59) dropped += 6;
  CopyClamped(raw, dropped, data, 20);
  if (version < 60) {
    static const char kExtension[] = ".htm";
    std::memcpy(data->data() + 1041, kExtension, sizeof kExtension);
  }
}

}  // namespace

void ApplyBlockRules(int version, const std::vector<uint8_t>& raw, KytObjectBlock* block) {
  const uint32_t cls = block->classHash;
  if (cls == kClassWindowCommand && (block->kind == 2 || block->kind == 3) && version < 50) {
    WidenWindowCommand(raw, &block->data);
    return;
  }
  if (cls == kClassWeb && version < 63) {
    WidenWebSettings(version, raw, &block->data);
    return;
  }
  size_t kept = raw.size();
  if (cls == kClassWindowCommand) kept = kWindowCommandBytes;
  else if (cls == kClassWeb) kept = kWebBytes;
  else if (cls == kClassMacro && KeepsFourBytes(block->kind)) kept = 4;
  block->data.assign(kept, 0);
  CopyClamped(raw, 0, &block->data, 0);
}

void ParseValueList(KytObjectBlock* block) {
  block->values.clear();
  const int16_t stated = block->I16(0);
  if (stated <= 0 || block->data.size() < 2) return;
  const size_t fits = (block->data.size() - 2) / 6;
  const size_t count = std::min(static_cast<size_t>(stated), fits);
  block->values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    block->values[i].type = block->U16(2 + 6 * i);
    block->values[i].offset = block->U32(4 + 6 * i);
  }
}

}  // namespace kyt
