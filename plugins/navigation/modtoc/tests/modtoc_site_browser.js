// What a reader does with the site modtoc_site_browser_test writes: the
// contents tree, the index and full-text letter pages of DeftTOC, and the
// navigation toolbar at the foot of each topic. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

// Contents order of the site's topics (pre-order of the contents tree).
const kContentsOrder = ['Welcome.htm', 'Start.htm', 'Installing.htm', 'sub/FirstSteps.htm', 'sub/Tips.htm',
                        'Reference.htm', 'Hostile.htm', 'sub/Welcome.htm'];
const kHostileTitle = '<img src=x onerror=tslInjected=1> \'"</script>';
const kTitles = {
  'Welcome.htm': 'Welcome', 'Start.htm': 'Getting started', 'Installing.htm': 'Installing',
  'sub/FirstSteps.htm': 'First steps', 'sub/Tips.htm': 'Tips & "tricks"', 'Reference.htm': 'Reference',
  'sub/Welcome.htm': 'Overview', 'Hostile.htm': kHostileTitle,
};

const { contentsFrame, entry, openContentsTab, openLetter, openTerm } = require('./deft_toc_reader.js');

// The letter pages of the open index or full-text set: each letter's
// terms, in the order of the letter toolbar.
async function letterPages(site) {
  const count = await (await site.frame('TslTbar')).locator('a[target="TslBody"]').count();
  const pages = [];
  for (let i = 0; i < count; i++) pages.push(await openLetter(site, i));
  return pages;
}

// A button of the navigation toolbar: a script button (a table the
// toolbar script animates) or a drawn picture in a link.
async function clickFooterButton(site, text) {
  const topic = await site.frame('TslTopic');
  let button = topic.locator('table.buttonOff, table.buttonOver', { hasText: text });
  if (await button.count() === 0) button = topic.locator(`a:has(img[src*="/TslButton${text}On_"])`);
  assert.equal(await button.count(), 1, `one ${text} button on ${topic.url()}`);
  await button.click();
}

