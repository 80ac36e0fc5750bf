// The runtime of the tracking ActiveX contents in the topic pages: the
// track function, which topic pages call when they load, hands the page's
// address to the contents control with the id "toc" in the contents
// frame, whose setCurrent marks the page's entry; and the marking of the
// words a reader searched for, which the control runs in the topic page
// after a search. The browser that hosts the control runs old script
// (no let, no arrow functions, no array helpers of later editions).

/* exported TessalineTrack, ZepTrack, TessalineSelectWords */
/* global sOrAnd, sSelFore, sSelBack */

function TessalineTrack(sPage, sFrame, bFlag) {
  // The control's methods are reached through its automation interface,
  // and the browser reports them with typeof "unknown": they are called,
  // never inspected. A contents frame of another origin, or one without
  // the control (or with a control not yet ready), throws and is left alone.
  try {
    var oFrame = window.top.frames[sFrame];
    var oControl = oFrame && oFrame.document.getElementById('toc');
    if (oControl) oControl.setCurrent(window.location.href || sPage);
  } catch (e) { /* another origin, or no control to call */ }
  return bFlag;
}
var ZepTrack = TessalineTrack;

// The marks of searched words: their class tells them from the author's
// own markup, so that the next search removes them and nothing else.
var sTslMarkClass = 'tslSearchedWord';
// A query longer than this many words marks its first ones only.
var wTslMostWords = 64;

// Case folded character by character as the search folds it, keeping the
// text's length, so that a place in the folded text is the same place in
// the page's text.
function tslFold(s) {
  var sFolded = s.toLowerCase();
  if (sFolded.length === s.length) return sFolded;
  var aChars = [];
  for (var i = 0; i < s.length; i++) {
    var c = s.charAt(i).toLowerCase();
    aChars.push(c.length === 1 ? c : s.charAt(i));
  }
  return aChars.join('');
}

// A letter or digit of a script that separates its words with blanks:
// a searched word is marked only where no such character touches it.
// Scripts written without blanks (Chinese, Japanese, Thai) have none, so
// their words are found inside runs of letters, as the search finds them.
function tslIsWordCharacter(c) {
  if (c >= '0' && c <= '9') return true;
  if (c.toLowerCase() !== c.toUpperCase()) return true;
  var n = c.charCodeAt(0);
  return (n >= 0x05d0 && n <= 0x05ea) || (n >= 0x0620 && n <= 0x064a) || (n >= 0x0900 && n <= 0x0dff) ||
    (n >= 0x1100 && n <= 0x11ff) || (n >= 0xac00 && n <= 0xd7a3);
}

// The words of a query, folded: blanks and parentheses part them, and the
// page's operator words (sOrAnd, the Or and And labels of the help's
// language, whatever their case, as the search takes them) and the
// operators "&" and "|" are no words. A label counts only as a whole word,
// so that Spanish "o" does not cut "como".
function tslSearchedWords(sWords) {
  var oPattern = typeof sOrAnd === 'object' && sOrAnd ? sOrAnd : /[ ]|Or[ ]|And[ ]/;
  var oOperator = new RegExp('^(?:' + oPattern.source + ')$', 'i');
  var aTokens = String(sWords).split(/[\s()]+/);
  var aWords = [];
  for (var i = 0; i < aTokens.length && aWords.length < wTslMostWords; i++) {
    var sToken = aTokens[i];
    if (!sToken || sToken.charAt(0) === '&' || sToken.charAt(0) === '|') continue;
    if (oOperator.test(sToken + ' ')) continue;
    aWords.push(tslFold(sToken));
  }
  return aWords;
}

// Whether the word found at wAt of the folded text stands there as a word
// of its own: no letter of a blank-separated script touches it.
function tslStandsAlone(sText, wAt, sWord) {
  var wEnd = wAt + sWord.length;
  if (wAt > 0 && tslIsWordCharacter(sWord.charAt(0)) && tslIsWordCharacter(sText.charAt(wAt - 1))) return false;
  if (wEnd < sText.length && tslIsWordCharacter(sWord.charAt(sWord.length - 1)) &&
      tslIsWordCharacter(sText.charAt(wEnd))) {
    return false;
  }
  return true;
}

