// TessalineToolbar: the script buttons of Tessaline's toolbars.
//
// A button is a table with class buttonOff and the attributes href (its
// action), onimage and offimage (its pictures); the mouse handlers switch
// its class among buttonOff, buttonOver and buttonDown and run the action
// on release. Actions are plain links or one of the calls the build
// writes: executeButton('link','frame'), executeHistory('frame',step) and
// window.top.close(). They are parsed, never evaluated.

/* exported mouseoverButton, mouseoutButton, mousedownButton, mouseupButton,
   executeButton, executeHistory */

function tslButtonPicture(oButton, bOn) {
  var sPicture = oButton.getAttribute(bOn ? 'onimage' : 'offimage');
  if (!sPicture) return;
  var aImages = oButton.getElementsByTagName('img');
  if (aImages.length) aImages[0].src = sPicture;
}

function mouseoverButton(oButton) {
  if (!oButton.getAttribute('href')) return;
  oButton.className = 'buttonOver';
  tslButtonPicture(oButton, true);
}

function mouseoutButton(oButton) {
  oButton.className = 'buttonOff';
  tslButtonPicture(oButton, false);
}

function mousedownButton(oButton) {
  if (!oButton.getAttribute('href')) return;
  oButton.className = 'buttonDown';
}

function mouseupButton(oButton) {
  var sAction = oButton.getAttribute('href');
  if (!sAction) return;
  oButton.className = 'buttonOver';
  tslRunAction(sAction);
}

// The arguments of a call as the build writes them: single-quoted strings
// with backslash escapes, and integers.
function tslParseArguments(sText) {
  var aArgs = [];
  var i = 0;
  while (i < sText.length) {
    var c = sText.charAt(i);
    if (c === ' ' || c === ',') { i++; continue; }
    if (c === "'" || c === '"') {
      var sValue = '';
      i++;
      while (i < sText.length && sText.charAt(i) !== c) {
        var d = sText.charAt(i);
        if (d === '\\' && i + 1 < sText.length) {
          var e = sText.charAt(++i);
          if (e === 'n') sValue += '\n';
          else if (e === 'r') sValue += '\r';
          else if (e === 'x' && i + 2 < sText.length) { sValue += String.fromCharCode(parseInt(sText.substr(i + 1, 2), 16)); i += 2; }
          else sValue += e;
        } else {
          sValue += d;
        }
        i++;
      }
      i++;
      aArgs.push(sValue);
      continue;
    }
    var oNumber = /^-?\d+/.exec(sText.substring(i));
    if (!oNumber) return null;
    aArgs.push(parseInt(oNumber[0], 10));
    i += oNumber[0].length;
  }
  return aArgs;
}

function tslRunAction(sAction) {
  var oCall = /^\s*javascript:\s*([\w.]+)\(([\s\S]*)\)\s*;?\s*$/i.exec(sAction);
  if (!oCall) { executeButton(sAction, ''); return; }
  var aArgs = tslParseArguments(oCall[2]);
  if (!aArgs) return;
  switch (oCall[1]) {
    case 'executeButton': executeButton(aArgs[0], aArgs[1]); break;
    case 'executeHistory': executeHistory(aArgs[0], aArgs[1]); break;
    case 'window.top.close': window.top.close(); break;
    default:
      if (typeof window[oCall[1]] === 'function') window[oCall[1]].apply(window, aArgs);
  }
}

// Opens the link in the named frame, or in this page when none is named.
function executeButton(sLink, sFrame) {
  if (!sLink) return;
  if (/^\s*javascript:/i.test(sLink)) { tslRunAction(sLink); return; }
  if (sFrame && sFrame !== '_self') {
    if (sFrame === '_top') { window.top.location.href = tslResolve(sLink); return; }
    window.open(tslResolve(sLink), sFrame);
    return;
  }
  window.location.href = sLink;
}

function tslResolve(sLink) {
  try { return new URL(sLink, window.location.href).href; } catch (e) { return sLink; }
}

// Back or forward in the topic frame's history.
function executeHistory(sFrame, wStep) {
  var oWindow = null;
  try { oWindow = sFrame && window.top.frames[sFrame] ? window.top.frames[sFrame] : null; } catch (e) { oWindow = null; }
  try { (oWindow || window).history.go(wStep); } catch (e) { window.history.go(wStep); }
}

// The list pages call the banner and popup helpers of the engine's script;
// without it they do nothing rather than fail.
if (typeof window.TessalineBanner !== 'function') window.TessalineBanner = function () {};
if (typeof window.TessalineOnMouseOver !== 'function') window.TessalineOnMouseOver = function () {};
if (typeof window.TessalinePopup !== 'function') {
  window.TessalinePopup = function (sPage) { window.open(sPage, '_blank'); };
}
