// TessalineMenu: the drop-down menus of Tessaline's menu bar.
//
// The bar is a row of tables with ids M<n> and class TslMenuOff; the
// drop-down of menu n is the hidden block P<n> at the end of the page,
// a table of rows with class TslMenuItem whose href and target attributes
// say where a click goes. A press on a menu opens its drop-down under it;
// while one is open, moving onto another menu opens that one instead. A
// press anywhere else, or Escape, closes it. Links are followed as links,
// never evaluated.

/* exported mouseoverMenu, mouseoutMenu, mousedownMenu, mouseupMenu,
   mouseoverItem, mouseoutItem, clickItem */

var tslOpenMenu = null;

function tslPopupOf(oMenu) {
  return document.getElementById('P' + oMenu.id.substring(1));
}

function tslPlacePopup(oMenu, oPopup) {
  var oBox = oMenu.getBoundingClientRect();
  var nLeft = oBox.left + (window.pageXOffset || document.documentElement.scrollLeft || 0);
  var nTop = oBox.bottom + (window.pageYOffset || document.documentElement.scrollTop || 0);
  // Keep the drop-down inside the window where the page leaves room.
  var nRoom = (window.innerWidth || document.documentElement.clientWidth) - oPopup.offsetWidth;
  if (nLeft > nRoom && nRoom > 0) nLeft = nRoom;
  oPopup.style.left = nLeft + 'px';
  oPopup.style.top = nTop + 'px';
}

function tslCloseMenu() {
  if (!tslOpenMenu) return;
  var oPopup = tslPopupOf(tslOpenMenu);
  if (oPopup) oPopup.style.visibility = 'hidden';
  tslOpenMenu.className = 'TslMenuOff';
  tslOpenMenu = null;
}

function tslOpen(oMenu) {
  tslCloseMenu();
  var oPopup = tslPopupOf(oMenu);
  oMenu.className = 'TslMenuDown';
  tslOpenMenu = oMenu;
  if (!oPopup) return;
  tslPlacePopup(oMenu, oPopup);
  oPopup.style.visibility = 'visible';
}

function mouseoverMenu(oMenu) {
  if (tslOpenMenu && tslOpenMenu !== oMenu) {
    tslOpen(oMenu);
  } else if (!tslOpenMenu) {
    oMenu.className = 'TslMenuOver';
  }
}

function mouseoutMenu(oMenu) {
  if (tslOpenMenu !== oMenu) oMenu.className = 'TslMenuOff';
}

function mousedownMenu(oMenu) {
  if (tslOpenMenu === oMenu) {
    tslCloseMenu();
    oMenu.className = 'TslMenuOver';
  } else {
    tslOpen(oMenu);
  }
}

function mouseupMenu(oMenu) {
  // The drop-down stays open until an item or the page is pressed.
  return oMenu;
}

function mouseoverItem(oItem) {
  oItem.className = 'TslMenuSelect';
}

function mouseoutItem(oItem) {
  oItem.className = 'TslMenuItem';
}

function clickItem(oItem) {
  var sHref = oItem.getAttribute('href');
  var sTarget = oItem.getAttribute('target');
  oItem.className = 'TslMenuItem';
  tslCloseMenu();
  if (!sHref) return;
  if (sTarget) {
    window.open(sHref, sTarget);
  } else {
    window.location.href = sHref;
  }
}

function tslInsideMenus(oNode) {
  for (; oNode && oNode !== document; oNode = oNode.parentNode) {
    if (oNode.id && /^[MP]\d+$/.test(oNode.id)) return true;
  }
  return false;
}

function tslWatchPage() {
  var fPress = function (oEvent) {
    if (!tslInsideMenus(oEvent.target)) tslCloseMenu();
  };
  var fKey = function (oEvent) {
    if (oEvent.key === 'Escape' || oEvent.keyCode === 27) tslCloseMenu();
  };
  if (document.addEventListener) {
    document.addEventListener('mousedown', fPress, false);
    document.addEventListener('keydown', fKey, false);
  } else if (document.attachEvent) {
    document.attachEvent('onmousedown', function () { fPress({ target: window.event.srcElement }); });
    document.attachEvent('onkeydown', function () { fKey({ keyCode: window.event.keyCode }); });
  }
}

tslWatchPage();
