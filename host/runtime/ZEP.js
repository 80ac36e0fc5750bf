// ZEP.js: the script every topic page of a kit-built help site links.
// Builds copy it from the program folder into the output folder. The kit's
// fields call it from their markup: popups ("JavaScript:ZepPopup('file')"
// with "ZepOnMouseOver(event)"), show/hide sections and tab pages
// (ZepShowHide, ZepTabClick, ZepTabIFrame), picture buttons (ZepButtonOver,
// ZepButtonDown, ZepButtonOut, ZepButtonUp), sortable column headers
// (ZepColumnMouseDown, ZepColumnMouseUp, ZepColumnMouseOut), menus of the
// topics of an index term (ZepPopupMenu, ZepPopupMenuExecute), sounds
// (ZepPlaySoundFile), fading pictures (ZepImageEffect), and the body's
// print events and the banner that keeps a topic's heading in view
// (ZepBanner).
//
// Sites are opened from disk (file://) as often as from a web server: the
// script never reaches into another frame's document.
(function (global) {
  'use strict';

  var kGap = 8;
  var kPopupWidth = 420;
  var kPopupHeight = 200;
  var pointer = null;
  var menuSource = null;
  var printHidden = [];
  var kClosedMark = 'data-zep-closed';

  function byId(id) {
    return document.getElementById(String(id));
  }

  function isShown(element) {
    return global.getComputedStyle(element).display !== 'none';
  }

  function show(element, visible) {
    element.style.display = visible ? '' : 'none';
    if (visible && !isShown(element)) element.style.display = 'block';
    if (visible) element.removeAttribute(kClosedMark);
    else element.setAttribute(kClosedMark, '1');
  }

  // A popup page opens in the frame the page writer put at the end of the
  // body, under the line that called it.
  function closePopup() {
    var popup = byId('ZepPopup');
    if (popup) popup.style.visibility = 'hidden';
  }

  global.ZepOnMouseOver = function (event) {
    var e = event || global.event;
    if (e) pointer = { x: e.pageX, y: e.pageY };
  };

  global.ZepPopup = function (url) {
    var popup = byId('ZepPopup');
    var frame = byId('ZepPopupIFrame');
    if (!popup || !frame) {
      global.location.href = url;
      return;
    }
    frame.src = url;
    frame.style.width = kPopupWidth + 'px';
    frame.style.height = kPopupHeight + 'px';
    popup.style.position = 'absolute';
    popup.style.zIndex = '1000';
    var at = pointer || { x: kGap, y: kGap };
    var left = Math.min(at.x, Math.max(kGap, global.innerWidth - kPopupWidth - kGap));
    popup.style.left = Math.max(kGap, left) + 'px';
    popup.style.top = (at.y + 16) + 'px';
    popup.style.visibility = 'visible';
  };

  // A section, or the page of a tab bar ("<bar>_<n>").
  global.ZepShowHide = function (id) {
    var section = byId(id);
    if (!section) return;
    show(section, !isShown(section));
    var picture = byId(id);
    if (picture && picture.tagName === 'IMG') {
      var src = picture.getAttribute(isShown(section) ? 'show' : 'hide');
      if (src) picture.src = src;
    }
  };

  function tabCells(barId) {
    var table = byId(barId + 'Table');
    return table ? table.querySelectorAll('table[onclick]') : [];
  }

  // Clicking a tab makes it the active one and shows its page; the others
  // are hidden. The page's id is in the cell's href.
  global.ZepTabClick = function (cell, barId) {
    var cells = tabCells(barId);
    var chosen = -1;
    for (var i = 0; i < cells.length; ++i) if (cells[i] === cell) chosen = i;
    for (var j = 0; j < cells.length; ++j) {
      cells[j].className = barId + (j === chosen ? 'Active' : j === chosen + 1 ? 'InactiveAfter'
                                                 : j === chosen - 1 ? 'InactiveBefore' : 'Inactive');
      var href = cells[j].getAttribute('href') || '';
      var page = /ZepShowHide\('([^']*)'\)/.exec(href);
      if (page && byId(page[1])) show(byId(page[1]), j === chosen);
      var frame = /ZepTabIFrame\('([^']*)','([^']*)'\)/.exec(href);
      if (frame && j === chosen) global.ZepTabIFrame(frame[1], frame[2]);
    }
  };

  global.ZepTabIFrame = function (frameId, url) {
    var frame = byId(frameId);
    if (frame && url) frame.src = url;
  };

  function swap(img, which) {
    var src = img.getAttribute(which);
    if (src) img.src = src;
  }
  // A linked button carries its link as the picture's href (and target):
  // a picture is no link to the browser, so letting go of the button
  // follows it as a link would be followed. That happens after the click's
  // own handler has run (an index term's button names its topics on click).
  function follow(href, target) {
    var link = document.createElement('a');
    link.setAttribute('href', href);
    if (target) link.setAttribute('target', target);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
  }
  global.ZepButtonOver = function (img) { swap(img, 'over'); };
  global.ZepButtonDown = function (img) { swap(img, 'down'); };
  global.ZepButtonOut = function (img) { swap(img, 'up'); };
  global.ZepButtonUp = function (img) {
    swap(img, 'over');
    var href = img.getAttribute('href');
    if (!href) return;
    var target = img.getAttribute('target');
    global.setTimeout(function () { follow(href, target); }, 0);
  };

  // Column headers: pressed while the button is down, then the column's
  // rows are sorted by their text, each click turning the order round.
  global.ZepColumnMouseDown = function (header, id) { header.className = id + 'Down'; };
  global.ZepColumnMouseOut = function (header, id) { header.className = id + 'Up'; };
  global.ZepColumnMouseUp = function (header, id) {
    header.className = id + 'Up';
    var cell = header.parentNode;
    while (cell && cell.tagName !== 'TD' && cell.tagName !== 'TH') cell = cell.parentNode;
    var table = cell;
    while (table && table.tagName !== 'TABLE') table = table.parentNode;
    if (!cell || !table || !table.tBodies.length) return;
    var column = cell.cellIndex;
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows, 1);
    var down = header.getAttribute('data-zep-order') === 'up';
    rows.sort(function (a, b) {
      var x = a.cells[column] ? a.cells[column].textContent : '';
      var y = b.cells[column] ? b.cells[column].textContent : '';
      return down ? y.localeCompare(x) : x.localeCompare(y);
    });
    header.setAttribute('data-zep-order', down ? 'down' : 'up');
    for (var i = 0; i < rows.length; ++i) body.appendChild(rows[i]);
  };

  // The topics of an index term follow the link as hidden spans; the menu
  // lists them next to it.
  global.ZepPopupMenu = function (source) {
    menuSource = source;
  };
  global.ZepPopupMenuExecute = function () {
    var source = menuSource;
    menuSource = null;
    if (!source) return;
    var old = byId('ZepPopupMenu');
    if (old) old.parentNode.removeChild(old);
    var menu = document.createElement('div');
    menu.id = 'ZepPopupMenu';
    menu.style.position = 'absolute';
    menu.style.background = 'window';
    menu.style.border = '1px solid threedshadow';
    menu.style.padding = '2px';
    var rect = source.getBoundingClientRect();
    menu.style.left = (rect.left + global.pageXOffset) + 'px';
    menu.style.top = (rect.bottom + global.pageYOffset) + 'px';
    for (var node = source.nextSibling; node && node.nodeName === 'SPAN'; node = node.nextSibling) {
      var href = node.getAttribute('href');
      if (!href) continue;
      var item = document.createElement('a');
      item.href = href;
      item.textContent = node.textContent;
      item.style.display = 'block';
      menu.appendChild(item);
    }
    document.body.appendChild(menu);
  };

  global.ZepPlaySoundFile = function (file) {
    if (global.Audio) new global.Audio(file).play();
  };

  global.ZepImageEffect = function (img) {
    if (img && img.style) img.style.opacity = '1';
  };

  // The elements that hold the page's text: Word wraps a page's text in a
  // section element (div.WordSection1), which the lines are looked for in.
  function textElements(parent) {
    var elements = [];
    for (var node = parent.firstChild; node; node = node.nextSibling) {
      if (node.nodeType !== 1 || /^(script|style)$/i.test(node.nodeName)) continue;
      if (/^Zep/.test(node.id || '')) continue;  // the popup frame, menus
      elements.push(node);
    }
    return elements;
  }

  function bannerLines(count) {
    var container = document.body;
    var elements = textElements(container);
    while (elements.length && /^div$/i.test(elements[0].nodeName) &&
           textElements(elements[0]).length && !elements[0].id) {
      container = elements[0];
      elements = textElements(container);
    }
    return elements.slice(0, count);
  }

  // The topic's heading (its first `count` lines) stays in a banner at the
  // top of the window while the rest of the page scrolls under it; 0 asks
  // for no banner.
  global.ZepBanner = function (count) {
    count = Math.floor(Number(count));
    if (!(count > 0) || !document.body || byId('ZepBanner')) return;
    var lines = bannerLines(count);
    if (!lines.length) return;
    var color = global.getComputedStyle(document.body).backgroundColor;
    var opaque = color && color !== 'transparent' && color !== 'rgba(0, 0, 0, 0)';
    // Over the page's own background, so that the text scrolls under it.
    var banner = document.createElement('div');
    banner.id = banner.className = 'ZepBanner';
    banner.style.cssText = 'position:sticky;top:0px;z-index:500;background-color:' +
        (opaque ? color : '#FFFFFF') + ';';
    lines[0].parentNode.insertBefore(banner, lines[0]);
    for (var i = 0; i < lines.length; ++i) banner.appendChild(lines[i]);
  };

  global.ZepOnBeforePrint = function () {
    closePopup();
    printHidden = [];
    var closed = document.querySelectorAll('[' + kClosedMark + ']');
    for (var i = 0; i < closed.length; ++i) {
      printHidden.push(closed[i]);
      closed[i].style.display = '';
    }
  };

  global.ZepOnAfterPrint = function () {
    for (var i = 0; i < printHidden.length; ++i) printHidden[i].style.display = 'none';
    printHidden = [];
  };

  document.addEventListener('mousedown', function (event) {
    var popup = byId('ZepPopup');
    if (popup && popup.style.visibility === 'visible' && !popup.contains(event.target)) closePopup();
    var menu = byId('ZepPopupMenu');
    if (menu && !menu.contains(event.target)) menu.parentNode.removeChild(menu);
  }, true);
})(window);