// The places where the words stand alone in the folded text, in order and
// not overlapping ({ at, length }; of words found at the same place, the
// longest): one pass over the text per word.
function tslFindWords(sText, aWords) {
  var aFound = [];
  for (var i = 0; i < aWords.length; i++) {
    var sWord = aWords[i];
    for (var wAt = sText.indexOf(sWord); wAt >= 0; wAt = sText.indexOf(sWord, wAt + 1)) {
      if (tslStandsAlone(sText, wAt, sWord)) aFound.push({ at: wAt, length: sWord.length });
    }
  }
  aFound.sort(function (a, b) { return a.at - b.at || b.length - a.length; });
  var aPlaces = [];
  var wEnd = 0;
  for (var j = 0; j < aFound.length; j++) {
    if (aFound[j].at < wEnd) continue;
    aPlaces.push(aFound[j]);
    wEnd = aFound[j].at + aFound[j].length;
  }
  return aPlaces;
}

// Elements whose text the reader does not read as the topic's text.
var oTslNoText = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEXTAREA: 1, SELECT: 1, OPTION: 1, OBJECT: 1, APPLET: 1,
  IFRAME: 1, TITLE: 1 };

// The text nodes of the topic's body in document order (outside scripts,
// styles and form fields), walked without recursion so that a deep page
// cannot exhaust the browser's stack.
function tslTextNodes(oRoot) {
  var aNodes = [];
  var aStack = [oRoot];
  while (aStack.length) {
    var oNode = aStack.pop();
    if (oNode.nodeType === 3) {
      aNodes.push(oNode);
    } else if (oNode.nodeType === 1 && !oTslNoText[String(oNode.nodeName).toUpperCase()]) {
      for (var oChild = oNode.lastChild; oChild; oChild = oChild.previousSibling) aStack.push(oChild);
    }
  }
  return aNodes;
}

// Takes the marks of an earlier search out: each mark's text goes back
// into the text around it as one text node, as the page had it.
function tslClearMarks() {
  var oSpans = document.getElementsByTagName('span');
  var aMarks = [];
  for (var i = 0; i < oSpans.length; i++) {
    if (oSpans[i].className === sTslMarkClass) aMarks.push(oSpans[i]);
  }
  for (var j = 0; j < aMarks.length; j++) {
    var oMark = aMarks[j];
    var oParent = oMark.parentNode;
    var aTexts = tslTextNodes(oMark);
    var aData = [];
    for (var k = 0; k < aTexts.length; k++) aData.push(aTexts[k].data);
    var oText = document.createTextNode(aData.join(''));
    oParent.replaceChild(oText, oMark);
    var oBefore = oText.previousSibling;
    if (oBefore && oBefore.nodeType === 3) {
      oBefore.appendData(oText.data);
      oParent.removeChild(oText);
      oText = oBefore;
    }
    var oAfter = oText.nextSibling;
    if (oAfter && oAfter.nodeType === 3) {
      oText.appendData(oAfter.data);
      oParent.removeChild(oAfter);
    }
  }
}

// Marks the places of the searched words in a text node, from the last to
// the first, so that the places before stay where they were found; gives
// the first mark, or null.
function tslMarkInText(oNode, aWords) {
  var sFore = typeof sSelFore === 'string' ? sSelFore : 'highlighttext';
  var sBack = typeof sSelBack === 'string' ? sSelBack : 'highlight';
  var aPlaces = tslFindWords(tslFold(oNode.data), aWords);
  var oMark = null;
  for (var i = aPlaces.length - 1; i >= 0; i--) {
    var oWord = oNode.splitText(aPlaces[i].at);
    oWord.splitText(aPlaces[i].length);
    oMark = document.createElement('span');
    oMark.className = sTslMarkClass;
    oMark.style.color = sFore;
    oMark.style.backgroundColor = sBack;
    oWord.parentNode.replaceChild(oMark, oWord);
    oMark.appendChild(oWord);
  }
  return oMark;
}

// Called by the contents control after a search, in the topic page it
// opened: marks the searched words (sWords, the query as typed) in the
// topic's text in the page's selection colours (sSelFore, sSelBack), after
// taking out the marks of an earlier search. bFlag, true when the reader
// opened the page from the search's results, brings the first mark into
// view.
function TessalineSelectWords(sWords, bFlag) {
  if (!document.body) return;
  tslClearMarks();
  var aWords = tslSearchedWords(sWords);
  if (!aWords.length) return;
  var aNodes = tslTextNodes(document.body);
  var oFirst = null;
  for (var i = 0; i < aNodes.length; i++) {
    var oMark = tslMarkInText(aNodes[i], aWords);
    if (!oFirst) oFirst = oMark;
  }
  if (oFirst && bFlag && oFirst.scrollIntoView) oFirst.scrollIntoView(true);
}