module.exports = {
  start: 'index.htm',
  checks: [
    {
      name: 'the contents tree lists the top entries and a click on a book opens it',
      run: async (site) => {
        const toc = await contentsFrame(site);
        assert.deepEqual(await toc.locator('body > p.topic a.topicAnchor, body > p.topic a.selectAnchor').allTextContents(),
          ['Welcome', 'Getting started', 'Reference', 'Overview']);
        assert.equal(await entry(toc, 'Installing').isVisible(), false, 'closed book hides its topics');
        await entry(toc, 'Getting started').locator('a.bookToggle').click();
        await site.waitFor(() => entry(toc, 'Installing').isVisible(), 'Installing shown');
        assert.equal(await entry(toc, 'First steps').isVisible(), true);
        assert.equal(await entry(toc, 'Tips & "tricks"').isVisible(), false, 'the inner book stays closed');
        await site.screenshot('contents-book-open');
        await entry(toc, 'Installing').locator('a.topicAnchor, a.selectAnchor').click();
        await site.waitForPage('TslTopic', 'Installing.htm');
        assert.deepEqual(await site.checkLiveLinks(toc), []);
      },
    },
    {
      name: 'the contents marks the topic the reader is on',
      run: async (site) => {
        const toc = await contentsFrame(site);
        await site.waitFor(async () => (await toc.locator('a.selectAnchor').allTextContents()).join() === 'Welcome',
          'Welcome selected');
        await clickFooterButton(site, 'Next');
        await site.waitForPage('TslTopic', 'Start.htm');
        await clickFooterButton(site, 'Next');
        await site.waitForPage('TslTopic', 'Installing.htm');
        // The book of the current topic opens to show it.
        await site.waitFor(async () => (await toc.locator('a.selectAnchor').allTextContents()).join() === 'Installing',
          'Installing selected');
        assert.equal(await entry(toc, 'Installing').isVisible(), true);
        // A topic named like one of another folder is told apart by its folder.
        await (await site.frame('TslTopic')).goto(site.url('sub/Welcome.htm'));
        await site.waitFor(async () => (await toc.locator('a.selectAnchor').allTextContents()).join() === 'Overview',
          'Overview selected');
      },
    },
    {
      name: 'a title that reads like markup stays text in the contents and the toolbars',
      run: async (site) => {
        const toc = await contentsFrame(site);
        await entry(toc, 'Reference').locator('a.bookToggle').click();
        const anchor = entry(toc, kHostileTitle).locator('a.topicAnchor, a.selectAnchor');
        assert.equal(await anchor.textContent(), kHostileTitle);
        await anchor.click();
        await site.waitForPage('TslTopic', 'Hostile.htm');
        // The footer names the neighbours in its buttons' titles.
        await (await site.frame('TslTopic')).goto(site.url('sub/Welcome.htm'));
        const previous = (await site.frame('TslTopic')).locator('table.buttonOff', { hasText: 'Previous' });
        assert.equal(await previous.getAttribute('title'), kHostileTitle);
        // Every static page of the site is parsed by the link check, which
        // would report a picture "x"; here the pages that scripts build.
        for (const frame of site.page.frames()) {
          assert.equal(await frame.evaluate(() => typeof window.tslInjected), 'undefined', frame.url());
          assert.equal(await frame.locator('img[src="x"]').count(), 0, frame.url());
        }
      },
    },
    {
      name: 'the contents pages without script open books and topics',
      run: async (site) => {
        const toc = await contentsFrame(site);
        await toc.goto(site.url('toc/TslToc00001.htm'));
        const book = (frame) => frame.locator('p.topic', { hasText: 'Getting started' }).locator('a[name^="Item"]');
        assert.equal(await toc.locator('p.topic', { hasText: 'Installing' }).count(), 0, 'the book is closed');
        await book(toc).click();
        await site.waitFor(async () => (await site.pageOf('TslToc')) !== 'toc/TslToc00001.htm', 'the book page');
        const open = await site.frame('TslToc');
        await open.locator('p.topic a', { hasText: 'Installing' }).click();
        await site.waitForPage('TslTopic', 'Installing.htm');
        // The open book leads back to the first page.
        await book(open).click();
        await site.waitForPage('TslToc', 'toc/TslToc00001.htm');
      },
    },
    {
      name: 'the index lists keywords by letter and opens the topic',
      run: async (site) => {
        await openContentsTab(site, 'TslIndexFrameSet.htm');
        assert.deepEqual(await letterPages(site), [['apple', 'Apricot'], ['banana'], ['install']]);
        await site.screenshot('index-letters');
        const found = await openTerm(site, 'Apricot');
        assert.deepEqual(await found.locator('p.topic a').allTextContents(), ['Getting started', 'Installing']);
        await found.locator('p.topic a', { hasText: 'Installing' }).click();
        await site.waitForPage('TslTopic', 'Installing.htm');
      },
    },
    {
      name: 'a search for a word lists the three topics that hold it in any case',
      run: async (site) => {
        await openContentsTab(site, 'TslFindFrameSet.htm');
        const letters = await letterPages(site);
        assert.deepEqual(letters.flat().sort(), ['help', 'install', '\u00e9lan'].sort());
        for (const [word, titles] of [['\u00e9lan', ['Installing', 'Tips & "tricks"', 'Reference']],
                                      ['help', ['Welcome', 'Getting started', 'Reference']]]) {
          const found = await openTerm(site, word);
          assert.deepEqual((await found.locator('p.topic a').allTextContents()).sort(), [...titles].sort(), word);
          // Each listed topic opens and holds the word, whatever its case.
          const count = await found.locator('p.topic a').count();
          for (let i = 0; i < count; i++) {
            const link = found.locator('p.topic a').nth(i);
            const title = await link.textContent();
            const page = Object.keys(kTitles).find((file) => kTitles[file] === title);
            await link.click();
            await site.waitForPage('TslTopic', page);
            const text = await (await site.frame('TslTopic')).locator('body').innerText();
            assert.ok(text.toLocaleLowerCase('en').includes(word), `${page} holds ${word}`);
          }
        }
        await site.screenshot('find-word');
      },
    },
    {
      name: 'toolbar buttons show their icons without the magenta key colour',
      run: async (site) => {
        const magenta = [255, 0, 255];
        const welcome = await site.frame('TslTopic');
        assert.equal(await welcome.locator('table.buttonOff').count(), 4, 'script buttons');
        assert.equal(await site.countPixels(welcome.locator('table.TslToolbar'), magenta), 0, 'script buttons');
        await welcome.goto(site.url('sub/Tips.htm'));
        const tips = await site.frame('TslTopic');
        assert.equal(await tips.locator('img[src*="/TslButton"]').count(), 4, 'picture buttons');
        assert.equal(await site.countPixels(tips.locator('p.toolbar'), magenta), 0, 'picture buttons');
        const toolbar = site.page.frames().find((frame) => /\/toc\/TslToolbar\.htm$/.test(frame.url()));
        assert.equal(await site.countPixels(toolbar.locator('p.toolbar'), magenta), 0, 'contents toolbar');
        await site.screenshot('picture-buttons');
      },
    },
    {
      name: 'the menu bar opens its drop-down and an item, on topics of any folder',
      run: async (site) => {
        for (const page of ['Welcome.htm', 'sub/Tips.htm']) {
          await (await site.frame('TslTopic')).goto(site.url(page));
          const topic = await site.frame('TslTopic');
          assert.deepEqual(await site.checkLiveLinks(topic), [], page);
          const dropDown = topic.locator('#P0');
          assert.equal(await dropDown.isVisible(), false, 'closed at first');
          await topic.locator('#M0').click();
          await site.waitFor(() => dropDown.isVisible(), `the Help menu open on ${page}`);
          await site.page.keyboard.press('Escape');
          await site.waitFor(async () => !(await dropDown.isVisible()), 'Escape closes it');
          await topic.locator('#M0').click();
          await site.screenshot(`menu-open-${page.replace(/\W+/g, '-')}`);
          await topic.locator('tr.TslMenuItem', { hasText: 'About this manual' }).click();
          await site.waitForPage('TslTopic', 'Execute/About.htm');
        }
      },
    },
    {
      name: 'the toolbar next, previous, up and home walk the topics in contents order',
      run: async (site) => {
        await site.waitForPage('TslTopic', kContentsOrder[0]);
        for (const page of kContentsOrder.slice(1)) {
          await clickFooterButton(site, 'Next');
          await site.waitForPage('TslTopic', page);
        }
        const last = await site.frame('TslTopic');
        assert.equal(await last.locator('table.buttonOff', { hasText: 'Next' }).getAttribute('href'), null,
          'the last topic has no next');
        await site.screenshot('toolbar-last-topic');
        for (const page of kContentsOrder.slice(0, -1).reverse()) {
          await clickFooterButton(site, 'Previous');
          await site.waitForPage('TslTopic', page);
        }
        // Up climbs the contents from the deepest topic; Home goes to the first.
        await (await site.frame('TslTopic')).goto(site.url('sub/Tips.htm'));
        await clickFooterButton(site, 'Up');
        await site.waitForPage('TslTopic', 'sub/FirstSteps.htm');
        await clickFooterButton(site, 'Up');
        await site.waitForPage('TslTopic', 'Start.htm');
        await clickFooterButton(site, 'Home');
        await site.waitForPage('TslTopic', 'Welcome.htm');
      },
    },
  ],
};
