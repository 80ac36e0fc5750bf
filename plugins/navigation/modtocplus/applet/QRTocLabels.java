// The captions of the tabs and buttons, from the page's parameters "tabs"
// (Contents|Find|Index|Tables) and "buttons" (Open|Close|Sort|Tree|And|Or|
// Results|Find|Index), which the build fills from the contents frame's
// language. A part that is missing or empty keeps its default; the last
// caption takes all the text after its "|".
final class QRTocLabels {
  static final int CONTENTS = 0, FIND = 1, INDEX = 2, TABLES = 3;
  static final int OPEN = 0, CLOSE = 1, SORT = 2, TREE = 3, AND = 4, OR = 5, RESULTS = 6, FIND_BUTTON = 7,
                   INDEX_BUTTON = 8;

  final String[] tabs = {"Contents", "Find", "Index", "Tables"};
  final String[] buttons = {"Open", "Close", "Sort", "Tree", "And", "Or", "Results", "Find", "Index"};

  QRTocLabels(String tabsParameter, String buttonsParameter) {
    apply(tabs, tabsParameter);
    apply(buttons, buttonsParameter);
  }

  private static void apply(String[] captions, String parameter) {
    if (parameter == null) return;
    String rest = parameter;
    for (int i = 0; i < captions.length; ++i) {
      final int bar = i + 1 < captions.length ? rest.indexOf('|') : -1;
      final String part = bar < 0 ? rest : rest.substring(0, bar);
      if (!part.isEmpty()) captions[i] = part;
      if (bar < 0) return;
      rest = rest.substring(bar + 1);
    }
  }
}
