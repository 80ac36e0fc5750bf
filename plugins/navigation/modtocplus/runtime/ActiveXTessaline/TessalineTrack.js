// The track function of the tracking ActiveX and Java contents: topic
// pages call it when they load, and it hands the page's address to the
// contents control (or applet) with the id "toc" in the contents frame,
// whose setCurrent marks the page's entry. A contents frame of another
// origin, or one without the control, is left alone.

/* exported TessalineTrack, ZepTrack */

function TessalineTrack(sPage, sFrame, bFlag) {
  try {
    var oFrame = window.top.frames[sFrame];
    var oControl = oFrame && oFrame.document.getElementById('toc');
    if (oControl && typeof oControl.setCurrent === 'function') oControl.setCurrent(window.location.href || sPage);
  } catch (e) { /* another origin */ }
  return bFlag;
}
var ZepTrack = TessalineTrack;
