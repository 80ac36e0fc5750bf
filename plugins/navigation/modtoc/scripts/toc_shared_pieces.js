// What the two scripted contents runtimes share: how a target is seen
// from the toc folder, how page addresses compare, the tree's current
// entry, and the messages that let topic pages, contents and search pages
// find one another where frames of file:// may not script each other.
//
// The build joins these pieces into DeftTOC.js and TessalineToc.js: a line
// "//@insert NAME" of a script is replaced by the lines that follow
// "//@piece NAME" here, up to the next piece (blank lines at a piece's end
// are not part of it). Both scripts keep their functions where readers of
// either expect them.

//@piece target-url
// A target as seen from the toc folder: URLs stay, topic files are in the
// output folder above; a target without extension takes the page's.
function tslTargetUrl(sTarget) {
  if (!sTarget) return '';
  if (/^[a-z][a-z0-9+.\-]*:/i.test(sTarget) || sTarget.charAt(0) === '/' || sTarget.charAt(0) === '#')
    return sTarget;
  var sName = sTarget.split('#')[0];
  var sFile = sName.substring(sName.lastIndexOf('/') + 1);
  var sUrl = sTarget;
  if (sFile.indexOf('.') < 0 && typeof sTslExt === 'string')
    sUrl = sName + sTslExt + sTarget.substring(sName.length);
  return '../' + sUrl;
}

//@piece normalise-picture
function tslNormalise(sUrl) {
  if (!sUrl) return '';
  var s = String(sUrl).replace(/\\/g, '/');
  var wHash = s.indexOf('#');
  if (wHash >= 0) s = s.substring(0, wHash);
  var wQuery = s.indexOf('?');
  if (wQuery >= 0) s = s.substring(0, wQuery);
  try { s = decodeURIComponent(s); } catch (e) { /* keep it as written */ }
  return s.toLowerCase();
}

function tslPicture(sName) {
  var oImg = document.createElement('img');
  oImg.src = sName;
  oImg.alt = '';
  oImg.border = 0;
  return oImg;
}

//@piece set-current
// Marks the entry of a page as current; null keeps the tree as it is.
function setCurrent(sPageUrl) {
  if (!oTslTree || !sPageUrl) return;
  var s = tslNormalise(sPageUrl);
  var sFile = s.substring(s.lastIndexOf('/') + 1);
  var sNoExt = sFile.indexOf('.') >= 0 ? s.substring(0, s.lastIndexOf('.')) : s;
  // Targets are output-relative and may lack the extension; topics of
  // different folders may share a file name, so the target that matches
  // the most of the page's path wins.
  var fTail = function (sPath, sKey) {
    return sPath === sKey || (sPath.length > sKey.length &&
      sPath.substring(sPath.length - sKey.length - 1) === '/' + sKey);
  };
  var wBest = -1, wBestLength = -1;
  for (var sKey in oTslTree.byTarget) {
    if ((fTail(s, sKey) || fTail(sNoExt, sKey)) && sKey.length > wBestLength) {
      wBest = oTslTree.byTarget[sKey];
      wBestLength = sKey.length;
    }
  }
  if (wBest >= 0) tslSelect(wBest);
}

//@piece tracking-messages
var ZepTrack = TessalineTrack;

function tslPost(oWindow, oMessage) {
  try { oWindow.postMessage(oMessage, '*'); } catch (e) { /* ignore */ }
  var oFrames = null;
  try { oFrames = oWindow.frames; } catch (e) { return; }
  for (var i = 0; oFrames && i < oFrames.length; i++) tslPost(oFrames[i], oMessage);
}

if (window.addEventListener) {
  window.addEventListener('message', function (oEvent) {
    var oData = oEvent.data;
    if (!oData) return;
    if (oData.tessaline === 'setCurrent' && typeof oData.url === 'string') setCurrent(oData.url);
    else if (oData.tessaline === 'whereAreYou' && sTslTrackedUrl)
      tslPost(window.top, { tessaline: 'setCurrent', url: String(sTslTrackedUrl) });
