import java.awt.BorderLayout;
import java.awt.CardLayout;
import java.awt.Component;
import java.awt.FlowLayout;
import java.util.ArrayList;
import java.util.List;
import javax.swing.Icon;
import javax.swing.ImageIcon;
import javax.swing.JButton;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTextField;
import javax.swing.JTree;
import javax.swing.event.TreeExpansionEvent;
import javax.swing.event.TreeExpansionListener;
import javax.swing.tree.DefaultMutableTreeNode;
import javax.swing.tree.DefaultTreeCellRenderer;
import javax.swing.tree.DefaultTreeModel;
import javax.swing.tree.TreePath;

// The contents tab: the contents tree with its books and pages, an
// Open/Close button for the selected book, and a Sort/Tree button that
// switches to the titles sorted by name with a field that finds them as
// they are typed. Selecting an entry opens its page, unless the selection
// follows the page shown (tracking).
final class QRTocContentsPane extends QRTocPane {
  private static final long serialVersionUID = 1L;

  private final JTree tree;
  private final DefaultMutableTreeNode root = new DefaultMutableTreeNode();
  private final List<DefaultMutableTreeNode> nodes = new ArrayList<DefaultMutableTreeNode>();
  private final JButton openClose;
  private final JButton sortTree;
  private final JTextField filter = new JTextField();
  private final JList<Item> titles = list("titles");
  private final CardLayout views = new CardLayout();
  private final JPanel view = new JPanel(views);
  private boolean sorted;
  private boolean holdNavigation;
  private boolean holdFilter;

  QRTocContentsPane(QRTocData data, Opener opener, QRTocLabels labels) {
    super(data, opener, labels);
    setLayout(new BorderLayout(0, 4));
    openClose = button("openClose", labels.buttons[QRTocLabels.OPEN]);
    sortTree = button("sortTree", labels.buttons[QRTocLabels.SORT]);
    final JPanel bar = new JPanel(new FlowLayout(FlowLayout.LEFT, 0, 0));
    if ((data.header.buttons & QRTocData.BUTTON_OPEN_CLOSE) != 0) bar.add(openClose);
    if ((data.header.buttons & QRTocData.BUTTON_SORT_TREE) != 0) bar.add(sortTree);
    add(bar, BorderLayout.NORTH);

    final List<Item> items = new ArrayList<Item>();
    for (int i = 0; i < data.entries.size(); ++i) {
      final QRTocData.Entry entry = data.entries.get(i);
      DefaultMutableTreeNode node = null;
      if (entry.inTree) {
        node = new DefaultMutableTreeNode(new Item(entry.title, i), entry.hasChildren);
        final DefaultMutableTreeNode parent = entry.parent >= 0 ? nodes.get(entry.parent) : root;
        (parent != null ? parent : root).add(node);
        items.add(new Item(entry.title, i));
      }
      nodes.add(node);
    }
    tree = new JTree(new DefaultTreeModel(root, true));
    tree.setName("tree");
    tree.setRootVisible(false);
    tree.setShowsRootHandles(true);
    tree.setCellRenderer(new Pictures());
    tree.getSelectionModel().setSelectionMode(javax.swing.tree.TreeSelectionModel.SINGLE_TREE_SELECTION);
    style(tree);
    fill(titles, items);
    style(titles);

    final JPanel sortedView = new JPanel(new BorderLayout(0, 4));
    filter.setName("filter");
    sortedView.add(filter, BorderLayout.NORTH);
    sortedView.add(new JScrollPane(titles), BorderLayout.CENTER);
    view.add(new JScrollPane(tree), "tree");
    view.add(sortedView, "sorted");
    add(view, BorderLayout.CENTER);

    tree.addTreeSelectionListener(e -> selected());
    tree.addTreeExpansionListener(new TreeExpansionListener() {
      @Override
      public void treeExpanded(TreeExpansionEvent e) { updateOpenClose(); }

      @Override
      public void treeCollapsed(TreeExpansionEvent e) { updateOpenClose(); }
    });
    openClose.addActionListener(e -> toggleSelected());
    sortTree.addActionListener(e -> switchView());
    onEdit(filter, this::filtered);
    onChoose(titles, item -> {
      if (holdNavigation) return;
      opener.open(data.entries.get(item.number));
      if (!filter.hasFocus()) {
        holdFilter = true;
        filter.setText(item.text);
        holdFilter = false;
      }
    });
  }

