// DateSelector: the runtime of Tessaline's date selector add-on.
//
// The build writes the calendar's markup into the topic page (a heading
// cell "cal_title" between two month buttons, weekday names and five week
// rows of cells "id_cell" + column + row, Monday first) and then a script
// block that sets:
//   sOnSelDay, sOnSelMonth  names of the author's functions called with a
//                           Date when the reader picks a day or a month
//   wStartYear, wStartMonth the month shown first (1-12); 0 for today's
//   fDaySelect              whether days can be picked
// and calls CalendarInitialise(). The author's handlers are looked up by
// name as functions of the page; a text that names none is ignored.

/* exported CalendarInitialise, CalenderDownPrev, CalenderUpPrev, CalenderDownNext, CalenderUpNext */

var aCalMonths = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
                  'September', 'October', 'November', 'December'];
var wCalYear = 0;
var wCalMonth = 0; // 0-11
var oCalSelected = null;

function calHandler(sName) {
  if (typeof sName !== 'string' || !/^[A-Za-z_$][\w$.]*$/.test(sName)) return null;
  var o = window;
  var aParts = sName.split('.');
  for (var i = 0; i < aParts.length && o; i++) o = o[aParts[i]];
  return typeof o === 'function' ? o : null;
}

function calCell(wColumn, wRow) { return document.getElementById('id_cell' + wColumn + wRow); }

// The cells of the month: day 1 under its weekday in the first row; days
// that do not fit the five rows go to the free cells of the first row.
function calShow() {
  var oTitle = document.getElementById('cal_title');
  if (oTitle) oTitle.textContent = aCalMonths[wCalMonth] + ' ' + wCalYear;
  for (var r = 0; r < 5; r++) {
    for (var c = 0; c < 7; c++) {
      var oCell = calCell(c, r);
      if (!oCell) continue;
      oCell.textContent = '\u00A0';
      oCell.calDay = 0;
      oCell.className = c >= 5 ? 'DateSelectorEnd' : 'DateSelectorBody';
      oCell.style.cursor = '';
    }
  }
  oCalSelected = null;
  var wFirst = (new Date(wCalYear, wCalMonth, 1).getDay() + 6) % 7; // Monday = 0
  var wDays = new Date(wCalYear, wCalMonth + 1, 0).getDate();
  for (var d = 1; d <= wDays; d++) {
    var wSlot = (wFirst + d - 1) % 35;
    var oDay = calCell(wSlot % 7, Math.floor(wSlot / 7));
    if (!oDay) continue;
    oDay.textContent = String(d);
    oDay.calDay = d;
    if (window.fDaySelect) oDay.style.cursor = 'pointer';
  }
}

function calPickDay(oCell) {
  if (!window.fDaySelect || !oCell.calDay) return;
  if (oCalSelected) {
    var wColumn = parseInt(oCalSelected.id.charAt(7), 10);
    oCalSelected.className = wColumn >= 5 ? 'DateSelectorEnd' : 'DateSelectorBody';
  }
  oCalSelected = oCell;
  oCell.className = 'DateSelectorSel';
  var fDay = calHandler(window.sOnSelDay);
  if (fDay) fDay(new Date(wCalYear, wCalMonth, oCell.calDay));
}

function calMove(wBy) {
  wCalMonth += wBy;
  if (wCalMonth < 0) { wCalMonth = 11; wCalYear--; }
  if (wCalMonth > 11) { wCalMonth = 0; wCalYear++; }
  calShow();
  var fMonth = calHandler(window.sOnSelMonth);
  if (fMonth) fMonth(new Date(wCalYear, wCalMonth, 1));
}

function calButton(oImage, sSide, sState) {
  var sSrc = oImage.getAttribute('src') || '';
  oImage.src = sSrc.replace(/BtnDate(Left|Right)(Up|Down)\.gif$/, 'BtnDate' + sSide + sState + '.gif');
}

function CalenderDownPrev(oImage) { calButton(oImage, 'Left', 'Down'); }
function CalenderUpPrev(oImage) { calButton(oImage, 'Left', 'Up'); calMove(-1); }
function CalenderDownNext(oImage) { calButton(oImage, 'Right', 'Down'); }
function CalenderUpNext(oImage) { calButton(oImage, 'Right', 'Up'); calMove(1); }

function CalendarInitialise() {
  var oToday = new Date();
  var bToday = !window.wStartYear || !window.wStartMonth;
  wCalYear = bToday ? oToday.getFullYear() : wStartYear;
  wCalMonth = bToday ? oToday.getMonth() : Math.min(Math.max(wStartMonth, 1), 12) - 1;
  for (var r = 0; r < 5; r++) {
    for (var c = 0; c < 7; c++) {
      var oCell = calCell(c, r);
      if (oCell) oCell.onclick = (function (o) { return function () { calPickDay(o); }; })(oCell);
    }
  }
  calShow();
}
