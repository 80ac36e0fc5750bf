// The site TslTrovix built from a driver sample's readme that Word saved
// (kept beside the repository): one page per heading of the document, and
// every numbered item of Word's lists drawn in its heading's page as a
// list item, with Word's marker at Word's level. Nothing Word hid shows,
// and no page names a folder of the machine that built it. The site comes
// from trovix_standin_gui_test. Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { wordListItems, drawnListItems, decodeEntities } = require('../../../tools/browser/word_list_items');

const kDocument = 'en_wdk_storport_readme_word14.htm';

// The Word page, found where the tests find it: shared/ beside the
// repository or beside the folder of work trees.
function wordPage() {
  const repository = path.resolve(__dirname, '../../..');
  for (const shared of [path.join(repository, '../shared'), path.join(repository, '../../shared')]) {
    const page = path.join(shared, 'wordhtml', kDocument);
    if (fs.existsSync(page)) return page;
  }
  throw new Error(`${kDocument} is not in shared/wordhtml beside ${repository}`);
}

const normal = (text) => text.replace(/[\s\u00a0]+/g, ' ').trim();

// The headings of the Word page in order, with their place in its text.
function wordHeadings(source) {
  const html = new TextDecoder('windows-1252').decode(fs.readFileSync(source));
  const headings = [];
  const heading = /<h([1-6])\b[^>]*>([\s\S]*?)<\/h\1>/gi;
  let match;
  while ((match = heading.exec(html))) {
    const text = normal(decodeEntities(match[2].replace(/<[^>]*>/g, '')));
    if (text) headings.push({ text, at: match.index });
  }
  return headings;
}

// The topic pages of the site: every page at its top.
function sitePages(root) {
  return fs.readdirSync(root).filter((name) => /\.htm$/i.test(name)).sort();
}

module.exports = {
  start: 'default.htm',
  checks: [
    {
      name: 'the site has one page for each heading of the document',
      run: async (site) => {
        const headings = wordHeadings(wordPage()).map((h) => h.text);
        const titles = [];
        for (const page of sitePages(site.root)) {
          await site.open(page);
          titles.push(normal(await site.page.locator('h1, h2, h3, h4, h5, h6').first().innerText()));
        }
        assert.equal(titles.length, headings.length, `pages: ${titles.join(' | ')}`);
        assert.deepEqual([...titles].sort(), [...headings].sort());
      },
    },
    {
      name: "every numbered item is a list item of its heading's page, with Word's marker at Word's level",
      run: async (site) => {
        const source = wordPage();
        const headings = wordHeadings(source);
        const items = wordListItems(source);
        assert.ok(items.length > 90, `only ${items.length} list items in ${kDocument}`);
        const faults = [];
        let found = 0;
        for (const page of sitePages(site.root)) {
          await site.open(page);
          const title = normal(await site.page.locator('h1, h2, h3, h4, h5, h6').first().innerText());
          const index = headings.findIndex((h) => h.text === title);
          if (index < 0) {
            faults.push(`${page}: "${title}" is no heading of the document`);
            continue;
          }
          const end = index + 1 < headings.length ? headings[index + 1].at : Infinity;
          const word = items.filter((item) => item.at > headings[index].at && item.at < end);
          const drawn = await drawnListItems(site);
          found += drawn.length;
          if (drawn.length !== word.length) faults.push(`${page}: Word has ${word.length} list items, Chromium draws ${drawn.length}`);
          for (let i = 0; i < Math.min(word.length, drawn.length); i++) {
            if (drawn[i].text !== word[i].text || drawn[i].depth !== word[i].level) {
              faults.push(`${page} item ${i + 1}: Word shows "${word[i].text}" at level ${word[i].level}, ` +
                          `Chromium draws "${drawn[i].text}" at depth ${drawn[i].depth}`);
            }
          }
          // Word's own marker text is hidden once the list draws the marker.
          const doubled = await site.page.locator('li').evaluateAll((lis) =>
            lis.filter((li) => /^\s*([0-9]{1,3}|[a-z]|[ivx]{1,4})\.\s/i.test(li.innerText)).map((li) => li.innerText.slice(0, 40)));
          for (const text of doubled) faults.push(`${page}: a list item shows Word's marker as text: "${text}"`);
          await site.screenshot(`lists ${path.basename(page, '.htm')}`);
        }
        assert.deepEqual(faults.slice(0, 20), []);
        assert.equal(found, items.length);
      },
    },
    {
      name: 'no page names a folder of the machine that built it',
      run: async (site) => {
        for (const page of sitePages(site.root)) {
          const text = fs.readFileSync(path.join(site.root, page), 'latin1');
          assert.doesNotMatch(text, /\b[zZ]:[\\/]|file:\/\/|\/work\//, page);
        }
      },
    },
  ],
};
