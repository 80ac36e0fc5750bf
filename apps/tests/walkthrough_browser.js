// The site the README's walk-through builds from two Word pages (the
// example's chapters "Getting started" and "Working with projects"), as a
// reader meets it: the contents beside the topics, the index and the
// full-text search, each opening topics in the main frame. Run by
// check_site.js.
'use strict';

const assert = require('assert/strict');

const { contentsFrame, entry, openContentsTab, openTerm } =
    require('../../plugins/navigation/modtoc/tests/deft_toc_reader.js');

module.exports = {
  start: 'default.htm',
  checks: [
    {
      name: 'the contents list both pages and open their topics',
      run: async (site) => {
        const toc = await contentsFrame(site);
        const top = await toc.locator('body > p.topic a.topicAnchor, body > p.topic a.selectAnchor').allTextContents();
        assert.deepEqual(top.slice(0, 2), ['Getting started', 'Working with projects']);
        await entry(toc, 'Working with projects').locator('a.bookToggle').click();
        await site.waitFor(() => entry(toc, 'Building the help site').isVisible(), 'the book open');
        await entry(toc, 'Building the help site').locator('a.topicAnchor, a.selectAnchor').click();
        await site.waitForPage('main', 'Building the help site.htm');
        await site.screenshot('walkthrough-contents');
      },
    },
    {
      name: 'the index opens the topic of a keyword',
      run: async (site) => {
        await openContentsTab(site, 'TslIndexFrameSet.htm');
        const found = await openTerm(site, 'contents tree');
        assert.deepEqual(await found.locator('p.topic a').allTextContents(), ['Working with projects']);
        await found.locator('p.topic a').click();
        await site.waitForPage('main', 'Working with projects.htm');
      },
    },
    {
      name: 'a search lists the topics that hold a word',
      run: async (site) => {
        await openContentsTab(site, 'TslFindFrameSet.htm');
        const found = await openTerm(site, 'help');
        const titles = await found.locator('p.topic a').allTextContents();
        assert.ok(titles.includes('Getting started') && titles.includes('Building the help site'), titles.join(', '));
        await found.locator('p.topic a', { hasText: 'Building the help site' }).click();
        await site.waitForPage('main', 'Building the help site.htm');
        await site.screenshot('walkthrough-search');
      },
    },
  ],
};
