#!/usr/bin/env node
// Makes the pictures of the example's photo gallery (kit/Screens): the
// three chapters as Word shows them, photographed in headless Chromium as
// JPEG files. Run from anywhere after changing a chapter:
//   node examples/manual/kit/make_screens.js
'use strict';

const path = require('path');
const { openSite } = require('../../../tools/browser/site_harness');

const kChapters = [
  ['getting_started.htm', '01 Getting started.jpg'],
  ['working_with_projects.htm', '02 Working with projects.jpg'],
  ['reference.htm', '03 Reference.jpg'],
];

async function main() {
  const chapters = path.join(__dirname, '..', 'chapters');
  const site = await openSite(chapters, {});
  try {
    await site.page.setViewportSize({ width: 640, height: 480 });
    for (const [page, picture] of kChapters) {
      await site.open(page);
      await site.page.screenshot({ path: path.join(__dirname, 'Screens', picture), type: 'jpeg', quality: 85 });
    }
  } finally {
    await site.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
