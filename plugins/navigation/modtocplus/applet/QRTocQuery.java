// A find query over the full-text words, as the contents control reads it:
// words joined by the And and Or words of the buttons (or "&" and "|"
// typed between blanks), two words side by side meaning AND, parentheses
// grouping; OR binds weaker than AND and groups to the right. Only the
// blank separates words, so "a&b" is one word. The result marks every
// entry whose topic holds the words.
final class QRTocQuery {
  private static final int MOST_DEPTH = 1000;

  private static final class Node {
    String text;  // a word, "&" or "|"
    Node first;
    Node second;
  }

  private final String text;
  private final String andWord;
  private final String orWord;
  private int position;
  private String current = "";
  private int depth;
  String error = "";
  private final Node root;

  QRTocQuery(String text, String andWord, String orWord) {
    this.text = text;
    this.andWord = andWord;
    this.orWord = orWord;
    current = nextToken();
    root = expression();
  }

  boolean hasRoot() { return root != null; }

  private String nextToken() {
    while (position < text.length() && text.charAt(position) == ' ') ++position;
    if (position >= text.length()) return "";
    final char first = text.charAt(position);
    if (first == '(' || first == ')') {
      ++position;
      return String.valueOf(first);
    }
    int end = position;
    while (end < text.length() && " ()".indexOf(text.charAt(end)) < 0) ++end;
    final String token = text.substring(position, end);
    position = end;
    if (token.equalsIgnoreCase(andWord)) return "&";
    if (token.equalsIgnoreCase(orWord)) return "|";
    return token;
  }

  private static boolean isWord(String token) { return !token.isEmpty() && "&()|".indexOf(token.charAt(0)) < 0; }

  private void advance() { current = nextToken(); }

  private boolean deeper() {
    if (depth < MOST_DEPTH) return true;
    error = "query too long";
    return false;
  }

  private static Node node(String text, Node first, Node second) {
    final Node node = new Node();
    node.text = text;
    node.first = first;
    node.second = second;
    return node;
  }

  private Node expression() {
    if (current.isEmpty() || !deeper()) return null;
    ++depth;
    try {
      final Node term = term();
      if (!current.equals("|")) return term;
      advance();
      return node("|", term, expression());
    } finally {
      --depth;
    }
  }

  private Node term() {
    if (!deeper()) return null;
    ++depth;
    try {
      final Node factor = factor();
      if (!current.equals("(") && !isWord(current)) return factor;
      return node("&", factor, term());
    } finally {
      --depth;
    }
  }

  private Node factor() {
    Node result = null;
    if (current.equals("(")) {
      advance();
      result = expression();
      if (current.equals(")")) {
        advance();
      } else {
        error = "expected )";
      }
    } else if (isWord(current)) {
      result = node(current, null, null);
      advance();
    } else {
      error = "expected word";
    }
    if (current.equals("&")) advance();
    return result;
  }

  // The hits, one per entry; null for a query that did not parse or has no
  // words.
  boolean[] evaluate(QRTocData data) {
    if (!error.isEmpty() || root == null) return null;
    return evaluate(data, root);
  }

  private static boolean[] evaluate(QRTocData data, Node node) {
    if (node.first == null) return hitsOf(data, node.text);
    final boolean[] hits = evaluate(data, node.first);
    if (node.second == null) return hits;
    final boolean[] other = evaluate(data, node.second);
    final boolean both = node.text.equals("&");
    for (int i = 0; i < hits.length; ++i) hits[i] = both ? hits[i] && other[i] : hits[i] || other[i];
    return hits;
  }

  // The last full-text word of that name, whatever its case, marks every
  // entry that shows one of its topics.
  private static boolean[] hitsOf(QRTocData data, String word) {
    final boolean[] hits = new boolean[data.entries.size()];
    QRTocData.TopicList found = null;
    for (QRTocData.TopicList list : data.words) {
      if (list.name.equalsIgnoreCase(word)) found = list;
    }
    if (found == null) return hits;
    for (Long topic : found.topics) {
      for (Integer entry : data.entriesOf(topic)) hits[entry] = true;
    }
    return hits;
  }
}
