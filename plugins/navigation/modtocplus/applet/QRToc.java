import java.awt.BorderLayout;
import java.lang.reflect.InvocationTargetException;
import java.net.MalformedURLException;
import java.net.URL;
import javax.swing.BorderFactory;
import javax.swing.JApplet;
import javax.swing.JLabel;
import javax.swing.JTabbedPane;
import javax.swing.SwingUtilities;

// The tracking Java contents: the applet the contents page of a help site
// embeds in its contents frame. It reads the contents, index and full-text
// files the page names from its code base (the help system's folder) and
// shows them as the contents control does: the contents tree, the index
// and the full-text search, each behind a tab the help system asks for,
// with the tabs and buttons labelled from the page. Entries open their
// pages in the topic frame the page names; the topic pages call
// setCurrent as they load (the runtime's track script), and the tree
// follows them.
public class QRToc extends JApplet {
  private static final long serialVersionUID = 1L;

  private QRTocData data;
  private QRTocContentsPane contents;

  // Selects the entry of the page at the location, without opening it
  // again; answers true whether or not an entry matched.
  public boolean setCurrent(String location) {
    if (location == null) return true;
    // The page's script calls from the browser's thread, which may be
    // waiting for the windows' thread itself: the selection is queued there.
    final Runnable work = () -> follow(location);
    if (SwingUtilities.isEventDispatchThread()) {
      work.run();
    } else {
      SwingUtilities.invokeLater(work);
    }
    return true;
  }

  // Reads the files on the browser's thread for the applet, which may wait
  // for them, then builds the tabs on the windows' thread.
  @Override
  public void init() {
    data = new QRTocData();
    data.load(getCodeBase(), parameter("contents", "kytctnts.gif"), parameter("index", "kytindex.gif"),
              parameter("ftsu", "kytftsu.gif"));
    final Runnable work = this::build;
    if (SwingUtilities.isEventDispatchThread()) {
      work.run();
      return;
    }
    try {
      SwingUtilities.invokeAndWait(work);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    } catch (InvocationTargetException e) {
      throw new IllegalStateException(e.getCause());
    }
  }

  private String parameter(String name, String fallback) {
    final String value = getParameter(name);
    return value == null || value.isEmpty() ? fallback : value;
  }

  private void build() {
    final QRTocLabels labels = new QRTocLabels(getParameter("tabs"), getParameter("buttons"));
    final String frame = parameter("frame", "SCR");
    final String extension = parameter("extension", ".htm");
    final QRTocPane.Opener opener = entry -> {
      final boolean link = entry.file.equalsIgnoreCase(QRTocData.LINK_FILE);
      try {
        final URL page = new URL(getCodeBase(), link ? entry.target : entry.file + extension);
        getAppletContext().showDocument(page, frame);
      } catch (MalformedURLException e) {
        showStatus(entry.title + ": " + e.getMessage());
      }
    };
    getContentPane().removeAll();
    getContentPane().setLayout(new BorderLayout());
    if (!data.contentsFound) {
      final JLabel missing = new JLabel("Contents file not found");
      missing.setName("missing");
      getContentPane().add(missing, BorderLayout.NORTH);
      return;
    }
    final JTabbedPane tabs = new JTabbedPane();
    tabs.setName("tabs");
    contents = new QRTocContentsPane(data, opener, labels);
    tabs.addTab(labels.tabs[QRTocLabels.CONTENTS], pad(contents));
    if (data.shows(QRTocData.FIND_TAB)) {
      tabs.addTab(labels.tabs[QRTocLabels.FIND], pad(new QRTocFindPane(data, opener, labels)));
    }
    if (data.shows(QRTocData.INDEX_TAB)) {
      tabs.addTab(labels.tabs[QRTocLabels.INDEX], pad(new QRTocIndexPane(data, opener, labels)));
    }
    getContentPane().add(tabs, BorderLayout.CENTER);
    if (!data.damaged.isEmpty()) showStatus("Damaged data file, read in part: " + data.damaged.get(0));
    validate();
    contents.selectFirst();
  }

  private static javax.swing.JComponent pad(QRTocPane pane) {
    pane.setBorder(BorderFactory.createEmptyBorder(6, 6, 6, 6));
    return pane;
  }

  private void follow(String location) {
    if (data == null || contents == null) return;
    final String key = data.resolveLocation(location);
    for (int i = 0; i < data.entries.size(); ++i) {
      if (data.entries.get(i).file.equalsIgnoreCase(key)) {
        contents.follow(i);
        return;
      }
    }
  }
}
