import java.io.IOException;
import java.io.InputStream;
import java.io.ByteArrayOutputStream;
import java.net.URL;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// The help system the applet shows, read from the data files the build
// wrote beside its pages, as the contents control reads them: the contents
// entries, the index keywords and the full-text words, each keyword and
// word with its topic references. A main project and the sub-projects in
// its subfolders merge into one set.
final class QRTocData {
  // Bits of the contents header and its entries, as the build writes them.
  static final int HAS_ROWS = 0x8000;
  static final int BACKGROUND_VALID = 0x40;
  static final int FIND_TAB = 0x01;
  static final int INDEX_TAB = 0x02;
  static final int OPEN_SINGLE_RESULT = 0x10;
  static final int BUTTON_OPEN_CLOSE = 0x001;
  static final int BUTTON_SORT_TREE = 0x002;
  static final int BUTTON_AND = 0x100;
  static final int BUTTON_OR = 0x200;
  static final int ENTRY_IN_CONTENTS = 0x0100;
  static final long LINK_TOPIC = 0xFFFFFFFFL;
  static final String LINK_FILE = "ffffffff";

  // Largest file read: the data of a help system of many thousand topics
  // is a few megabytes.
  private static final int MOST_BYTES = 64 << 20;
  private static final int MOST_LEVELS = 200;
  private static final int MOST_SUB_PROJECTS = 256;

  static final class Header {
    long firstEntry;
    int flags;
    long background;
    int version;
    long options;
    long buttons;
    String masterName = "";
    final List<String> subProjects = new ArrayList<String>();
    String fontFace = "";
    int fontSize;
    long textColor = 0x80000000L;
    boolean complete;
  }

  static final class Entry {
    long topic;
    int flags;
    String title;
    String target;
    String file;
    int project;
    int parent = -1;  // entry number of the tree parent, -1 at the top
    int depth;        // 0 at the top
    boolean hasChildren;
    boolean inTree;
  }

  // A keyword or full-text word: its topic references (project index in
  // the high half, topic number in the low). "Stop words" has none.
  static final class TopicList {
    final String name;
    final List<Long> topics = new ArrayList<Long>();

    TopicList(String name) { this.name = name; }
  }

  final List<Entry> entries = new ArrayList<Entry>();
  final List<TopicList> keywords = new ArrayList<TopicList>();
  final List<TopicList> words = new ArrayList<TopicList>();
  Header header = new Header();
  boolean contentsFound;
  final List<String> damaged = new ArrayList<String>();

  private final Map<Long, List<Integer>> entriesOf = new HashMap<Long, List<Integer>>();

  static long reference(long topic, int project) { return (long) project << 32 | (topic & 0xFFFFFFFFL); }

  // Loads the files of the folder (a URL ending in "/") and of the
  // sub-projects its contents header names.
  void load(URL folder, String contents, String index, String find) {
    final byte[] main = fetch(folder, contents);
    contentsFound = main != null;
    if (main == null) return;
    header = readHeader(main);
    readEntries(main, header, "", -1, folder, contents);
    final List<byte[][]> projects = new ArrayList<byte[][]>();
    projects.add(new byte[][] {fetch(folder, index), fetch(folder, find)});
    final List<Integer> indices = new ArrayList<Integer>();
    indices.add(-1);
    final List<URL> folders = new ArrayList<URL>();
    folders.add(folder);
    for (int i = 0; i < header.subProjects.size() && i < MOST_SUB_PROJECTS; ++i) {
      final String name = header.subProjects.get(i);
      if (!isPlainFolderName(name)) continue;
      final URL sub = resolve(folder, name + "/");
      final byte[] subContents = sub == null ? null : fetch(sub, contents);
      if (subContents == null) continue;
      final Header subHeader = readHeader(subContents);
      readEntries(subContents, subHeader, name, i, sub, contents);
      projects.add(new byte[][] {fetch(sub, index), fetch(sub, find)});
      indices.add(i);
      folders.add(sub);
    }
    if (shows(INDEX_TAB)) {
      final Map<String, TopicList> names = new HashMap<String, TopicList>();
      for (int p = 0; p < projects.size(); ++p) {
        final byte[] bytes = projects.get(p)[0];
        if (bytes != null) readIndex(bytes, indices.get(p), names, resolve(folders.get(p), index));
      }
    }
    if (shows(FIND_TAB)) {
      final Map<String, TopicList> names = new HashMap<String, TopicList>();
      for (int p = 0; p < projects.size(); ++p) {
        final byte[] bytes = projects.get(p)[1];
        if (bytes != null) readWords(bytes, indices.get(p), names, resolve(folders.get(p), find));
      }
    }
  }

