// A position in the bytes of one data file, read as the contents control
// reads them: little-endian numbers, texts up to their zero byte kept to a
// largest size (the rest of a longer one is passed over). A read past the
// end fails and the reader stays failed, so one check after a record tells
// whether it was whole. The file's offsets are not trusted: every reader
// over one file shares a budget of bytes, about twice the file, so that
// offsets leading many rows into one long run end the reading instead of
// reading the file over and over.
final class QRTocBytes {
  static final class Budget {
    private long left;
    boolean exhausted;

    Budget(int size) { left = 2L * size + 4096; }

    boolean take() {
      if (left == 0) {
        exhausted = true;
        return false;
      }
      --left;
      return true;
    }
  }

  private final byte[] bytes;
  private final Budget budget;
  private int at;
  private boolean ok = true;

  QRTocBytes(byte[] bytes, Budget budget) {
    this.bytes = bytes;
    this.budget = budget;
  }

  boolean ok() { return ok; }

  void seek(long offset) {
    ok = offset >= 0 && offset <= bytes.length;
    at = ok ? (int) offset : 0;
  }

  int u8() {
    if (!ok || at >= bytes.length || !budget.take()) {
      ok = false;
      return 0;
    }
    return bytes[at++] & 0xFF;
  }

  int u16() {
    final int low = u8();
    return low | u8() << 8;
  }

  long u32() {
    final long low = u16();
    return low | (long) u16() << 16;
  }

  void skip(int count) {
    for (int i = 0; i < count && ok; ++i) u8();
  }

  // The data files hold the build machine's Windows-1252 texts.
  String text(int cap) {
    final java.io.ByteArrayOutputStream kept = new java.io.ByteArrayOutputStream();
    for (;;) {
      final int c = u8();
      if (!ok || c == 0) break;
      if (kept.size() < cap) kept.write(c);
    }
    try {
      return kept.toString("windows-1252");
    } catch (java.io.UnsupportedEncodingException e) {
      return kept.toString();
    }
  }
}
