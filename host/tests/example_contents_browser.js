// What a reader does with the example built with DeftTOC's contents beside
// its topics (manual_contents.tsl, written by example_site_browser_test):
// the contents tree, its index and its full-text search, each opening the
// example's topics in the main frame. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

const { contentsFrame, entry, openContentsTab, openTerm } =
    require('../../plugins/navigation/modtoc/tests/deft_toc_reader.js');

module.exports = {
  start: 'default.htm',
  // The example's reference chapter shows a picture whose file the author
  // has not put beside it: the build warns, and the page keeps the
  // chapter's own reference, which the reader's browser cannot load.
  missingFiles: ['reference_files/image001.png'],
  checks: [
    {
      name: 'the contents tree shows the chapters, a book opens and its topic opens in the main frame',
      run: async (site) => {
        const toc = await contentsFrame(site);
        const top = await toc.locator('body > p.topic a.topicAnchor, body > p.topic a.selectAnchor').allTextContents();
        assert.deepEqual(top.slice(0, 3), ['Getting started', 'Working with projects', 'Reference']);
        assert.equal(await entry(toc, 'Building the help site').isVisible(), false, 'a closed book hides its topics');
        await entry(toc, 'Working with projects').locator('a.bookToggle').click();
        await site.waitFor(() => entry(toc, 'Building the help site').isVisible(), 'the book open');
        await site.screenshot('example-contents-book-open');
        // The example's file names hold blanks: the link must still find them.
        await entry(toc, 'Building the help site').locator('a.topicAnchor, a.selectAnchor').click();
        await site.waitForPage('main', 'Building the help site.htm');
        assert.match(await (await site.frame('main')).locator('body').innerText(), /Building the help site/);
        assert.deepEqual(await site.checkLiveLinks(toc), []);
      },
    },
    {
      name: 'the index lists the keyword of the example and opens its topic',
      run: async (site) => {
        await openContentsTab(site, 'TslIndexFrameSet.htm');
        const found = await openTerm(site, 'contents tree');
        assert.deepEqual(await found.locator('p.topic a').allTextContents(), ['Working with projects']);
        await found.locator('p.topic a').click();
        await site.waitForPage('main', 'Working with projects.htm');
      },
    },
    {
      name: 'a search for a word lists the topics that hold it and opens each',
      run: async (site) => {
        await openContentsTab(site, 'TslFindFrameSet.htm');
        const found = await openTerm(site, 'help');
        const titles = ['Getting started', 'Your first project', 'Building the help site', 'Words used in this manual'];
        assert.deepEqual((await found.locator('p.topic a').allTextContents()).sort(), [...titles].sort());
        for (const title of titles) {
          await found.locator('p.topic a', { hasText: title }).click();
          await site.waitForPage('main', `${title}.htm`);
          const text = await (await site.frame('main')).locator('body').innerText();
          assert.ok(text.toLowerCase().includes('help'), `${title} holds the word`);
        }
        await site.screenshot('example-contents-find');
      },
    },
  ],
};
