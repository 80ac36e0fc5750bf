// What a reader does with the site modtocplus_site_browser_test writes:
// the Dynamic HTML contents' tree, its index and its full-text search.
// Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const path = require('path');

const { contentsChecks } = require(path.join(__dirname, '..', '..', '..', '..', 'tools', 'browser', 'contents_checks.js'));
const reader = require('./dhtml_toc_reader.js');

const facts = {
  topicFrame: 'TslTopic',
  tracked: [['Installing.htm', 'Installing'], ['sub/Welcome.htm', 'Overview'], ['Welcome.htm', 'Welcome']],
  index: { term: 'Apricot', titles: ['Getting started', 'Installing'], open: ['Installing', 'Installing.htm'] },
  searches: [
    ['help', ['Welcome', 'Getting started', 'Reference']],
    ['install', ['Installing']],
    // Words of topics outside the contents find nothing to open.
    ['popup', []],
  ],
};

module.exports = {
  start: 'index.htm',
  checks: [
    ...contentsChecks(reader, facts),
    {
      name: 'a book opens to show its topics and the contents button comes back to the tree',
      run: async (site) => {
        const toc = await reader.contentsFrame(site);
        const tips = toc.locator('a.topicAnchor, a.selectAnchor', { hasText: 'Tips & "tricks"' });
        await (await site.frame('TslTopic')).goto(site.url('Reference.htm'));
        await site.waitFor(async () => (await reader.selectedTitle(site)) === 'Reference', 'Reference marked');
        const book = toc.locator('div.book', { hasText: 'Getting started' }).locator('a.bookToggle');
        if (!(await tips.isVisible())) await book.click();
        await site.waitFor(() => tips.isVisible(), 'Tips shown');
        await book.click();
        await site.waitFor(async () => !(await tips.isVisible()), 'Tips hidden');
        await reader.openIndexTerm(site, 'banana');
        const toolbar = await reader.tocFrame(site, 'toolbar.htm');
        await toolbar.locator('table', { hasText: 'Contents' }).last().click();
        const back = await reader.contentsFrame(site);
        assert.ok(await back.locator('a.topicAnchor, a.selectAnchor', { hasText: 'Welcome' }).count());
        await site.screenshot('dhtml-contents');
      },
    },
    {
      name: 'three words typed key by key give one search, once typing pauses, with the topic holding all three',
      run: async (site) => {
        await reader.searchTitles(site, 'help');
        const query = await reader.tocFrame(site, 'find.htm');
        const found = await reader.tocFrame(site, 'found.htm');
        const box = query.locator('#find');
        await box.fill('');
        await site.waitFor(async () => (await found.locator('body').getAttribute('data-query')) === '', 'the box emptied');
        await found.evaluate(() => {
          window.tslSearches = [];
          window.addEventListener('message', (event) => {
            if (event.data && event.data.tessaline === 'displayTopics') window.tslSearches.push(event.data.title);
          });
        });
        // What the box held after each key, on the page's own clock: on a
        // loaded machine a key may reach the page after a pause as long as
        // the search's, and then a search of the words so far is right.
        const pause = await query.evaluate(() => window.wTslFindPause);
        assert.equal(typeof pause, 'number', 'the search page names its typing pause');
        await box.evaluate((input) => {
          window.tslKeys = [];
          input.addEventListener('input', () => window.tslKeys.push({ at: performance.now(), text: input.value }));
        });
        const words = 'install harbour quickly';
        await box.pressSequentially(words);
        await site.waitFor(async () => (await found.locator('body').getAttribute('data-query')) === words,
                           `results for ${words}`);
        const keys = await query.evaluate(() => window.tslKeys);
        assert.equal(keys.length, words.length, 'every key gave the box an input');
        // The texts after which typing paused for the search's pause (a
        // few milliseconds short of it count, timers being coarse): only
        // these may have been searched before the last key.
        const paused = new Map();
        for (let i = 0; i + 1 < keys.length; i++) {
          if (keys[i + 1].at - keys[i].at < pause - 5) continue;
          const text = keys[i].text.trim().split(/\s+/).join(' ');
          paused.set(text, (paused.get(text) || 0) + 1);
        }
        const searches = await found.evaluate(() => window.tslSearches);
        const context = `searches ${JSON.stringify(searches)}, typing paused after ${JSON.stringify([...paused])}`;
        assert.equal(searches[searches.length - 1], words, context);
        // Where no key came late, this is one search alone.
        for (const search of searches.slice(0, -1)) {
          assert.ok(paused.get(search) > 0, `"${search}" was searched while typing went on: ${context}`);
          paused.set(search, paused.get(search) - 1);
        }
        assert.deepEqual(await reader.foundTitles(found), ['Installing']);
        assert.equal(await box.inputValue(), words, 'every key reached the box');
      },
    },
  ],
};
