// Reads a help set with JavaHelp's own classes, headless, and checks what
// the viewer would show: the help set's title, that every map identifier
// the contents and index name resolves to a page that exists, the contents
// and index trees, and full-text search results.
//
// java -Djava.awt.headless=true -cp jhall.jar HelpSetCheck.java HELPSET
//     [title=T] [home=PAGE] [root=R] [toc=A|B|C] [index=A|B] [search=WORD:PAGE]
//     [list=PAGE:ol|ul:A|B|C]...
// home is the home page's file; root, given before toc, the text of the
// contents' root item; toc and index list the texts of the top level of
// each tree (below the contents' root item) in order; search expects PAGE
// among WORD's hits; list expects, in PAGE as the viewer's HTML reader
// takes it, one list of that kind whose items begin with A, B and C, and
// no more.
// Exits 0 when every check holds, 1 otherwise, with one line per failure.

import java.io.File;
import java.io.FileInputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.net.URL;
import java.net.URLDecoder;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.Locale;
import javax.help.HelpSet;
import javax.help.IndexView;
import javax.help.Map;
import javax.help.NavigatorView;
import javax.help.SearchView;
import javax.help.TOCItem;
import javax.help.TOCView;
import javax.help.TreeItem;
import javax.help.search.MergingSearchEngine;
import javax.help.search.SearchEngine;
import javax.help.search.SearchEvent;
import javax.help.search.SearchItem;
import javax.help.search.SearchListener;
import javax.help.search.SearchQuery;
import javax.swing.text.Element;
import javax.swing.text.ElementIterator;
import javax.swing.text.html.HTMLDocument;
import javax.swing.text.html.HTMLEditorKit;
import javax.swing.tree.DefaultMutableTreeNode;

public class HelpSetCheck {
  static int failures = 0;

  static void fail(String text) {
    System.out.println("FAIL: " + text);
    failures++;
  }

  // The file a file URL names, spaces as written or as %20.
  static File fileOf(URL url) throws Exception {
    return new File(URLDecoder.decode(url.getPath().replace("+", "%2B"), "UTF-8"));
  }

  static List<String> children(DefaultMutableTreeNode node) {
    List<String> names = new ArrayList<>();
    for (int i = 0; i < node.getChildCount(); i++) {
      TreeItem item = (TreeItem) ((DefaultMutableTreeNode) node.getChildAt(i)).getUserObject();
      names.add(item.getName());
    }
    return names;
  }

  // Every item's target must resolve to a page that exists.
  static int checkTargets(HelpSet hs, DefaultMutableTreeNode root, String view) throws Exception {
    int count = 0;
    Map map = hs.getCombinedMap();
    for (Enumeration<?> e = root.depthFirstEnumeration(); e.hasMoreElements();) {
      DefaultMutableTreeNode node = (DefaultMutableTreeNode) e.nextElement();
      Object object = node.getUserObject();
      if (!(object instanceof TreeItem)) continue;
      TreeItem item = (TreeItem) object;
      if (item.getID() == null) continue;
      count++;
      URL url = map.getURLFromID(item.getID());
      if (url == null) {
        fail(view + ": \"" + item.getName() + "\" names " + item.getID() + ", which the map lacks");
      } else if (url.getProtocol().equals("file") && !fileOf(url).exists()) {
        fail(view + ": \"" + item.getName() + "\" leads to a missing page " + url);
      }
    }
    return count;
  }

  static List<String> search(HelpSet hs, String word) throws Exception {
    SearchView view = null;
    for (NavigatorView v : hs.getNavigatorViews()) {
      if (v instanceof SearchView) view = (SearchView) v;
    }
    List<String> pages = new ArrayList<>();
    if (view == null) {
      fail("the help set has no search view");
      return pages;
    }
    // The engine the viewer's search tab makes for the view.
    SearchEngine engine = new MergingSearchEngine(view);
    SearchQuery query = engine.createQuery();
    final Object done = new Object();
    final boolean[] finished = {false};
    query.addSearchListener(new SearchListener() {
      public void itemsFound(SearchEvent event) {
        for (Enumeration<?> e = event.getSearchItems(); e.hasMoreElements();) {
          SearchItem item = (SearchItem) e.nextElement();
          try {
            pages.add(fileOf(new URL(item.getBase(), item.getFilename())).getName());
          } catch (Exception error) {
            pages.add(item.getFilename());
          }
        }
      }
      public void searchStarted(SearchEvent event) {}
      public void searchFinished(SearchEvent event) {
        synchronized (done) {
          finished[0] = true;
          done.notifyAll();
        }
      }
    });
    query.start(word, Locale.getDefault());
    synchronized (done) {
      long end = System.currentTimeMillis() + 60000;
      while (!finished[0] && System.currentTimeMillis() < end) done.wait(1000);
    }
    if (!finished[0]) fail("the search for " + word + " did not finish");
    return pages;
  }