  boolean shows(int tab) { return (header.flags & HAS_ROWS) != 0 && (header.options & tab) != 0; }

  // The entries of a topic reference, in entry-number order.
  List<Integer> entriesOf(long reference) {
    if (entriesOf.isEmpty()) {
      for (int i = 0; i < entries.size(); ++i) {
        final Entry entry = entries.get(i);
        final long key = reference(entry.topic, entry.project);
        List<Integer> list = entriesOf.get(key);
        if (list == null) entriesOf.put(key, list = new ArrayList<Integer>());
        list.add(i);
      }
    }
    final List<Integer> found = entriesOf.get(reference);
    return found == null ? new ArrayList<Integer>() : found;
  }

  // The entries a list of topics stands for, once per page and title, in
  // the order met.
  List<Integer> entriesOfTopics(List<Long> topics) {
    final List<Integer> listed = new ArrayList<Integer>();
    final Set<String> seen = new HashSet<String>();
    for (Long topic : topics) {
      for (Integer number : entriesOf(topic)) {
        final Entry entry = entries.get(number);
        if (seen.add(entry.file + "\u0000" + entry.title)) listed.add(number);
      }
    }
    return listed;
  }

  // The key an entry's file name is compared with for a page location:
  // the location's file name without extension, with the sub-project's
  // name before it when the page lies in a sub-project's folder.
  String resolveLocation(String location) {
    String text = unescaped(location);
    final int dot = text.lastIndexOf('.');
    text = dot < 0 ? "" : text.substring(0, dot);
    final int slash = text.lastIndexOf('/');
    if (slash < 0) return text;
    final String key = text.substring(slash + 1);
    final String folder = text.substring(0, slash);
    if (folder.indexOf('/', 1) < 0) return key;
    final String last = folder.substring(folder.lastIndexOf('/') + 1);
    for (String name : header.subProjects) {
      if (name.equalsIgnoreCase(last)) return name + "/" + key;
    }
    return key;
  }

  // The location with its %XX escapes decoded: browsers escape the bytes
  // of UTF-8, older ones those of the page's Windows-1252. Unchanged when
  // an escape is malformed.
  private static String unescaped(String location) {
    final String plus = location.replace("+", "%2B");
    try {
      final String utf8 = java.net.URLDecoder.decode(plus, "UTF-8");
      return utf8.indexOf('\uFFFD') < 0 ? utf8 : java.net.URLDecoder.decode(plus, "windows-1252");
    } catch (IllegalArgumentException e) {
      return location;
    } catch (java.io.UnsupportedEncodingException e) {
      return location;
    }
  }

  private static boolean isPlainFolderName(String name) {
    if (name.isEmpty() || name.equals(".") || name.equals("..")) return false;
    for (int i = 0; i < name.length(); ++i) {
      if ("/\\:*?\"<>|%#".indexOf(name.charAt(i)) >= 0 || name.charAt(i) < ' ') return false;
    }
    return true;
  }

  private static URL resolve(URL folder, String name) {
    try {
      return new URL(folder, name);
    } catch (IOException e) {
      return null;
    }
  }

  // The whole file, or null when it cannot be fetched (or is too large to
  // be a file of the build's).
  private static byte[] fetch(URL folder, String name) {
    final URL url = resolve(folder, name);
    if (url == null) return null;
    InputStream in = null;
    try {
      in = url.openStream();
      final ByteArrayOutputStream all = new ByteArrayOutputStream();
      final byte[] chunk = new byte[8192];
      for (int n; (n = in.read(chunk)) > 0;) {
        if (all.size() + n > MOST_BYTES) return null;
        all.write(chunk, 0, n);
      }
      return all.toByteArray();
    } catch (IOException e) {
      return null;
    } finally {
      if (in != null) {
        try {
          in.close();
        } catch (IOException e) {
          // Everything was read.
        }
      }
    }
  }

  static Header readHeader(byte[] bytes) {
    final QRTocBytes in = new QRTocBytes(bytes, new QRTocBytes.Budget(bytes.length));
    final Header header = new Header();
    header.firstEntry = in.u32();
    header.flags = in.u16();
    in.skip(8);
    header.background = in.u32();
    in.u32();
    in.text(50);
    if ((header.flags & HAS_ROWS) != 0) {
      header.version = in.u16();
      header.options = in.u32();
      header.buttons = in.u32();
      in.text(128);
      header.masterName = in.text(128);
      for (;;) {
        final String name = in.text(128);
        if (!in.ok() || name.isEmpty()) break;
        header.subProjects.add(name);
      }
      if (header.version >= 259) {
        in.text(8);
        in.u32();
      }
      if (header.version >= 260) {
        in.text(64);
        in.text(64);
        in.text(2048);
        in.text(12);
      }
      if (header.version >= 263) {
        in.text(8);
        header.fontFace = in.text(32);
        header.fontSize = in.u16();
        in.u32();
        in.u32();
        header.textColor = in.u32();
      }
    }
    header.complete = in.ok();
    return header;
  }

