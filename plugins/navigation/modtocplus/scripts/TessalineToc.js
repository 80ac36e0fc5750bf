// TessalineToc: the runtime of Tessaline's tracking Dynamic HTML contents.
//
// The build writes beside this file:
// - contents.js: aTslToc, one entry per contents item in pre-order as
//   "target|title" (a "|" of the target is written %7C; the title is the
//   last field and may hold "|"), the tree pictures sImgClo, sImgOpn,
//   sImgPag, the page extension sTslExt and the topic frame sTocTarget;
// - index.js: aTslInx, one row per keyword as "keyword|ordinal|...";
// - find.js: aTslFts, one row per full-text word as "word|ordinal|...";
// the ordinals number the entries of aTslToc. The contents page holds one
// empty div per entry (id "L" + ordinal, class "book" or "page", a book's
// children in the div that follows it), which insertSymbols fills.
//
// Everything is built with DOM calls (titles never pass through markup).
// Pages opened from file:// cannot script one another in current
// browsers, so the pages also talk through postMessage: a topic page's
// track call, the contents page asking where the reader is, and a search
// page handing its topics to the results page beside it.

/* exported defaultButton, mouseoverButton, mouseoutButton, mousedownButton, mouseupButton,
   insertSymbols, setCurrent, tableLoad, onChangeText, onFindChangeText, onFindInput, onResizeBody,
   displayTopics, TessalineTrack, ZepTrack */

var oTslTree = null; // { items: [...], byTarget: {} }

// ---- Array rows ----

// A contents entry: target and title.
function tslEntry(wIndex) {
  if (!window.aTslToc || wIndex < 0 || wIndex >= aTslToc.length || aTslToc[wIndex] == null) return null;
  var sText = String(aTslToc[wIndex]);
  var wBar = sText.indexOf('|');
  if (wBar < 0) return { target: '', title: sText };
  return { target: sText.substring(0, wBar), title: sText.substring(wBar + 1) };
}

// A keyword or word row: its text and the ordinals after it.
function tslRow(sText) {
  var aFields = String(sText).split('|');
  var aOrdinals = [];
  while (aFields.length > 1 && /^\d+$/.test(aFields[aFields.length - 1]))
    aOrdinals.unshift(parseInt(aFields.pop(), 10));
  return { text: aFields.join('|'), ordinals: aOrdinals };
}

//@insert target-url

function tslIsUrl(sTarget) { return /^[a-z][a-z0-9+.\-]*:/i.test(sTarget); }

//@insert normalise-picture

// A link to contents entry wIndex; null for an entry without target.
function tslTopicLink(wIndex, sClass) {
  var oEntry = tslEntry(wIndex);
  if (!oEntry) return null;
  var oAnchor = document.createElement('a');
  oAnchor.className = sClass;
  var sUrl = tslTargetUrl(oEntry.target);
  oAnchor.href = sUrl || '#';
  if (sUrl) oAnchor.target = tslIsUrl(oEntry.target) ? '_top' : (window.sTocTarget || '_top');
  oAnchor.appendChild(document.createTextNode(oEntry.title));
  return oAnchor;
}

// ---- Toolbar ----

function tslButtonImage(oButton, bOn) {
  var aImages = oButton.getElementsByTagName('img');
  var sImage = oButton.getAttribute(bOn ? 'onimage' : 'offimage');
  if (aImages.length && sImage) aImages[0].src = sImage;
}

var oTslPressed = null;

function tslPress(oButton) {
  if (oTslPressed && oTslPressed !== oButton) {
    oTslPressed.className = 'buttonOff';
    tslButtonImage(oTslPressed, false);
  }
  oTslPressed = oButton;
  oButton.className = 'buttonPress';
  tslButtonImage(oButton, true);
}

function defaultButton(sId) {
  var oButton = document.getElementById(sId);
  if (oButton) tslPress(oButton);
}

function mouseoverButton(oButton) { if (oButton !== oTslPressed) oButton.className = 'buttonOver'; }
function mouseoutButton(oButton) { if (oButton !== oTslPressed) oButton.className = 'buttonOff'; }
function mousedownButton(oButton) { oButton.className = 'buttonDown'; }

