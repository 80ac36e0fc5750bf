// What a reader does with the toolbar contents of the site
// modtoc_site_browser_test writes (modtoc_toolbar_site): the buttons of
// the toolbar frame open the contents, index and glossary list pages in
// the topic frame, Home goes to the first topic, Back and Forward walk the
// reader's history. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

async function toolbar(site) {
  const frame = await site.frame('TslToolbarFrame');
  await frame.waitForSelector('table.buttonOff');
  return frame;
}

async function clickButton(site, text) {
  const bar = await toolbar(site);
  const button = bar.locator('table.buttonOff, table.buttonOver', { hasText: text });
  assert.equal(await button.count(), 1, `one ${text} button`);
  await button.click();
}

// Clicks a list button and gives the topic frame once it shows the list.
async function openList(site, text, page) {
  await clickButton(site, text);
  await site.waitForPage('TslTopic', page);
  return site.frame('TslTopic');
}

module.exports = {
  start: 'index.htm',
  checks: [
    {
      name: 'the toolbar shows its buttons without the magenta key colour',
      run: async (site) => {
        const bar = await toolbar(site);
        const texts = (await bar.locator('td.buttonText').allTextContents()).map((t) => t.trim()).filter(Boolean);
        assert.deepEqual(texts, ['Contents', 'Index', 'Glossary', 'Home', 'Back', 'Forward', 'Exit']);
        assert.equal(await site.countPixels(bar.locator('table.TslToolbar'), [255, 0, 255]), 0);
        await site.screenshot('toolbar');
      },
    },
    {
      name: 'Contents lists the contents tree and opens a topic',
      run: async (site) => {
        const list = await openList(site, 'Contents', /^TslToolbarContents/);
        assert.deepEqual(await list.locator('a.TslToolbarLink').allTextContents(),
          ['Welcome', 'Getting started', 'Installing', 'First steps', 'Tips & "tricks"', 'Reference',
           '<img src=x onerror=tslInjected=1> \'"</script>', 'Overview']);
        // Each level of the tree stands further right than the one above it.
        const left = async (title) => (await list.locator('a.TslToolbarLink', { hasText: title }).boundingBox()).x;
        assert.ok(await left('Installing') > await left('Getting started'), 'second level indented');
        assert.ok(await left('Tips & "tricks"') > await left('First steps'), 'third level indented');
        assert.equal(await left('Reference'), await left('Welcome'));
        await site.screenshot('contents-list');
        await list.locator('a.TslToolbarLink', { hasText: 'First steps' }).click();
        await site.waitForPage('TslTopic', 'sub/FirstSteps.htm');
      },
    },
    {
      name: 'Index lists the keywords and opens the topics of each',
      run: async (site) => {
        const list = await openList(site, 'Index', /^TslToolbarIndex/);
        // A keyword of one topic is its link; one of several heads their links.
        assert.deepEqual(await list.locator('body > dl > dt > a').allTextContents(), ['apple', 'banana', 'install']);
        assert.deepEqual(await list.locator('dl dl a').allTextContents(), ['Getting started', 'Installing']);
        assert.ok((await list.locator('body').innerText()).includes('Apricot'));
        await list.locator('a', { hasText: 'banana' }).click();
        await site.waitForPage('TslTopic', 'sub/Tips.htm');
      },
    },
    {
      name: 'Glossary lists the terms and shows one',
      run: async (site) => {
        const list = await openList(site, 'Glossary', /^TslToolbarGlossary/);
        assert.deepEqual(await list.locator('a.TslToolbarLink').allTextContents(), ['Ansi & <Latin-1>', 'Term']);
        // The list page loads the topic pages' script, so a term opens in
        // its popup over the list rather than in a window of its own.
        await list.locator('a.TslToolbarLink', { hasText: 'Term' }).click();
        let popup = null;
        await site.waitFor(() => (popup = site.page.frames().find((f) => !f.isDetached() &&
            f.name() === 'TessalinePopupIFrameName' && site.relativeOf(f.url()) === 'Term.htm')) !== undefined,
        'the term in the popup');
        await popup.waitForLoadState('load');
        assert.ok((await popup.locator('body').innerText()).includes('A term of the glossary.'));
      },
    },
    {
      name: 'Home, Back and Forward move the topic frame',
      run: async (site) => {
        await site.waitForPage('TslTopic', 'Welcome.htm');
        await (await openList(site, 'Contents', /^TslToolbarContents/)).locator('a.TslToolbarLink', { hasText: 'Reference' }).click();
        await site.waitForPage('TslTopic', 'Reference.htm');
        await clickButton(site, 'Back');
        await site.waitForPage('TslTopic', /^TslToolbarContents/);
        await clickButton(site, 'Forward');
        await site.waitForPage('TslTopic', 'Reference.htm');
        await clickButton(site, 'Home');
        await site.waitForPage('TslTopic', 'Welcome.htm');
      },
    },
  ],
};
