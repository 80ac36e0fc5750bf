// DeftTOC: the scripted contents tree of Tessaline's browser help.
//
// The build writes contents.js beside this file: aTslToc holds one entry
// per contents item in pre-order as "depth|target|title" (the title is the
// last field and may itself hold "|"); sImgClo, sImgOpn and sImgPag name
// the tree pictures, sTslExt is the page extension that targets without
// one take, sTocTarget the frame that shows the topics.
//
// The tree is built with DOM calls only (titles never pass through
// markup). Pages opened from file:// cannot script one another in current
// browsers, so the tree listens for postMessage requests as well as
// direct calls of setCurrent.

/* exported SupportsDHTML, createContents, setCurrent, TessalineTrack, ZepTrack */

var oTslTree = null; // { items: [...], byTarget: {} }

function SupportsDHTML() {
  return !!(document.getElementById && document.createElement && document.body &&
            document.body.appendChild && window.aTslToc);
}

// One entry of aTslToc: depth, target and title.
function tslParseEntry(sText) {
  var wFirst = sText.indexOf('|');
  var wSecond = wFirst < 0 ? -1 : sText.indexOf('|', wFirst + 1);
  if (wSecond < 0) return { depth: 1, target: '', title: sText };
  return {
    depth: parseInt(sText.substring(0, wFirst), 10) || 1,
    target: sText.substring(wFirst + 1, wSecond),
    title: sText.substring(wSecond + 1)
  };
}

//@insert target-url

//@insert normalise-picture

function tslSetOpen(oItem, bOpen) {
  if (!oItem.childBox) return;
  oItem.open = bOpen;
  oItem.childBox.className = bOpen ? 'showBook' : 'hideBook';
  oItem.icon.src = bOpen ? sImgOpn : sImgClo;
  oItem.icon.parentNode.setAttribute('aria-expanded', bOpen ? 'true' : 'false');
}

function tslToggle(oItem) { tslSetOpen(oItem, !oItem.open); }

function tslSelect(wIndex) {
  if (!oTslTree) return;
  if (wTocSelect >= 0 && oTslTree.items[wTocSelect])
    oTslTree.items[wTocSelect].anchor.className = 'topicAnchor';
  wTocSelect = wIndex;
  var oItem = oTslTree.items[wIndex];
  if (!oItem) return;
  oItem.anchor.className = 'selectAnchor';
  for (var oParent = oItem.parent; oParent; oParent = oParent.parent) tslSetOpen(oParent, true);
  if (oItem.anchor.scrollIntoView) {
    try { oItem.anchor.scrollIntoView({ block: 'nearest' }); } catch (e) { oItem.anchor.scrollIntoView(false); }
  }
}

// Builds the tree under oParent from entry wStart on, for entries deeper
// than wDepth. Returns the number of entries used.
function createContents(oParent, wStart, wDepth) {
  if (!window.aTslToc) return 0;
  oTslTree = { items: [], byTarget: {} };
  var aBoxes = [{ box: oParent, item: null }];
  var wIndex;
  for (wIndex = wStart; wIndex < aTslToc.length; wIndex++) {
    var oEntry = tslParseEntry(String(aTslToc[wIndex]));
    if (oEntry.depth <= wDepth) break;
    var wLevel = oEntry.depth - wDepth;
    while (aBoxes.length > wLevel) aBoxes.pop();
    var oOwner = aBoxes[aBoxes.length - 1];
    var oNext = wIndex + 1 < aTslToc.length ? tslParseEntry(String(aTslToc[wIndex + 1])) : null;
    var bBook = !!(oNext && oNext.depth > oEntry.depth);

    var oLine = document.createElement('p');
    oLine.className = 'topic';
    var oNobr = document.createElement('nobr');
    oLine.appendChild(oNobr);
    oNobr.appendChild(document.createTextNode(new Array(wLevel).join('\u00A0\u00A0\u00A0\u00A0') + '\u00A0\u00A0'));

    var oItem = { index: wIndex, parent: oOwner.item, open: false, childBox: null, icon: null, anchor: null };
    var oIcon = tslPicture(bBook ? sImgClo : sImgPag);
    oItem.icon = oIcon;
    if (bBook) {
      var oToggle = document.createElement('a');
      oToggle.href = '#';
      oToggle.className = 'bookToggle';
      oToggle.setAttribute('role', 'button');
      oToggle.setAttribute('aria-expanded', 'false');
      oToggle.onclick = (function (o) { return function () { tslToggle(o); return false; }; })(oItem);
      oToggle.appendChild(oIcon);
      oNobr.appendChild(oToggle);
    } else {
      oNobr.appendChild(oIcon);
    }
    oNobr.appendChild(document.createTextNode('\u00A0'));

    var oAnchor = document.createElement('a');
    oAnchor.className = 'topicAnchor';
    var sUrl = tslTargetUrl(oEntry.target);
    if (sUrl) {
      oAnchor.href = sUrl;
      oAnchor.target = /^[a-z][a-z0-9+.\-]*:/i.test(oEntry.target) ? '_top' : (window.sTocTarget || '_top');
    } else {
      oAnchor.href = '#';
    }
    oAnchor.appendChild(document.createTextNode(oEntry.title));
    oAnchor.onclick = (function (o, bIsBook, sHref) {
      return function () {
        if (bIsBook) tslSetOpen(o, true);
        tslSelect(o.index);
        return !!sHref;
      };
    })(oItem, bBook, sUrl);
    oItem.anchor = oAnchor;
    oNobr.appendChild(oAnchor);
    oOwner.box.appendChild(oLine);

    if (bBook) {
      var oBox = document.createElement('div');
      oBox.className = 'hideBook';
      oOwner.box.appendChild(oBox);
      oItem.childBox = oBox;
      aBoxes.push({ box: oBox, item: oItem });
    }
    oTslTree.items[wIndex] = oItem;
    var sKey = tslNormalise(oEntry.target);
    if (sKey && !(sKey in oTslTree.byTarget)) oTslTree.byTarget[sKey] = wIndex;
  }
  // A topic page that loaded first has tracked already: ask again.
  tslPost(window.top, { tessaline: 'whereAreYou' });
  return wIndex - wStart;
}

//@insert set-current

// Topic pages call the track function when they load; it finds the
// contents page through the frames it may reach and otherwise posts the
// request to every frame of the window. The topic may load before the
// contents tree exists (frames load in any order), so the page keeps its
// address and tells it again when a contents page asks.
var sTslTrackedUrl = null;

function TessalineTrack(sPage, sFrame, bFlag) {
  var sUrl = window.location ? window.location.href : sPage;
  sTslTrackedUrl = sUrl;
  try {
    var oFrame = window.top.frames[sFrame];
    if (oFrame && oFrame.setCurrent) { oFrame.setCurrent(sUrl); return bFlag; }
  } catch (e) { /* another origin: post instead */ }
  tslPost(window.top, { tessaline: 'setCurrent', url: String(sUrl) });
  return bFlag;
}
//@insert tracking-messages
  }, false);
}
