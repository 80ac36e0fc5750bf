// What a reader does with help built from a Russian page (windows-1251)
// and a Japanese one (shift_jis), written by example_site_browser_test:
// the contents tree, the index and the full-text search show the author's
// characters, and the pages named in Cyrillic and Japanese open through
// their percent-encoded links. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

const { contentsFrame, entry, openContentsTab, openLetter, openTerm } =
    require('../../plugins/navigation/modtoc/tests/deft_toc_reader.js');

const games = 'Игры с природой';
const rules = 'Правила игры';
const tower = '東京タワー';

// Opens a topic of the contents tree (each page's heading is an entry).
async function openTopic(site, title) {
  const toc = await contentsFrame(site);
  await entry(toc, title).locator('a.topicAnchor, a.selectAnchor').click();
  await site.waitForPage('main', `${title}.htm`);
  return site.frame('main');
}

module.exports = {
  start: 'default.htm',
  checks: [
    {
      name: 'the contents tree shows the Russian and Japanese titles and opens their pages',
      run: async (site) => {
        const toc = await contentsFrame(site);
        const top = await toc.locator('body > p.topic a.topicAnchor, body > p.topic a.selectAnchor').allTextContents();
        assert.deepEqual(top, [games, rules, tower]);
        // The links to the pages are percent-encoded UTF-8.
        const href = await entry(toc, games).locator('a.topicAnchor, a.selectAnchor').getAttribute('href');
        assert.ok(href.endsWith(encodeURI(`${games}.htm`)), href);
        const main = await openTopic(site, games);
        assert.match(await main.locator('h1').innerText(), /^Игры с природой$/);
        assert.match(await main.locator('body').innerText(), /Лесная прогулка начинается утром/);
        await site.waitFor(async () => (await main.title()) === games, 'the page titled in Cyrillic');
        await site.screenshot('international-contents');
        const japanese = await openTopic(site, tower);
        assert.match(await japanese.locator('body').innerText(), /展望台から富士山が見えます/);
        assert.deepEqual(await site.checkLiveLinks(toc), []);
      },
    },
    {
      name: 'the index letter bar holds only the first letters of the keywords, each with its keyword',
      run: async (site) => {
        await openContentsTab(site, 'TslIndexFrameSet.htm');
        const count = await (await site.frame('TslTbar')).locator('a[target="TslBody"]').count();
        const terms = [];
        for (let i = 0; i < count; i++) terms.push(await openLetter(site, i));
        // One letter per keyword: П, К and タ, none made of stray bytes.
        assert.deepEqual(terms.flat().sort(), ['Карта', 'Прогулка', 'タワー'].sort());
        assert.equal(count, 3);
        for (const letter of terms) assert.equal(new Set(letter.map((term) => term[0].toUpperCase())).size, 1, letter.join());
        await site.screenshot('international-index-letters');
        const found = await openTerm(site, 'タワー');
        assert.deepEqual(await found.locator('p.topic a').allTextContents(), [tower]);
      },
    },
    {
      name: 'a search for a Russian word finds it in either case, a Japanese word by its characters',
      run: async (site) => {
        await openContentsTab(site, 'TslFindFrameSet.htm');
        // "Игры" in one heading, "игры" in the other: one word, stored in
        // lower case.
        let found = await openTerm(site, 'игры');
        assert.deepEqual((await found.locator('p.topic a').allTextContents()).sort(), [games, rules].sort());
        await found.locator('p.topic a', { hasText: games }).click();
        await site.waitForPage('main', `${games}.htm`);
        // Japanese has no blanks between words: "富士山" is found under
        // the pairs of its characters.
        found = await openTerm(site, '富士');
        assert.deepEqual(await found.locator('p.topic a').allTextContents(), [tower]);
        await found.locator('p.topic a').click();
        await site.waitForPage('main', `${tower}.htm`);
        assert.match(await (await site.frame('main')).locator('body').innerText(), /富士山/);
        await site.screenshot('international-find');
      },
    },
  ],
};