  // Selects the first entry of the tree, which opens its page.
  void selectFirst() {
    if (root.getChildCount() > 0) {
      tree.setSelectionPath(new TreePath(((DefaultMutableTreeNode) root.getChildAt(0)).getPath()));
    }
  }

  // Selects the entry without opening its page again.
  void follow(int entry) {
    final DefaultMutableTreeNode node = entry >= 0 && entry < nodes.size() ? nodes.get(entry) : null;
    if (node == null) return;
    final TreePath path = new TreePath(node.getPath());
    if (path.equals(tree.getSelectionPath())) return;
    holdNavigation = true;
    try {
      tree.setSelectionPath(path);
      tree.scrollPathToVisible(path);
    } finally {
      holdNavigation = false;
    }
  }

  private void selected() {
    updateOpenClose();
    final TreePath path = tree.getSelectionPath();
    if (path == null || holdNavigation) return;
    final Object value = ((DefaultMutableTreeNode) path.getLastPathComponent()).getUserObject();
    if (value instanceof Item) opener.open(data.entries.get(((Item) value).number));
  }

  private void updateOpenClose() {
    final TreePath path = tree.getSelectionPath();
    final boolean book = path != null && !((DefaultMutableTreeNode) path.getLastPathComponent()).isLeaf();
    openClose.setEnabled(book && !sorted);
    final boolean expanded = book && tree.isExpanded(path);
    openClose.setText(labels.buttons[expanded ? QRTocLabels.CLOSE : QRTocLabels.OPEN]);
  }

  private void toggleSelected() {
    final TreePath path = tree.getSelectionPath();
    if (path == null) return;
    if (tree.isExpanded(path)) {
      tree.collapsePath(path);
    } else {
      tree.expandPath(path);
    }
    tree.requestFocusInWindow();
  }

  private void switchView() {
    sorted = !sorted;
    views.show(view, sorted ? "sorted" : "tree");
    sortTree.setText(labels.buttons[sorted ? QRTocLabels.TREE : QRTocLabels.SORT]);
    updateOpenClose();
    if (sorted) {
      filter.requestFocusInWindow();
      filter.selectAll();
    } else {
      tree.requestFocusInWindow();
    }
  }

  // Typing in the field selects the first title that begins with it, and
  // opens no page.
  private void filtered() {
    if (holdFilter) return;
    holdNavigation = true;
    try {
      if (!selectStart(titles, filter.getText())) titles.clearSelection();
    } finally {
      holdNavigation = false;
    }
  }

  // Books closed and open, pages, and links to the web.
  private final class Pictures extends DefaultTreeCellRenderer {
    private static final long serialVersionUID = 1L;

    private final Icon book = picture("book.gif");
    private final Icon open = picture("bookopn.gif");
    private final Icon page = picture("page.gif");
    private final Icon web = picture("web.gif");

    @Override
    public Component getTreeCellRendererComponent(JTree tree, Object value, boolean selected, boolean expanded,
                                                  boolean leaf, int row, boolean focused) {
      super.getTreeCellRendererComponent(tree, value, selected, expanded, leaf, row, focused);
      final Object item = ((DefaultMutableTreeNode) value).getUserObject();
      final boolean link =
          item instanceof Item && data.entries.get(((Item) item).number).topic == QRTocData.LINK_TOPIC;
      setIcon(!leaf ? (expanded ? open : book) : link ? web : page);
      if (!selected) setForeground(tree.getForeground());
      setBackgroundNonSelectionColor(tree.getBackground());
      return this;
    }
  }

  private Icon picture(String name) {
    final java.net.URL url = QRTocContentsPane.class.getResource(name);
    return url != null ? new ImageIcon(url) : null;
  }
}
