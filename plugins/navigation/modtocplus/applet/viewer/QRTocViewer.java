import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.Component;
import java.awt.Container;
import java.awt.Image;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.Toolkit;
import java.io.File;
import java.io.InputStream;
import java.io.PrintStream;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Enumeration;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;
import javax.swing.AbstractButton;
import javax.swing.ImageIcon;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JList;
import javax.swing.JTabbedPane;
import javax.swing.JTree;
import javax.swing.SwingUtilities;
import javax.swing.text.JTextComponent;
import javax.swing.tree.DefaultMutableTreeNode;
import javax.swing.tree.TreeNode;

// Shows the contents applet of a help site as a browser would, where no
// browser runs applets any more: it reads the applet element of the site's
// contents page (qrtoc.htm), loads the applet from the archive at the code
// base the page names, hands it the page's parameters and shows it in a
// window; the pages the applet opens are printed, with the frame they are
// meant for. Needs a display (Xvfb will do).
//
//   java QRTocViewer.java PAGE
//   java QRTocViewer.java PAGE --check OUT STEP...
//
// With --check it works the applet as a reader would and writes what it
// shows into OUT, one line a fact, then ends: "tabs" (the tabs' captions),
// "tree" (every entry with its level and picture), "index=KEYWORD" (the
// pages the keyword lists, and the caption of the button that listed
// them), "find=QUERY" (the same for the pages the query finds),
// "track=URL" (the entry selected once a topic page at URL has called
// setCurrent, and how many pages that opened), "sorted=TEXT" (the title
// the sorted titles select for TEXT typed, and how many pages that opened),
// "opened" (the pages opened
// so far), "tab=N" (shows the tab at position N), "shot=FILE.png" (a
// picture of the window).
@SuppressWarnings("removal")
public final class QRTocViewer implements AppletStub, AppletContext {
  private final URL page;
  private final URL codeBase;
  private final Map<String, String> parameters;
  private final List<String> opened = Collections.synchronizedList(new ArrayList<String>());
  private Applet applet;
  private JFrame frame;

  private QRTocViewer(URL page, URL codeBase, Map<String, String> parameters) {
    this.page = page;
    this.codeBase = codeBase;
    this.parameters = parameters;
  }

  public static void main(String[] args) throws Exception {
    if (args.length < 1 || (args.length > 1 && (!args[1].equals("--check") || args.length < 3))) {
      System.err.println("usage: java QRTocViewer.java PAGE [--check OUT STEP...]");
      System.exit(2);
    }
    final File pageFile = new File(args[0]).getAbsoluteFile();
    final String html = new String(Files.readAllBytes(pageFile.toPath()), Charset.forName("windows-1252"));
    final Matcher start = Pattern.compile("<applet\\b([^>]*)>", Pattern.CASE_INSENSITIVE).matcher(html);
    if (!start.find()) {
      System.err.println(pageFile + " embeds no applet");
      System.exit(1);
    }
    final Map<String, String> attributes = attributes(start.group(1));
    final Map<String, String> parameters = new LinkedHashMap<String, String>();
    final Matcher param =
        Pattern.compile("<param\\s+name=\"([^\"]*)\"\\s+value=\"([^\"]*)\"", Pattern.CASE_INSENSITIVE).matcher(html);
    for (int at = start.end(); param.find(at); at = param.end()) {
      parameters.put(param.group(1).toLowerCase(Locale.ROOT), unescape(param.group(2)));
    }
    final URL pageUrl = pageFile.toURI().toURL();
    String base = attributes.containsKey("codebase") ? attributes.get("codebase") : ".";
    if (!base.endsWith("/")) base += "/";
    final URL codeBase = new URL(pageUrl, base);
    final String code = attributes.get("code");
    if (code == null) {
      System.err.println(pageFile + ": the applet element names no code");
      System.exit(1);
    }
    final List<URL> path = new ArrayList<URL>();
    if (attributes.containsKey("archive")) path.add(new URL(codeBase, attributes.get("archive")));
    path.add(codeBase);
    final ClassLoader loader = new URLClassLoader(path.toArray(new URL[0]), QRTocViewer.class.getClassLoader());
    final Class<?> appletClass = loader.loadClass(code.replaceAll("\\.class$", ""));

    final QRTocViewer viewer = new QRTocViewer(pageUrl, codeBase, parameters);
    viewer.show(appletClass, pageFile.getName());
    if (args.length == 1) return;
    final PrintStream out = new PrintStream(new File(args[2]), "UTF-8");
    int status = 0;
    for (int i = 3; i < args.length; ++i) {
      try {
        viewer.step(args[i], out);
      } catch (Exception e) {
        out.println("failed\t" + args[i] + "\t" + e);
        status = 1;
      }
    }
    out.close();
    System.exit(status);
  }