// Shows the button's page in the frame below the toolbar.
function mouseupButton(oButton) {
  tslPress(oButton);
  var sHref = oButton.getAttribute('href');
  if (!sHref) return;
  try {
    window.parent.frames[1].location.href = sHref;
  } catch (e) {
    window.open(sHref, window.parent.frames[1].name || '_self');
  }
}

// ---- Contents ----

function tslSetOpen(oItem, bOpen) {
  if (!oItem.childBox) return;
  oItem.open = bOpen;
  oItem.childBox.style.display = bOpen ? 'block' : 'none';
  oItem.icon.src = bOpen ? sImgOpn : sImgClo;
  oItem.toggle.setAttribute('aria-expanded', bOpen ? 'true' : 'false');
}

function tslColors(oAnchor, bSelected) {
  oAnchor.style.color = bSelected ? (window.sSelFore || 'highlighttext') : '';
  oAnchor.style.backgroundColor = bSelected ? (window.sSelBack || 'highlight') : '';
}

function tslSelect(wIndex) {
  if (!oTslTree) return;
  var oOld = oTslTree.items[wTocSelect];
  if (oOld) {
    oOld.anchor.className = 'topicAnchor';
    tslColors(oOld.anchor, false);
  }
  wTocSelect = wIndex;
  var oItem = oTslTree.items[wIndex];
  if (!oItem) return;
  oItem.anchor.className = 'selectAnchor';
  tslColors(oItem.anchor, true);
  for (var oParent = oItem.parent; oParent; oParent = oParent.parent) tslSetOpen(oParent, true);
  try { oItem.anchor.scrollIntoView({ block: 'nearest' }); } catch (e) { /* older browsers */ }
}

// Fills the entry divs of the page (oParent and wStart are kept for the
// pages' calls; the whole tree is filled).
function insertSymbols(oParent, wStart) {
  oTslTree = { items: [], byTarget: {} };
  var aDivs = document.getElementsByTagName('div');
  var aItems = [];
  for (var i = 0; i < aDivs.length; i++) {
    var oMatch = /^L(\d+)$/.exec(aDivs[i].id);
    if (oMatch) aItems.push({ div: aDivs[i], index: parseInt(oMatch[1], 10) });
  }
  for (var j = 0; j < aItems.length; j++) {
    var oDiv = aItems[j].div;
    var wIndex = aItems[j].index;
    var oAnchor = tslTopicLink(wIndex, 'topicAnchor');
    if (!oAnchor) continue;
    var bBook = oDiv.className === 'book';
    var oItem = { index: wIndex, parent: null, open: false, childBox: null, icon: null, anchor: oAnchor, toggle: null };
    for (var oUp = oDiv.parentNode; oUp && oUp !== document.body; oUp = oUp.parentNode) {
      if (oUp.tslBook) { oItem.parent = oUp.tslBook; break; }
    }
    oItem.icon = tslPicture(bBook ? sImgClo : sImgPag);
    if (bBook) {
      var oBox = oDiv.nextElementSibling;
      if (oBox && oBox.tagName === 'DIV' && !oBox.id) {
        oItem.childBox = oBox;
        oBox.tslBook = oItem;
        oBox.style.display = 'none';
      }
      var oToggle = document.createElement('a');
      oToggle.href = '#';
      oToggle.className = 'bookToggle';
      oToggle.setAttribute('role', 'button');
      oToggle.setAttribute('aria-expanded', 'false');
      oToggle.onclick = (function (o) { return function () { tslSetOpen(o, !o.open); return false; }; })(oItem);
      oToggle.appendChild(oItem.icon);
      oItem.toggle = oToggle;
      oDiv.appendChild(oToggle);
    } else {
      oDiv.appendChild(oItem.icon);
    }
    oDiv.appendChild(document.createTextNode('\u00A0'));
    oAnchor.onclick = (function (o, bIsBook) {
      return function () {
        if (bIsBook) tslSetOpen(o, true);
        tslSelect(o.index);
        return o.anchor.getAttribute('href') !== '#';
      };
    })(oItem, bBook);
    oDiv.appendChild(oAnchor);
    oTslTree.items[wIndex] = oItem;
    var sKey = tslNormalise(tslEntry(wIndex).target);
    if (sKey && !(sKey in oTslTree.byTarget)) oTslTree.byTarget[sKey] = wIndex;
  }
  // A topic page that loaded first has tracked already: ask again.
  tslPost(window.top, { tessaline: 'whereAreYou' });
  return aItems.length;
}

