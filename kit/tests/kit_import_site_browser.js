// What a reader does with the site kit_import_site_test builds from real
// pages Word saved and the kit imported: every topic page opens without an
// error with its title, and the links the import made between headings
// lead to their topics. Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');

module.exports = {
  start: 'default.htm',
  // The shared pages come without their picture folders: the pictures Word
  // wrote only as VML shapes are named by the pages and reported missing
  // by the build.
  missingFiles: ['index_fichiers/image003.png', 'index_fichiers/image004.png'],
  checks: [
    {
      name: 'every topic page opens with its title',
      run: async (site) => {
        const pages = fs.readdirSync(site.root).filter((name) => name.endsWith('.htm'));
        let topics = 0;
        for (const name of pages) {
          await site.open(name);
          if ((await site.page.title()).trim()) topics++;
        }
        assert.equal(topics, pages.length, `${topics} of ${pages.length} pages have a title`);
      },
    },
    {
      name: 'a link of the imported contents leads to its topic',
      run: async (site) => {
        const pages = fs.readdirSync(site.root).filter((name) => name.endsWith('.htm'));
        let followed = 0;
        for (const name of pages) {
          await site.open(name);
          const links = await site.page.evaluate(() => [...document.querySelectorAll('a[href$=".htm"]')]
            .filter((a) => !a.href.startsWith('javascript:') && a.innerText.trim())
            .map((a) => ({ href: a.getAttribute('href'), text: a.innerText.trim() })));
          for (const link of links.slice(0, 3)) {
            await site.open(decodeURIComponent(link.href));
            assert.ok((await site.page.title()).trim(), `${name}: "${link.text}" leads to ${link.href}, a page without a title`);
            followed++;
          }
          if (followed >= 6) break;
        }
        assert.ok(followed > 0, 'no link between topics was found');
      },
    },
  ],
};