  private static Map<String, String> attributes(String text) {
    final Map<String, String> attributes = new LinkedHashMap<String, String>();
    final Matcher attribute = Pattern.compile("([A-Za-z]+)=\"([^\"]*)\"").matcher(text);
    while (attribute.find()) attributes.put(attribute.group(1).toLowerCase(Locale.ROOT), unescape(attribute.group(2)));
    return attributes;
  }

  private static String unescape(String text) {
    final Matcher reference = Pattern.compile("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);").matcher(text);
    final StringBuffer plain = new StringBuffer();
    while (reference.find()) {
      final String name = reference.group(1);
      String c;
      if (name.startsWith("#x")) {
        c = new String(Character.toChars(Integer.parseInt(name.substring(2), 16)));
      } else if (name.startsWith("#")) {
        c = new String(Character.toChars(Integer.parseInt(name.substring(1))));
      } else {
        c = name.equals("amp") ? "&" : name.equals("lt") ? "<" : name.equals("gt") ? ">" : name.equals("quot") ? "\"" : "'";
      }
      reference.appendReplacement(plain, Matcher.quoteReplacement(c));
    }
    reference.appendTail(plain);
    return plain.toString();
  }

  private void show(final Class<?> appletClass, final String title) throws Exception {
    SwingUtilities.invokeAndWait(new Runnable() {
      @Override
      public void run() {
        try {
          applet = (Applet) appletClass.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
          throw new IllegalStateException(e);
        }
        applet.setStub(QRTocViewer.this);
        frame = new JFrame("QRToc: " + title);
        frame.setDefaultCloseOperation(JFrame.EXIT_ON_CLOSE);
        frame.add(applet);
        frame.setSize(320, 560);
        frame.setVisible(true);
      }
    });
    applet.init();
    applet.start();
    SwingUtilities.invokeAndWait(new Runnable() {
      @Override
      public void run() { frame.validate(); }
    });
  }

  // One step of --check.
  private void step(String step, final PrintStream out) throws Exception {
    final int equals = step.indexOf('=');
    final String name = equals < 0 ? step : step.substring(0, equals);
    final String value = equals < 0 ? "" : step.substring(equals + 1);
    if (name.equals("track")) {
      // A topic page calls the applet from the browser's script thread.
      final int before = opened.size();
      applet.getClass().getMethod("setCurrent", String.class).invoke(applet, value);
      onScreen(new Runnable() {
        @Override
        public void run() {
          final JTree tree = find(applet, JTree.class, "tree");
          final Object selected = tree.getSelectionPath() == null ? null : tree.getSelectionPath().getLastPathComponent();
          out.println("track\t" + selected + "\t" + (opened.size() - before));
        }
      });
      return;
    }
    if (name.equals("shot")) {
      // The window's pixels as the display shows them, once it has drawn.
      final Rectangle[] place = new Rectangle[1];
      onScreen(new Runnable() {
        @Override
        public void run() {
          final Container content = frame.getContentPane();
          place[0] = new Rectangle(content.getLocationOnScreen(), content.getSize());
        }
      });
      final Robot robot = new Robot();
      robot.waitForIdle();
      Toolkit.getDefaultToolkit().sync();
      robot.delay(500);
      robot.waitForIdle();
      ImageIO.write(robot.createScreenCapture(place[0]), "png", new File(value));
      return;
    }
    onScreen(new Runnable() {
      @Override
      public void run() {
        try {
          stepOnScreen(name, value, out);
        } catch (Exception e) {
          throw new IllegalStateException(e);
        }
      }
    });
  }

  private static void onScreen(Runnable work) throws Exception {
    SwingUtilities.invokeAndWait(work);
  }

