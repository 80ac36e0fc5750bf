// Word's lists as Chromium draws them: for every page Word saved (kept
// beside the repository), the markers of the built topic pages, in order,
// against the list text Word showed, and each item's depth against Word's
// level. The site and the list of its pages come from
// word_lists_site_test. Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { wordListItems, drawnListItems } = require('../../tools/browser/word_list_items');


function manifest(root) {
  const file = path.join(root, 'pages.json');
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: did word_lists_site_test run?`);
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

module.exports = {
  start: 'index.htm',
  checks: [
    {
      name: "Word's lists are drawn with Word's markers at Word's levels",
      run: async (site) => {
        const faults = [];
        for (const page of manifest(site.root).pages) {
          const word = wordListItems(page.source);
          const drawn = [];
          for (const topic of page.topics) {
            await site.open(topic);
            drawn.push(...await drawnListItems(site));
          }
          let atLevel = 0, asWord = 0;
          for (let i = 0; i < word.length; i++) {
            if (drawn[i] && drawn[i].depth === word[i].level) atLevel++;
            if (drawn[i] && drawn[i].text === word[i].text) asWord++;
            else if (drawn[i] && faults.length < 20) faults.push(`${page.stem} item ${i + 1}: Word shows "${word[i].text}", Chromium draws "${drawn[i].text}"`);
          }
          console.log(`    ${page.stem}: ${atLevel}/${word.length} list items at Word's level, ` +
                      `${asWord}/${word.length} markers as Word's, ${drawn.length} drawn`);
          if (drawn.length !== word.length) faults.push(`${page.stem}: Word has ${word.length} list items, Chromium draws ${drawn.length}`);
          if (atLevel !== word.length) faults.push(`${page.stem}: ${word.length - atLevel} list items off Word's level`);
        }
        assert.deepEqual(faults, []);
      },
    },
  ],
};