//@insert set-current

// ---- Index and full-text search ----

var aTslTable = null; // the rows of the query page: [{ text, ordinals, line }]

function tslTerms() { return document.getElementById('terms'); }
function tslQuery() { return document.getElementById('index') || document.getElementById('find'); }

// The rows of the array as term lines; the full-text page lists only the
// words that match what the reader typed.
function tableLoad(aRows, wCount) {
  var oQuery = tslQuery();
  if (oQuery && !oQuery.tslListening) {
    oQuery.tslListening = true;
    oQuery.addEventListener('input', oQuery.id === 'index' ? onChangeText : onFindInput, false);
  }
  aTslTable = [];
  if (aRows) {
    for (var i = 0; i < wCount && i < aRows.length; i++) {
      if (aRows[i] == null) continue;
      var oRow = tslRow(aRows[i]);
      oRow.line = tslTermLine(oRow);
      aTslTable.push(oRow);
    }
  }
  onResizeBody(0);
  return aTslTable.length;
}

function tslTermLine(oRow) {
  var oTerms = tslTerms();
  var oLine = document.createElement('p');
  oLine.className = 'term';
  var oAnchor = document.createElement('a');
  oAnchor.href = '#';
  oAnchor.appendChild(document.createTextNode(oRow.text));
  oAnchor.onclick = function () { tslShowTopics(oRow.text, oRow.ordinals); return false; };
  oLine.appendChild(oAnchor);
  var oNobr = oTerms ? oTerms.getElementsByTagName('nobr')[0] : null;
  (oNobr || oTerms || document.body).appendChild(oLine);
  return oLine;
}