  private void stepOnScreen(String name, String value, PrintStream out) throws Exception {
    final JTabbedPane tabs = find(applet, JTabbedPane.class, "tabs");
    if (name.equals("tab")) {
      tabs.setSelectedIndex(Integer.parseInt(value));
    } else if (name.equals("tabs")) {
      for (int i = 0; i < tabs.getTabCount(); ++i) out.println("tab\t" + tabs.getTitleAt(i));
    } else if (name.equals("tree")) {
      final JTree tree = find(applet, JTree.class, "tree");
      final DefaultMutableTreeNode root = (DefaultMutableTreeNode) tree.getModel().getRoot();
      for (Enumeration<TreeNode> e = root.preorderEnumeration(); e.hasMoreElements();) {
        final DefaultMutableTreeNode node = (DefaultMutableTreeNode) e.nextElement();
        if (node == root) continue;
        final Component shown =
            tree.getCellRenderer().getTreeCellRendererComponent(tree, node, false, false, node.isLeaf(), -1, false);
        String picture = "";
        if (shown instanceof JLabel && ((JLabel) shown).getIcon() instanceof ImageIcon) {
          final String description = ((ImageIcon) ((JLabel) shown).getIcon()).getDescription();
          picture = description.substring(description.lastIndexOf('/') + 1);
        }
        out.println("entry\t" + (node.getLevel() - 1) + "\t" + node + "\t" + picture);
      }
    } else if (name.equals("index") || name.equals("find")) {
      final boolean index = name.equals("index");
      final JComponent pane = find(applet, JComponent.class, index ? "QRTocIndexPane" : "QRTocFindPane");
      for (int i = 0; i < tabs.getTabCount(); ++i) {
        if (tabs.getComponentAt(i) == pane) tabs.setSelectedIndex(i);
      }
      find(pane, JTextComponent.class, index ? "keyword" : "query").setText(value);
      final AbstractButton button = find(pane, AbstractButton.class, index ? "results" : "search");
      button.doClick(0);
      final JList<?> results = find(pane, JList.class, index ? "indexResults" : "findResults");
      for (int i = 0; i < results.getModel().getSize(); ++i) {
        out.println(name + "\t" + value + "\t" + results.getModel().getElementAt(i));
      }
      out.println(name + "-button\t" + value + "\t" + button.getText());
      if (results.isShowing()) button.doClick(0);
      tabs.setSelectedIndex(0);
    } else if (name.equals("sorted")) {
      final JComponent pane = find(applet, JComponent.class, "QRTocContentsPane");
      final AbstractButton sortTree = find(pane, AbstractButton.class, "sortTree");
      final int before = opened.size();
      sortTree.doClick(0);
      find(pane, JTextComponent.class, "filter").setText(value);
      final JList<?> titles = find(pane, JList.class, "titles");
      out.println("sorted\t" + value + "\t" + titles.getSelectedValue() + "\t" + (opened.size() - before));
      out.println("sorted-button\t" + value + "\t" + sortTree.getText());
      sortTree.doClick(0);
    } else if (name.equals("opened")) {
      synchronized (opened) {
        for (String line : opened) out.println("open\t" + line);
      }
    } else {
      throw new IllegalArgumentException("unknown step " + name);
    }
  }

  // The component of that class and name inside the container.
  private static <T> T find(Container container, Class<T> kind, String name) {
    for (Component child : container.getComponents()) {
      if (kind.isInstance(child) && name.equals(child.getName())) return kind.cast(child);
      if (child instanceof Container) {
        final T found = find((Container) child, kind, name);
        if (found != null) return found;
      }
    }
    return null;
  }

  // AppletStub
  @Override
  public boolean isActive() { return true; }

  @Override
  public URL getDocumentBase() { return page; }

  @Override
  public URL getCodeBase() { return codeBase; }

  @Override
  public String getParameter(String name) { return parameters.get(name.toLowerCase(Locale.ROOT)); }

  @Override
  public AppletContext getAppletContext() { return this; }

  @Override
  public void appletResize(int width, int height) {}

  // AppletContext
  @Override
  public AudioClip getAudioClip(URL url) { return null; }

  @Override
  public Image getImage(URL url) { return Toolkit.getDefaultToolkit().getImage(url); }

  @Override
  public Applet getApplet(String name) { return null; }

  @Override
  public Enumeration<Applet> getApplets() { return Collections.enumeration(Collections.singletonList(applet)); }

  @Override
  public void showDocument(URL url) { showDocument(url, "_self"); }

  @Override
  public void showDocument(URL url, String target) {
    opened.add(target + "\t" + url);
    System.out.println("open " + target + ": " + url);
  }

  @Override
  public void showStatus(String status) { System.out.println("status: " + status); }

  @Override
  public void setStream(String key, InputStream stream) {}

  @Override
  public InputStream getStream(String key) { return null; }

  @Override
  public Iterator<String> getStreamKeys() { return Collections.<String>emptyList().iterator(); }
}