  private void readEntries(byte[] bytes, Header header, String prefix, int project, URL folder, String name) {
    if (!header.complete) return;
    final QRTocBytes.Budget budget = new QRTocBytes.Budget(bytes.length);
    final QRTocBytes in = new QRTocBytes(bytes, budget);
    readEntryList(in, header, prefix, project, header.firstEntry, -1, 0, new HashSet<Long>());
    if (budget.exhausted) damaged.add(String.valueOf(resolve(folder, name)));
  }

  // Returns false when a short read ended the whole walk.
  private boolean readEntryList(QRTocBytes in, Header header, String prefix, int project, long offset, int parent,
                                int depth, Set<Long> visited) {
    while (offset != 0 && depth / 2 < MOST_LEVELS && visited.add(offset)) {
      in.seek(offset);
      final Entry entry = new Entry();
      final long next = in.u32();
      final long child = in.u32();
      entry.flags = in.u16();
      entry.topic = in.u32();
      in.u32();
      entry.title = in.text(128);
      in.u32();
      in.text(128);
      entry.target = in.text(128);
      entry.file = header.version >= 261 ? in.text(128) : "";
      if (header.version >= 262) in.u16();
      if (!in.ok()) return false;
      if (entry.file.isEmpty()) entry.file = Long.toHexString(entry.topic);
      if (!prefix.isEmpty() && entry.topic != LINK_TOPIC) entry.file = prefix + "/" + entry.file;
      entry.project = project;
      entry.parent = parent;
      entry.depth = depth;
      entry.inTree = (entry.flags & ENTRY_IN_CONTENTS) != 0;
      entry.hasChildren = child != 0;
      final int number = entries.size();
      entries.add(entry);
      entriesOf.clear();
      if (entry.inTree && child != 0) {
        if (!readEntryList(in, header, prefix, project, child, number, depth + 2, visited)) return false;
      }
      offset = next;
    }
    return true;
  }

  private static void merge(List<TopicList> into, Map<String, TopicList> names, TopicList list) {
    final TopicList stored = names.get(list.name);
    if (stored != null) {
      stored.topics.addAll(list.topics);
      return;
    }
    names.put(list.name, list);
    into.add(list);
  }

  // Rows of text, topic count and run offset up to an empty text.
  private void readRunTable(byte[] bytes, QRTocBytes.Budget budget, QRTocBytes in, int cap, int project,
                            List<TopicList> into, Map<String, TopicList> names) {
    for (;;) {
      final String name = in.text(cap);
      if (!in.ok() || name.isEmpty()) return;
      int count = in.u16();
      final long offset = in.u32();
      if (!in.ok()) return;
      final TopicList list = new TopicList(name);
      if (offset != 0) {
        final QRTocBytes run = new QRTocBytes(bytes, budget);
        run.seek(offset);
        while (count > 0) {
          final long topic = run.u32();
          if (!run.ok() || topic == 0) break;
          list.topics.add(reference(topic, project));
          --count;
        }
      }
      merge(into, names, list);
    }
  }

  private void readIndex(byte[] bytes, int project, Map<String, TopicList> names, URL url) {
    final QRTocBytes.Budget budget = new QRTocBytes.Budget(bytes.length);
    final QRTocBytes in = new QRTocBytes(bytes, budget);
    in.u16();
    readRunTable(bytes, budget, in, 1024, project, keywords, names);
    if (budget.exhausted) damaged.add(String.valueOf(url));
  }

  private void readWords(byte[] bytes, int project, Map<String, TopicList> names, URL url) {
    final QRTocBytes.Budget budget = new QRTocBytes.Budget(bytes.length);
    final QRTocBytes in = new QRTocBytes(bytes, budget);
    in.u16();
    in.u16();
    in.text(6);
    in.skip(256);
    in.skip(28 * 4);
    if (!in.ok()) return;
    // The word list shows the stop words as one item without topics.
    if (!names.containsKey("Stop words")) merge(words, names, new TopicList("Stop words"));
    for (;;) {
      final String stop = in.text(32);
      if (!in.ok() || stop.isEmpty()) break;
    }
    readRunTable(bytes, budget, in, 32, project, words, names);
    if (budget.exhausted) damaged.add(String.valueOf(url));
  }
}
