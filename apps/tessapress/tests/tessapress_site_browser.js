// The site Tessapress built in tessapress_gui_test, as a reader opens it:
// the start page is the project's first chapter, and the document the
// test added in the contents page is a page of the site with its text.
// Run by check_site.js.
'use strict';

const assert = require('assert/strict');

module.exports = {
  start: 'default.htm',
  // The example's reference chapter shows a picture whose file the author
  // has not put beside it: the build warns, and the page keeps the
  // chapter's own reference.
  missingFiles: ['reference_files/image001.png'],
  checks: [
    {
      name: 'the start page shows the first chapter of the contents',
      run: async (site) => {
        assert.equal(await site.page.title(), 'Getting started');
        assert.match(await site.page.locator('h1').first().innerText(), /Getting started/);
      },
    },
    {
      name: 'the document added in Tessapress is a page of the site',
      run: async (site) => {
        await site.open('Appendix.htm');
        assert.equal(await site.page.title(), 'Appendix');
        assert.match(await site.page.locator('body').innerText(), /Late additions\./);
        await site.screenshot('appendix');
      },
    },
  ],
};
