// Tessaline.js: the script every topic page of a browser help site links.
// Builds copy it from the program folder into the output folder. Pages call
// it from their markup: popup links ("JavaScript:TessalinePopup('file')"
// with "TessalineOnMouseOver(event)"), the body's onload
// ("TessalineShowHide();" and "TessalineBanner(n);") and its print events.
//
// Sites are opened from disk (file://) as often as from a web server, and
// browsers treat every local file as an origin of its own: this script never
// reaches into another frame's document. The popup page talks to the page
// that shows it through postMessage only.
(function (global) {
  'use strict';

  var kFrameName = 'TessalinePopupIFrameName';
  var kMessageKey = 'tessaline';
  var kGap = 8;             // keeps a popup off the window's edges
  var kShadowOffset = 4;
  var kWidestPopup = 420;
  var kFirstHeight = 48;    // until the popup page reports its own height
  var kBelowPointer = 16;   // a popup opens under the line it was called from

  var pointer = null;       // page coordinates of the pointer on a popup link
  var popupOpen = false;
  var contentHeight = kFirstHeight;
  var printHidden = [];     // closed show/hide sections opened for printing

  function inPopupFrame() {
    return global.name === kFrameName && global.parent && global.parent !== global;
  }

  function byId(id) {
    return document.getElementById(id);
  }

  // Only http, https and file addresses are loaded into a popup: a link
  // text that smuggles a script address in must not run it here.
  function popupAddress(url) {
    if (typeof url !== 'string' || url === '') return null;
    var resolved;
    try {
      resolved = new URL(url, document.baseURI);
    } catch (error) {
      return null;
    }
    return /^(https?|file):$/.test(resolved.protocol) ? resolved.href : null;
  }

  function newPopupFrame() {
    var frame = document.createElement('iframe');
    frame.id = 'TessalinePopupIFrame';
    frame.name = kFrameName;
    frame.setAttribute('frameborder', '0');
    frame.setAttribute('scrolling', 'auto');
    return frame;
  }

  function newDiv(name) {
    var div = document.createElement('div');
    div.id = name;
    div.className = name;
    return div;
  }

  // Pages that link a popup carry the popup frame at their end; a popup
  // called from any other page builds the same pieces, so it still opens.
  function popupParts() {
    var outer = byId('TessalinePopup');
    if (!outer && document.body) {
      outer = newDiv('TessalinePopup');
      var topic = newDiv('TessalinePopupTopic');
      topic.appendChild(newPopupFrame());
      outer.appendChild(newDiv('TessalinePopupShadow'));
      outer.appendChild(topic);
      document.body.appendChild(outer);
    }
    if (!outer) return null;
    var parts = {
      outer: outer,
      shadow: byId('TessalinePopupShadow'),
      topic: byId('TessalinePopupTopic'),
      frame: byId('TessalinePopupIFrame')
    };
    if (!parts.shadow || !parts.topic || !parts.frame) return null;
    return parts;
  }

  // The style sheet's popup rules may be missing (a project without its
  // style sheet) and their "top:-100" has no unit, which browsers drop:
  // everything placement needs is set here.
  function prepareParts(parts) {
    var outer = parts.outer.style;
    outer.position = 'absolute';
    outer.left = '0px';
    outer.top = '0px';
    outer.width = '0px';
    outer.height = '0px';
    outer.zIndex = '600';
    parts.topic.style.position = 'absolute';
    parts.topic.style.overflow = 'hidden';
    parts.shadow.style.position = 'absolute';
    var shadowStyle = global.getComputedStyle(parts.shadow);
    if (!shadowStyle.backgroundImage || shadowStyle.backgroundImage === 'none')
      parts.shadow.style.backgroundColor = 'rgba(0, 0, 0, 0.3)';
    var topicStyle = global.getComputedStyle(parts.topic);
    if (topicStyle.backgroundColor === 'rgba(0, 0, 0, 0)' ||
        topicStyle.backgroundColor === 'transparent')
      parts.topic.style.backgroundColor = '#FFFFFF';
    if (topicStyle.borderTopStyle === 'none') parts.topic.style.border = '1px outset #000000';
  }

  function viewport() {
    var root = document.documentElement;
    return {
      left: global.pageXOffset || root.scrollLeft || 0,
      top: global.pageYOffset || root.scrollTop || 0,
      width: root.clientWidth || global.innerWidth,
      height: root.clientHeight || global.innerHeight
    };
  }

  // Under the pointer when it fits, above it when not, always inside the
  // visible part of the page.
  function placePopup(parts) {
    var view = viewport();
    var width = Math.max(80, Math.min(kWidestPopup, view.width - 2 * kGap - kShadowOffset));
    var height = Math.max(16, Math.min(contentHeight, view.height - 2 * kGap - kShadowOffset));
    var at = pointer || { x: view.left + kGap, y: view.top + kGap };
    var left = Math.min(at.x, view.left + view.width - width - kShadowOffset - kGap);
    left = Math.max(left, view.left + kGap);
    var top = at.y + kBelowPointer;
    if (top + height + kShadowOffset + kGap > view.top + view.height)
      top = at.y - height - kShadowOffset;
    top = Math.max(top, view.top + kGap);
    var box = parts.topic.style;
    box.left = left + 'px';
    box.top = top + 'px';
    box.width = width + 'px';
    box.height = height + 'px';
    var shadow = parts.shadow.style;
    shadow.left = (left + kShadowOffset) + 'px';
    shadow.top = (top + kShadowOffset) + 'px';
    shadow.width = width + 'px';
    shadow.height = height + 'px';
    parts.frame.style.display = 'block';
    parts.frame.style.border = '0';
    parts.frame.style.width = '100%';
    parts.frame.style.height = '100%';
  }

  function closePopup() {
    if (!popupOpen) return;
    popupOpen = false;
    var parts = popupParts();
    if (!parts) return;
    parts.outer.style.visibility = 'hidden';
    // A fresh, empty frame stops whatever the popup page was doing and
    // keeps popups out of the reader's Back history.
    parts.frame.parentNode.replaceChild(newPopupFrame(), parts.frame);
  }

  function openPopup(address) {
    var parts = popupParts();
    if (!parts) return;
    prepareParts(parts);
    contentHeight = kFirstHeight;
    var frame = newPopupFrame();
    parts.frame.parentNode.replaceChild(frame, parts.frame);
    parts.frame = frame;
    placePopup(parts);
    frame.src = address;
    parts.outer.style.visibility = 'visible';
    popupOpen = true;
  }

  // Remembers where the reader pointed, so that the popup opens there.
  function notePointer(event) {
    if (!event || typeof event.clientX !== 'number') return;
    var view = viewport();
    pointer = { x: event.clientX + view.left, y: event.clientY + view.top };
  }

  function popupLinkOf(node) {
    for (; node && node !== document; node = node.parentNode) {
      if (node.nodeType !== 1) continue;
      var href = node.getAttribute('href');
      if (href && /TessalinePopup\s*\(/i.test(href)) return node;
    }
    return null;
  }

  function isInside(node, container) {
    for (; node; node = node.parentNode)
      if (node === container) return true;
    return false;
  }

  // A popup link opened from the keyboard has no pointer: the popup opens
  // under the link itself.
  function noteFocusedLink() {
    var link = popupLinkOf(document.activeElement);
    if (!link || !link.getBoundingClientRect) return;
    var rect = link.getBoundingClientRect();
    var view = viewport();
    pointer = { x: rect.left + view.left, y: rect.bottom + view.top - kBelowPointer };
  }

  function onPointerDown(event) {
    if (popupLinkOf(event.target)) notePointer(event);
    var parts = popupOpen ? popupParts() : null;
    if (parts && !isInside(event.target, parts.topic)) closePopup();
  }

  function onKeyDown(event) {
    if (event.key === 'Escape' || event.key === 'Esc') {
      if (inPopupFrame()) tellShowingPage({ close: true });
      else closePopup();
    } else if (event.key === 'Enter') {
      noteFocusedLink();
    }
  }

  function onMessage(event) {
    var data = event.data;
    if (!data || typeof data !== 'object' || !data[kMessageKey]) return;
    var parts = popupOpen ? popupParts() : null;
    if (!parts || event.source !== parts.frame.contentWindow) return;
    var message = data[kMessageKey];
    if (message.close) {
      closePopup();
    } else if (typeof message.height === 'number' && isFinite(message.height)) {
      contentHeight = Math.max(16, Math.ceil(message.height));
      placePopup(parts);
    } else if (typeof message.popup === 'string') {
      var address = popupAddress(message.popup);
      if (address) openPopup(address);
    }
  }

  function tellShowingPage(message) {
    var data = {};
    data[kMessageKey] = message;
    // The showing page's origin is opaque for local files: it checks the
    // sender instead.
    global.parent.postMessage(data, '*');
  }

  // A popup page reports the height of its text, laid out at the width
  // the showing page gave it.
  function reportPopupHeight() {
    var body = document.body;
    if (!body) return;
    var style = global.getComputedStyle(body);
    var bottom = body.getBoundingClientRect().bottom + (parseFloat(style.marginBottom) || 0);
    tellShowingPage({ height: bottom + (global.pageYOffset || 0) });
  }

  // Show/hide sections: an element shown or hidden by id. Sections the
  // reader closed are marked, so that printing opens them and only them.
  var kClosedMark = 'data-tessaline-closed';
  function toggleSection(id) {
    var section = byId(String(id));
    if (!section) return;
    if (global.getComputedStyle(section).display === 'none') {
      section.style.display = '';
      section.removeAttribute(kClosedMark);
      if (global.getComputedStyle(section).display === 'none') section.style.display = 'block';
    } else {
      section.style.display = 'none';
      section.setAttribute(kClosedMark, '1');
    }
  }

  function firstBannerLines(count) {
    var lines = [];
    for (var node = document.body.firstChild; node && lines.length < count; node = node.nextSibling) {
      if (node.nodeType !== 1) continue;
      if (/^(script|style)$/i.test(node.nodeName) || node.id === 'TessalinePopup') continue;
      lines.push(node);
    }
    return lines;
  }

  function bannerBackground() {
    var color = global.getComputedStyle(document.body).backgroundColor;
    return !color || color === 'transparent' || color === 'rgba(0, 0, 0, 0)' ? '#FFFFFF' : color;
  }

  global.TessalineOnMouseOver = function (event) {
    notePointer(event || global.event);
  };

  global.TessalinePopup = function (url) {
    if (inPopupFrame()) {
      var address = popupAddress(url);
      if (address) tellShowingPage({ popup: address });
      return;
    }
    var target = popupAddress(url);
    if (target) openPopup(target);
  };

  // Called from every main page's onload: without an id it only makes sure
  // the page is ready for its popups; with one it shows or hides that
  // section.
  global.TessalineShowHide = function (id) {
    if (id === undefined || id === null || id === '') {
      var parts = byId('TessalinePopup') ? popupParts() : null;
      if (parts) {
        prepareParts(parts);
        parts.outer.style.visibility = 'hidden';
      }
      return;
    }
    toggleSection(id);
  };

  // The header lines of a page (the first "count" elements of the body)
  // stay at the top while the topic scrolls under them.
  global.TessalineBanner = function (count) {
    count = Math.floor(Number(count));
    if (!(count > 0) || !document.body || byId('TessalineBanner')) return;
    var lines = firstBannerLines(count);
    if (!lines.length) return;
    var banner = document.createElement('div');
    banner.id = 'TessalineBanner';
    banner.className = 'TessalineBanner';
    banner.style.position = 'sticky';
    banner.style.top = '0px';
    banner.style.zIndex = '500';
    banner.style.backgroundColor = bannerBackground();
    document.body.insertBefore(banner, lines[0]);
    for (var i = 0; i < lines.length; ++i) banner.appendChild(lines[i]);
  };

  // A printout holds the whole topic: no popup over it, the banner printed
  // once at the top, and hidden sections printed open.
  global.TessalineOnBeforePrint = function () {
    closePopup();
    var banner = byId('TessalineBanner');
    if (banner) banner.style.position = 'static';
    printHidden = [];
    var closed = document.querySelectorAll('[' + kClosedMark + ']');
    for (var i = 0; i < closed.length; ++i) {
      printHidden.push(closed[i]);
      closed[i].style.display = '';
    }
  };

  global.TessalineOnAfterPrint = function () {
    var banner = byId('TessalineBanner');
    if (banner) banner.style.position = 'sticky';
    for (var i = 0; i < printHidden.length; ++i) printHidden[i].style.display = 'none';
    printHidden = [];
  };

  document.addEventListener('mousedown', onPointerDown, true);
  document.addEventListener('keydown', onKeyDown, true);
  if (inPopupFrame()) {
    global.addEventListener('load', reportPopupHeight);
  } else {
    global.addEventListener('message', onMessage);
  }
})(window);