// The index: the first keyword that begins with the typed text comes into
// view and is marked.
function onChangeText() {
  var oQuery = tslQuery();
  var sText = oQuery ? oQuery.value.toLowerCase() : '';
  var oFound = null;
  for (var i = 0; aTslTable && i < aTslTable.length; i++) {
    var oRow = aTslTable[i];
    // A keyword is looked up by its first letter: "-outfmt" is found by
    // typing "out", as by typing "-out".
    var sRow = oRow.text.toLowerCase();
    var bMatch = !oFound && sText !== '' &&
      (sRow.indexOf(sText) === 0 || sRow.replace(/^[\s!-\/:-@\[-`{-~\u2018-\u201f]+/, '').indexOf(sText) === 0);
    if (bMatch) oFound = oRow;
    oRow.line.style.backgroundColor = bMatch ? 'highlight' : '';
    oRow.line.style.color = bMatch ? 'highlighttext' : '';
  }
  if (oFound) {
    try { oFound.line.scrollIntoView({ block: 'nearest' }); } catch (e) { /* older browsers */ }
  }
}

// The full-text search runs once typing pauses: a keystroke only restarts
// the wait, so the box never waits for a search of a half-typed word.
var wTslFindPause = 250; // milliseconds after the last key: a pause in typing
var oTslFindTimer = null;

function onFindInput() {
  if (oTslFindTimer) clearTimeout(oTslFindTimer);
  oTslFindTimer = setTimeout(function () {
    oTslFindTimer = null;
    onFindChangeText();
  }, wTslFindPause);
}

// The word rows, taken apart once: a search then only compares texts.
var aTslFtsRows = null;

function tslFindRows() {
  if (aTslFtsRows || !window.aTslFts) return aTslFtsRows || [];
  aTslFtsRows = [];
  for (var i = 0; i < aTslFts.length; i++) {
    if (aTslFts[i] == null) continue;
    aTslFtsRows.push(tslRow(aTslFts[i]));
  }
  return aTslFtsRows;
}

// The full-text search: every word of the query must occur in a topic; a
// query word stands for the words it begins. The matching words are
// listed and the topics shown beside them.
function onFindChangeText() {
  var oQuery = tslQuery();
  var oTerms = tslTerms();
  var oNobr = oTerms ? oTerms.getElementsByTagName('nobr')[0] : null;
  if (oNobr) while (oNobr.firstChild) oNobr.removeChild(oNobr.firstChild);
  aTslTable = [];
  var aWords = (oQuery ? oQuery.value : '').toLowerCase().split(/\s+/).filter(function (s) { return s; });
  if (!aWords.length || !window.aTslFts) { tslShowTopics('', []); return; }
  var aRows = tslFindRows();
  var aSets = [];
  for (var w = 0; w < aWords.length; w++) {
    var oSet = {};
    for (var i = 0; i < aRows.length; i++) {
      if (aRows[i].text.indexOf(aWords[w]) !== 0) continue;
      var oRow = { text: aRows[i].text, ordinals: aRows[i].ordinals };
      oRow.line = tslTermLine(oRow);
      aTslTable.push(oRow);
      for (var k = 0; k < oRow.ordinals.length; k++) oSet[oRow.ordinals[k]] = true;
    }
    aSets.push(oSet);
  }
  var aOrdinals = [];
  for (var sOrdinal in aSets[0]) {
    var bAll = true;
    for (var s = 1; s < aSets.length; s++) if (!aSets[s][sOrdinal]) bAll = false;
    if (bAll) aOrdinals.push(parseInt(sOrdinal, 10));
  }
  aOrdinals.sort(function (a, b) { return a - b; });
  tslShowTopics(aWords.join(' '), aOrdinals);
}

// Hands the topics to the results page below the query page.
function tslShowTopics(sTitle, aOrdinals) {
  var oMessage = { tessaline: 'displayTopics', title: String(sTitle), ordinals: aOrdinals.slice(0) };
  var oResults = null;
  try { oResults = window.parent.frames[1]; } catch (e) { /* no frame set */ }
  if (oResults && oResults !== window) {
    try { oResults.postMessage(oMessage, '*'); } catch (e) { /* ignore */ }
  }
}

// The results page: one link per contents entry.
function displayTopics(aOrdinals, sTitle) {
  var oTopic = document.getElementById('topic');
  var oNobr = oTopic ? oTopic.getElementsByTagName('nobr')[0] : null;
  if (!oNobr) return;
  while (oNobr.firstChild) oNobr.removeChild(oNobr.firstChild);
  document.body.setAttribute('data-query', sTitle || '');
  for (var i = 0; aOrdinals && i < aOrdinals.length; i++) {
    var oAnchor = tslTopicLink(aOrdinals[i], 'topicAnchor');
    if (!oAnchor) continue;
    var oLine = document.createElement('p');
    oLine.className = 'topic';
    oLine.appendChild(oAnchor);
    oNobr.appendChild(oLine);
  }
  onResizeBody(1);
}

// The list of a query or results page fills the frame below its heading.
function onResizeBody(wPage) {
  var oList = document.getElementById(wPage === 1 ? 'topic' : 'terms');
  var oHead = document.getElementById(wPage === 1 ? 'title' : 'query');
  if (!oList) return;
  var wHeight = window.innerHeight - (oHead ? oHead.offsetHeight : 0) - 4;
  if (wHeight > 0) oList.style.height = wHeight + 'px';
}

if (window.addEventListener) {
  window.addEventListener('resize', function () {
    if (document.getElementById('terms')) onResizeBody(0);
    if (document.getElementById('topic')) onResizeBody(1);
  }, false);
}

// ---- Tracking ----

// Topic pages call the track function when they load; it reaches the
// contents page through the frames it may script and, since pages of
// file:// may not script one another, posts the request to every frame of
// the window too. The topic may load before the contents exist, so the
// page keeps its address and tells it again when a contents page asks.
var sTslTrackedUrl = null;

function TessalineTrack(sPage, sFrame, bFlag) {
  var sUrl = window.location ? window.location.href : sPage;
  sTslTrackedUrl = sUrl;
  tslPost(window.top, { tessaline: 'setCurrent', url: String(sUrl) });
  return bFlag;
}
//@insert tracking-messages
    else if (oData.tessaline === 'displayTopics' && document.getElementById('topic') &&
             Object.prototype.toString.call(oData.ordinals) === '[object Array]')
      displayTopics(oData.ordinals.map(Number), String(oData.title || ''));
  }, false);
}
