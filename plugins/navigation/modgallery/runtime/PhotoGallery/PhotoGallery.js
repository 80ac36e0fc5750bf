// PhotoGallery: the runtime of Tessaline's photo gallery add-on.
//
// The build writes the gallery's markup into the topic page and then a
// script block that sets:
//   fVertical          the vertical layout (a list this script fills)
//   sImagesDir         the output folder of the thumbnails (N.gif) and
//                      pictures (N.jpg)
//   wImagesAcrossPage  thumbnails visible at once (horizontal layout)
//   wImagesTotal, aImages  the pictures' names in gallery order
// and calls PhotoGalleryScrollLeft(). The horizontal layout has the
// thumbnails id_thumb0 ... between the buttons id_buttonLeft and
// id_buttonRight, the picture id_image and its name in id_header.

/* exported PhotoGalleryScrollLeft, PhotoGallerySelect, PhotoGalleryDown, PhotoGalleryUp,
   PhotoGalleryResizeImage */

var wPgFirst = 0;

function pgById(sId) { return document.getElementById(sId); }
function pgPath(wIndex, sExtension) { return './' + sImagesDir + '/' + aImages[wIndex] + sExtension; }

function pgShow(wIndex) {
  if (wIndex < 0 || wIndex >= wImagesTotal) return;
  var oImage = pgById('id_image');
  if (!oImage && fVertical) {
    var oHolder = pgById('id_imageholder');
    if (oHolder) {
      oImage = document.createElement('img');
      oImage.id = 'id_image';
      oImage.border = 2;
      oImage.onload = PhotoGalleryResizeImage;
      oHolder.appendChild(oImage);
    }
  }
  if (oImage) {
    oImage.alt = aImages[wIndex];
    oImage.src = pgPath(wIndex, '.jpg');
  }
  var oHeader = pgById('id_header');
  if (oHeader) oHeader.textContent = aImages[wIndex];
}

function pgButtons() {
  var oLeft = pgById('id_buttonLeft'), oRight = pgById('id_buttonRight');
  var bLeft = wPgFirst > 0, bRight = wPgFirst + wImagesAcrossPage < wImagesTotal;
  var aPairs = [[oLeft, bLeft, 'btnleft.gif', 'btnlftoff.gif'], [oRight, bRight, 'btnright.gif', 'btnrgtoff.gif']];
  for (var i = 0; i < aPairs.length; i++) {
    var oButton = aPairs[i][0];
    if (!oButton) continue;
    oButton.pgEnabled = aPairs[i][1];
    var oImg = oButton.getElementsByTagName('img')[0];
    if (oImg) oImg.src = oImg.getAttribute('src').replace(/[^\/]*$/, aPairs[i][1] ? aPairs[i][2] : aPairs[i][3]);
    oButton.style.cursor = aPairs[i][1] ? 'pointer' : 'default';
  }
}

function pgFillThumbs() {
  for (var i = 0; i < wImagesAcrossPage; i++) {
    var oThumb = pgById('id_thumb' + i);
    if (!oThumb) continue;
    var wIndex = wPgFirst + i;
    oThumb.src = pgPath(wIndex, '.gif');
    oThumb.alt = aImages[wIndex];
  }
  pgButtons();
}

function pgFillVertical() {
  var oTable = pgById('id_divtable');
  if (!oTable) return;
  for (var i = 0; i < wImagesTotal; i++) {
    var oRow = oTable.insertRow(-1);
    var oCell = oRow.insertCell(-1);
    oCell.className = 'PhotoGalleryThumb';
    var oThumb = document.createElement('img');
    oThumb.className = 'PhotoGalleryImage';
    oThumb.src = pgPath(i, '.gif');
    oThumb.alt = aImages[i];
    oThumb.onclick = (function (w) { return function () { pgShow(w); }; })(i);
    oCell.appendChild(oThumb);
  }
  var oLoading = pgById('id_loading'), oLoaded = pgById('id_loaded');
  if (oLoading) oLoading.style.display = 'none';
  if (oLoaded) oLoaded.style.display = '';
}

function PhotoGalleryScrollLeft() {
  wPgFirst = 0;
  if (fVertical) pgFillVertical();
  else pgFillThumbs();
  pgShow(0);
}

function PhotoGallerySelect(wThumb) { pgShow(wPgFirst + wThumb); }

function PhotoGalleryDown(oButton) { if (oButton.pgEnabled) oButton.className = 'PhotoGalleryDown'; }

function PhotoGalleryUp(oButton) {
  oButton.className = 'PhotoGalleryOff';
  if (!oButton.pgEnabled) return;
  var wBy = oButton.id === 'id_buttonLeft' ? -1 : 1;
  wPgFirst = Math.max(0, Math.min(wImagesTotal - wImagesAcrossPage, wPgFirst + wBy));
  pgFillThumbs();
}

// The picture at its own size: the page's width and height attributes
// hold the largest size the build allowed.
function PhotoGalleryResizeImage() {
  var oImage = pgById('id_image');
  if (!oImage || !oImage.naturalWidth) return;
  oImage.width = oImage.naturalWidth;
  oImage.height = oImage.naturalHeight;
}
