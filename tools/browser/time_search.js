#!/usr/bin/env node
// How soon the Dynamic HTML contents' full-text search answers in headless
// Chromium once the reader stops typing: node time_search.js <findfs.htm>
// [rounds]. Types three words of one topic (taken from the page's own word
// list) key by key into the search box and times, in the pages, from the
// last key to the results page showing that query, and from the pause the
// search waits for; counts the searches run. For the benchmarks (bench/); prints the query, the searches and
// the milliseconds (the least of the rounds, default 5).
'use strict';

const path = require('path');
const { openSite } = require('./site_harness');

// Three words of at least five letters that one topic holds.
function chooseQuery(rows) {
  const byTopic = new Map();
  for (const row of rows) {
    const fields = String(row).split('|');
    const word = fields[0];
    if (word.length < 5) continue;
    for (const ordinal of fields.slice(1)) {
      if (!byTopic.has(ordinal)) byTopic.set(ordinal, []);
      const words = byTopic.get(ordinal);
      words.push(word);
      if (words.length === 3) return words.join(' ');
    }
  }
  return null;
}

async function main() {
  const [file, roundsText] = process.argv.slice(2);
  if (!file) throw new Error('usage: time_search.js <findfs.htm> [rounds]');
  const rounds = Math.max(1, parseInt(roundsText || '5', 10));
  const site = await openSite(path.dirname(path.dirname(file)));
  try {
    await site.open(path.join(path.basename(path.dirname(file)), path.basename(file)));
    const frameOf = (page) => site.page.frames().find((f) => f.url().endsWith(`/${page}`) && !f.isDetached());
    let query = null;
    let found = null;
    await site.waitFor(() => (query = frameOf('find.htm')) && (found = frameOf('found.htm')), 'the search frames');
    await query.waitForLoadState('load');
    await found.waitForLoadState('load');
    const text = chooseQuery(await query.evaluate(() => window.aTslFts || []));
    if (!text) throw new Error('no topic with three words of five letters');
    const box = query.locator('#find');
    let best = Infinity;
    let searches = 0;
    await query.evaluate(() => {
      document.getElementById('find').addEventListener('input', () => { window.tslLastKey = Date.now(); }, true);
    });
    await found.evaluate((expected) => {
      window.addEventListener('message', (event) => {
        if (!event.data || event.data.tessaline !== 'displayTopics') return;
        window.tslSearches++;
        if (event.data.title === expected) window.tslShown = Date.now();
      });
    }, text);
    for (let round = 0; round < rounds; ++round) {
      await box.fill('');
      await site.waitFor(async () => (await found.locator('body').getAttribute('data-query')) === '', 'the box emptied');
      await found.evaluate(() => { window.tslShown = 0; window.tslSearches = 0; });
      await box.pressSequentially(text);
      await site.waitFor(() => found.evaluate(() => window.tslShown > 0), `results for ${text}`);
      const shown = await found.evaluate(() => window.tslShown);
      const lastKey = await query.evaluate(() => window.tslLastKey);
      best = Math.min(best, shown - lastKey);
      searches = await found.evaluate(() => window.tslSearches);
    }
    const topics = await found.locator('#topic a').count();
    const pause = await query.evaluate(() => window.wTslFindPause || 0);
    console.log(`"${text}" in Chromium: ${searches} search(es) for ${text.length} keys, ${topics} topic(s), ` +
                `first result ${best} ms after the last key, ${best - pause} ms after the pause ` +
                `(the search waits ${pause} ms after the last key; least of ${rounds})` +
                (site.problems.length ? `; problems: ${site.problems.join('; ')}` : ''));
  } finally {
    await site.close();
  }
}

main().catch((error) => {
  console.error(`time_search: ${error.message}`);
  process.exit(1);
});
