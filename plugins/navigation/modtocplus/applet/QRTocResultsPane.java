import java.awt.BorderLayout;
import java.awt.CardLayout;
import java.awt.FlowLayout;
import java.util.ArrayList;
import java.util.List;
import javax.swing.JButton;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTextField;

// A tab that lists names to choose from (index keywords, full-text words)
// under a field that finds them as they are typed, and swaps that list for
// the pages of a choice: a button row, the field, and one list at a time.
// The last button of the row lists the pages, and goes back while they are
// shown; choosing a page opens it.
abstract class QRTocResultsPane extends QRTocPane {
  private static final long serialVersionUID = 1L;

  final JTextField field = new JTextField();
  final JList<Item> choices;
  final JList<Item> results;
  final JButton list;
  private final CardLayout views = new CardLayout();
  private final JPanel view = new JPanel(views);
  private boolean resultsShown;
  boolean holdField;

  QRTocResultsPane(QRTocData data, Opener opener, QRTocLabels labels, String field, String choices, String results,
                   String list, List<JButton> buttons, List<QRTocData.TopicList> names) {
    super(data, opener, labels);
    setLayout(new BorderLayout(0, 4));
    this.field.setName(field);
    this.choices = list(choices);
    this.results = list(results);
    this.list = button(list, labels.buttons[QRTocLabels.RESULTS]);
    final JPanel bar = new JPanel(new FlowLayout(FlowLayout.LEFT, 0, 0));
    for (JButton button : buttons) bar.add(button);
    bar.add(this.list);
    final JPanel top = new JPanel(new BorderLayout(0, 4));
    top.add(bar, BorderLayout.NORTH);
    top.add(this.field, BorderLayout.SOUTH);
    add(top, BorderLayout.NORTH);

    final List<Item> items = new ArrayList<Item>();
    for (int i = 0; i < names.size(); ++i) items.add(new Item(names.get(i).name, i));
    fill(this.choices, items);
    style(this.choices);
    style(this.results);
    view.add(new JScrollPane(this.choices), "choices");
    view.add(new JScrollPane(this.results), "results");
    add(view, BorderLayout.CENTER);

    this.list.addActionListener(e -> listOrReturn());
    this.field.addActionListener(e -> listOrReturn());
    onDoubleClick(this.choices, this::listOrReturn);
    onEdit(this.field, () -> {
      if (holdField) return;
      holdField = true;
      try {
        typed(this.field.getText());
      } finally {
        holdField = false;
      }
    });
    onChoose(this.results, page -> opener.open(data.entries.get(page.number)));
  }

  // The field's text changed as the reader typed.
  abstract void typed(String text);

  // Fills the results; false when nothing is to be listed.
  abstract boolean listResults();

  // The buttons while the results are shown or not.
  abstract void resultsShown(boolean shown);

  // Puts the text into the field without it being taken as typed.
  void setField(String text) {
    holdField = true;
    field.setText(text);
    holdField = false;
  }

  private void listOrReturn() {
    if (resultsShown) {
      showResults(false);
      return;
    }
    if (!listResults()) return;
    // A single page opens at once where the help system asks for it.
    if (results.getModel().getSize() == 1 && (data.header.options & QRTocData.OPEN_SINGLE_RESULT) != 0) {
      results.setSelectedIndex(0);
      return;
    }
    showResults(true);
  }

  private void showResults(boolean shown) {
    resultsShown = shown;
    views.show(view, shown ? "results" : "choices");
    field.setEditable(!shown);
    resultsShown(shown);
  }
}
