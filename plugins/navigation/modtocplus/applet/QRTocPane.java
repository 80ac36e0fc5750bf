import java.awt.Color;
import java.awt.Font;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import javax.swing.DefaultListModel;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.ListSelectionModel;
import javax.swing.event.DocumentEvent;
import javax.swing.event.DocumentListener;
import javax.swing.text.JTextComponent;

// What the applet's panes share: the help system, the page opener, the
// look the contents header asks for, and lists of titles kept sorted, each
// item standing for an entry, keyword or word by its number.
abstract class QRTocPane extends JPanel {
  private static final long serialVersionUID = 1L;

  // Opens an entry's page (or a link's target) in the topic frame.
  interface Opener {
    void open(QRTocData.Entry entry);
  }

  // An item of a sorted list: its text and what it stands for.
  static final class Item {
    final String text;
    final int number;

    Item(String text, int number) {
      this.text = text;
      this.number = number;
    }

    @Override
    public String toString() { return text; }
  }

  static final Comparator<Item> BY_TEXT = new Comparator<Item>() {
    @Override
    public int compare(Item a, Item b) {
      final int order = String.CASE_INSENSITIVE_ORDER.compare(a.text, b.text);
      return order != 0 ? order : Integer.compare(a.number, b.number);
    }
  };

  final QRTocData data;
  final Opener opener;
  final QRTocLabels labels;

  QRTocPane(QRTocData data, Opener opener, QRTocLabels labels) {
    this.data = data;
    this.opener = opener;
    this.labels = labels;
    setName(getClass().getSimpleName());
  }

  static JButton button(String name, String caption) {
    final JButton button = new JButton(caption);
    button.setName(name);
    button.setMargin(new java.awt.Insets(1, 4, 1, 4));
    button.setFocusable(false);
    return button;
  }

  static JList<Item> list(String name) {
    final JList<Item> list = new JList<Item>(new DefaultListModel<Item>());
    list.setName(name);
    list.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
    return list;
  }

  static void fill(JList<Item> list, List<Item> items) {
    final List<Item> sorted = new ArrayList<Item>(items);
    Collections.sort(sorted, BY_TEXT);
    final DefaultListModel<Item> model = (DefaultListModel<Item>) list.getModel();
    model.clear();
    for (Item item : sorted) model.addElement(item);
  }

  // Runs the action whenever the field's text changes.
  static void onEdit(JTextComponent field, final Runnable action) {
    field.getDocument().addDocumentListener(new DocumentListener() {
      @Override
      public void insertUpdate(DocumentEvent e) { action.run(); }

      @Override
      public void removeUpdate(DocumentEvent e) { action.run(); }

      @Override
      public void changedUpdate(DocumentEvent e) { action.run(); }
    });
  }

  // Runs the action with the item chosen in the list, once the choice is
  // made.
  static void onChoose(final JList<Item> list, final java.util.function.Consumer<Item> action) {
    list.addListSelectionListener(e -> {
      if (!e.getValueIsAdjusting() && list.getSelectedValue() != null) action.accept(list.getSelectedValue());
    });
  }

  static void onDoubleClick(JList<Item> list, final Runnable action) {
    list.addMouseListener(new java.awt.event.MouseAdapter() {
      @Override
      public void mouseClicked(java.awt.event.MouseEvent e) {
        if (e.getClickCount() == 2) action.run();
      }
    });
  }

  // The titles of entries, once per page and title, sorted.
  void fillEntries(JList<Item> list, List<Integer> entries) {
    final List<Item> items = new ArrayList<Item>();
    for (Integer number : entries) items.add(new Item(data.entries.get(number).title, number));
    fill(list, items);
  }

  // Selects the first item that begins with the text, ignoring case, or the
  // first item for an empty text; answers whether one was selected.
  static boolean selectStart(JList<Item> list, String text) {
    final DefaultListModel<Item> model = (DefaultListModel<Item>) list.getModel();
    for (int i = 0; i < model.size(); ++i) {
      final String item = model.get(i).text;
      if (item.regionMatches(true, 0, text, 0, text.length())) {
        list.setSelectedIndex(i);
        list.ensureIndexIsVisible(i);
        return true;
      }
    }
    return false;
  }

  // The header's font and colours for the tree and the lists.
  void style(JComponent component) {
    final QRTocData.Header header = data.header;
    if (!header.fontFace.isEmpty() && header.fontSize > 0) {
      // Points of the screen's resolution, as Windows sizes the control's
      // font; Java's sizes are points of 72 a inch.
      final int resolution = java.awt.Toolkit.getDefaultToolkit().getScreenResolution();
      component.setFont(new Font(header.fontFace, Font.PLAIN, Math.round(header.fontSize * resolution / 72f)));
    }
    if ((header.flags & QRTocData.BACKGROUND_VALID) != 0 && (header.background & 0x80000000L) == 0) {
      component.setBackground(colour(header.background));
    }
    if ((header.textColor & 0x80000000L) == 0) component.setForeground(colour(header.textColor));
  }

  // A Windows colour (0x00BBGGRR).
  static Color colour(long value) {
    return new Color((int) (value & 0xFF), (int) (value >> 8 & 0xFF), (int) (value >> 16 & 0xFF));
  }
}