  // The items of each list of the page as the content viewer's HTML kit
  // reads it: "ol: first item text|second item text".
  static List<String> lists(File page) throws Exception {
    HTMLEditorKit kit = new HTMLEditorKit();
    HTMLDocument document = (HTMLDocument) kit.createDefaultDocument();
    document.putProperty("IgnoreCharsetDirective", Boolean.TRUE);
    try (Reader reader = new InputStreamReader(new FileInputStream(page), "UTF-8")) {
      kit.read(reader, document, 0);
    }
    List<String> found = new ArrayList<>();
    ElementIterator walk = new ElementIterator(document);
    for (Element element = walk.first(); element != null; element = walk.next()) {
      String name = element.getName();
      if (!name.equals("ol") && !name.equals("ul")) continue;
      List<String> items = new ArrayList<>();
      for (int i = 0; i < element.getElementCount(); i++) {
        Element item = element.getElement(i);
        if (!item.getName().equals("li")) continue;
        String text = document.getText(item.getStartOffset(), item.getEndOffset() - item.getStartOffset());
        items.add(text.replaceAll("\\s+", " ").trim());
      }
      found.add(name + ": " + String.join("|", items));
    }
    return found;
  }

  static void checkList(File folder, String value) throws Exception {
    String[] parts = value.split(":", 3);
    List<String> found = lists(new File(folder, parts[0]));
    String[] starts = parts[2].split("\\|");
    for (String list : found) {
      if (!list.startsWith(parts[1] + ": ")) continue;
      String[] items = list.substring(parts[1].length() + 2).split("\\|", -1);
      boolean same = items.length == starts.length;
      for (int i = 0; same && i < items.length; i++) same = items[i].startsWith(starts[i]);
      if (same) {
        System.out.println("List in " + parts[0] + ": " + list);
        return;
      }
    }
    fail(parts[0] + " has no " + parts[1] + " of the items " + parts[2] + "; its lists: " + found);
  }

  public static void main(String[] args) throws Exception {
    URL url = new File(args[0]).toURI().toURL();
    HelpSet hs = new HelpSet(null, url);
    String toc = "";
    for (int i = 1; i < args.length; i++) {
      String arg = args[i];
      String value = arg.substring(arg.indexOf('=') + 1);
      if (arg.startsWith("root=")) {
        toc = value;  // the root item of the contents, checked with toc=
      } else if (arg.startsWith("title=")) {
        if (!value.equals(hs.getTitle())) fail("title is \"" + hs.getTitle() + "\", not \"" + value + "\"");
      } else if (arg.startsWith("home=")) {
        URL home = hs.getCombinedMap().getURLFromID(hs.getHomeID());
        if (home == null || !fileOf(home).getName().equals(value))
          fail("home page is " + home + ", not " + value);
      } else if (arg.startsWith("toc=")) {
        TOCView view = (TOCView) hs.getNavigatorView("TOC");
        if (view == null) {
          fail("no TOC view");
          continue;
        }
        DefaultMutableTreeNode root = view.getDataAsTree();
        // The contents' root item, named by the project, holds the rest.
        if (root.getChildCount() != 1) {
          fail("the contents have " + root.getChildCount() + " root items, not 1");
          continue;
        }
        DefaultMutableTreeNode top = (DefaultMutableTreeNode) root.getChildAt(0);
        final String rootText = ((TreeItem) top.getUserObject()).getName();
        if (!toc.isEmpty() && !toc.equals(rootText))
          fail("the contents' root is \"" + rootText + "\", not \"" + toc + "\"");
        String names = String.join("|", children(top));
        if (!names.equals(value)) fail("contents are \"" + names + "\", not \"" + value + "\"");
        System.out.println("TOC: " + rootText + " / " + names
            + " (" + checkTargets(hs, root, "TOC") + " targets)");
      } else if (arg.startsWith("index=")) {
        IndexView view = (IndexView) hs.getNavigatorView("Index");
        if (view == null) {
          fail("no Index view");
          continue;
        }
        DefaultMutableTreeNode root = view.getDataAsTree();
        String names = String.join("|", children(root));
        if (!names.equals(value)) fail("index is \"" + names + "\", not \"" + value + "\"");
        System.out.println("Index: " + names + " (" + checkTargets(hs, root, "Index") + " targets)");
      } else if (arg.startsWith("search=")) {
        String word = value.substring(0, value.indexOf(':'));
        String page = value.substring(value.indexOf(':') + 1);
        List<String> pages = search(hs, word);
        if (!pages.contains(page)) fail("searching " + word + " finds " + pages + ", not " + page);
        System.out.println("Search " + word + ": " + pages);
      } else if (arg.startsWith("list=")) {
        checkList(new File(args[0]).getAbsoluteFile().getParentFile(), value);
      } else {
        fail("unknown check " + arg);
      }
    }
    System.exit(failures == 0 ? 0 : 1);
  }
}
