import java.util.Collections;
import javax.swing.JButton;

// The index tab: the keywords, a field that finds them as they are typed,
// and the pages of the chosen keyword.
final class QRTocIndexPane extends QRTocResultsPane {
  private static final long serialVersionUID = 1L;

  QRTocIndexPane(QRTocData data, Opener opener, QRTocLabels labels) {
    super(data, opener, labels, "keyword", "keywords", "indexResults", "results",
          Collections.<JButton>emptyList(), data.keywords);
    onChoose(choices, chosen -> {
      if (!holdField) setField(chosen.text);
    });
  }

  @Override
  void typed(String text) {
    selectStart(choices, text);
  }

  // The pages of the chosen keyword; without a choice, those last listed.
  @Override
  boolean listResults() {
    final Item chosen = choices.getSelectedValue();
    if (chosen != null) fillEntries(results, data.entriesOfTopics(data.keywords.get(chosen.number).topics));
    return true;
  }

  @Override
  void resultsShown(boolean shown) {
    list.setText(labels.buttons[shown ? QRTocLabels.INDEX_BUTTON : QRTocLabels.RESULTS]);
  }
}
