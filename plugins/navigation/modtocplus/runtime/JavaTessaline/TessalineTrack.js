// The track function of the tracking Java contents: topic pages call it
// when they load, and it hands the page's address to the applet with the
// id "toc" in the contents frame, whose setCurrent marks the page's entry.

/* exported TessalineTrack, ZepTrack */

function TessalineTrack(sPage, sFrame, bFlag) {
  // Browsers report an applet's methods with typeof values of their own
  // ("unknown", "object"): they are called, never inspected. A contents
  // frame of another origin, or one without a running applet, throws and
  // is left alone.
  try {
    var oFrame = window.top.frames[sFrame];
    var oApplet = oFrame && oFrame.document.getElementById('toc');
    if (oApplet) oApplet.setCurrent(window.location.href || sPage);
  } catch (e) { /* another origin, or no applet to call */ }
  return bFlag;
}
var ZepTrack = TessalineTrack;
