import java.awt.event.ActionListener;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import javax.swing.JButton;

// The find tab: the full-text words, a query field that the words and the
// And and Or buttons write into, and the pages the query finds.
final class QRTocFindPane extends QRTocResultsPane {
  private static final long serialVersionUID = 1L;

  private final JButton and;
  private final JButton or;

  QRTocFindPane(QRTocData data, Opener opener, QRTocLabels labels) {
    this(data, opener, labels, button("and", labels.buttons[QRTocLabels.AND]),
         button("or", labels.buttons[QRTocLabels.OR]));
  }

  private QRTocFindPane(QRTocData data, Opener opener, QRTocLabels labels, JButton and, JButton or) {
    super(data, opener, labels, "query", "words", "findResults", "search", shownOf(data, and, or), data.words);
    this.and = and;
    this.or = or;
    final ActionListener append = e -> {
      field.setText(field.getText() + " " + ((JButton) e.getSource()).getText() + " ");
      field.requestFocusInWindow();
    };
    and.addActionListener(append);
    or.addActionListener(append);
    // A word chosen replaces the last word of the query.
    onChoose(choices, word -> {
      if (holdField) return;
      final String text = field.getText();
      setField(text.substring(0, text.lastIndexOf(' ') + 1) + word.text);
    });
  }

  // The operator buttons the help system shows.
  private static List<JButton> shownOf(QRTocData data, JButton and, JButton or) {
    final List<JButton> shown = new ArrayList<JButton>();
    if ((data.header.buttons & QRTocData.BUTTON_AND) != 0) shown.add(and);
    if ((data.header.buttons & QRTocData.BUTTON_OR) != 0) shown.add(or);
    return shown;
  }

  // Typing selects the first word that begins with the last word typed.
  @Override
  void typed(String text) {
    selectStart(choices, text.substring(text.lastIndexOf(' ') + 1));
  }

  @Override
  boolean listResults() {
    final String text = field.getText();
    if (text.isEmpty()) return false;
    final boolean[] hits =
        new QRTocQuery(text, labels.buttons[QRTocLabels.AND], labels.buttons[QRTocLabels.OR]).evaluate(data);
    // A query that did not parse changes nothing.
    if (hits == null) return false;
    final List<Integer> found = new ArrayList<Integer>();
    final Set<String> seen = new HashSet<String>();
    for (int i = 0; i < hits.length; ++i) {
      final QRTocData.Entry entry = data.entries.get(i);
      if (hits[i] && seen.add(entry.file + "\u0000" + entry.title)) found.add(i);
    }
    fillEntries(results, found);
    return true;
  }

  @Override
  void resultsShown(boolean shown) {
    for (JButton button : Arrays.asList(and, or)) button.setEnabled(!shown);
    list.setText(labels.buttons[shown ? QRTocLabels.FIND_BUTTON : QRTocLabels.RESULTS]);
  }
}
