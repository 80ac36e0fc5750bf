// The words a reader searched for, marked in the topic pages of help
// built with the control's contents from a Russian page and a Japanese
// one, in a language whose Or and And labels are ИЛИ and И (written by
// example_site_browser_test). No browser here hosts the control: a
// stand-in does what it does after a search, opening the result in the
// topic frame and running the page's TessalineSelectWords there. Run by
// check_site.js.
'use strict';

const assert = require('assert/strict');
const path = require('path');

const { selectWords, bodyMarkup } =
    require(path.join(__dirname, '..', '..', 'plugins', 'navigation', 'modtocplus', 'tests', 'activex_runtime_reader.js'));

const games = 'Игры с природой';
const rules = 'Правила игры';
const tower = '東京タワー';

// The control opens a result in the topic frame.
async function openResult(site, title) {
  const main = await site.frame('main');
  await main.goto(site.url(`${title}.htm`));
  await site.waitForPage('main', `${title}.htm`);
  return site.frame('main');
}

// Queries as a reader types them and the words marked, in page order.
const kMarkings = [
  // The language's labels, in any case, are operators; the text's own
  // "и" is no searched word. Case is folded.
  { page: games, words: 'Прогулка или СЛЕДЫ и шишки', marks: ['прогулка', 'следы', 'шишки'] },
  // Whole words only: "игр" is no word of the page.
  { page: games, words: 'игр ИЛИ ИГРЫ', marks: ['Игры'] },
  // Parentheses and the operator characters part words, as in the search.
  { page: rules, words: '(карту | башне) & Токийская', marks: ['карту', 'башне', 'Токийская'] },
  // Japanese is written without blanks: its words are found inside runs.
  { page: tower, words: '富士山 タワー', marks: ['タワー', 'タワー', '富士山'] },
  // Words only in markup, attribute values and scripts are not the
  // topic's text.
  { page: games, words: 'MsoNormal tslmain TessalineTrack sSelBack highlight', marks: [] },
];

module.exports = {
  start: 'default.htm',
  checks: [
    {
      name: 'searched words are marked in Cyrillic and Japanese text, in the selection colours, without the language\'s operators',
      run: async (site) => {
        for (const [i, marking] of kMarkings.entries()) {
          const main = await openResult(site, marking.page);
          const result = await selectWords(main, marking.words, true);
          await site.screenshot(`marked-${i}`);
          assert.deepEqual(result.marks, marking.marks, marking.words);
          assert.ok(result.coloured, `${marking.words}: marks in sSelFore on sSelBack`);
          assert.ok(result.textKept, `${marking.words}: the page's text changed`);
        }
      },
    },
    {
      name: 'a second search takes the first one\'s marks out, and the page\'s markup is as it was',
      run: async (site) => {
        const main = await openResult(site, games);
        const markup = await bodyMarkup(main);
        assert.deepEqual((await selectWords(main, 'прогулка', true)).marks, ['прогулка']);
        const second = await selectWords(main, 'шишки', true);
        assert.deepEqual(second.marks, ['шишки']);
        assert.ok(second.earlierGone, 'the first search\'s mark is still there');
        const none = await selectWords(main, 'Токио', true);
        assert.deepEqual(none.marks, []);
        assert.ok(none.earlierGone, 'the second search\'s mark is still there');
        assert.equal(await bodyMarkup(main), markup);
      },
    },
    {
      name: 'the first mark is brought into view when the control asks for it',
      run: async (site) => {
        // A window so low that the topic page scrolls.
        await site.page.setViewportSize({ width: 600, height: 90 });
        try {
          for (const flag of [true, false]) {
            const main = await openResult(site, games);
            const bottom = await main.evaluate(() => {
              window.scrollTo(0, document.body.scrollHeight);
              return window.scrollY;
            });
            assert.ok(bottom > 0, 'the topic page does not scroll');
            const result = await selectWords(main, 'игры', flag);
            assert.deepEqual(result.marks, ['Игры']);
            if (flag) assert.ok(result.firstInView, 'the mark is out of view');
            else assert.equal(result.scrollY, bottom, 'the page scrolled');
          }
        } finally {
          await site.page.setViewportSize({ width: 1024, height: 700 });
        }
      },
    },
  ],
};
