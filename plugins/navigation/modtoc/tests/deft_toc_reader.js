// How a reader goes through DeftTOC's contents frame: its tree, its
// toolbar and the letter pages of its index and full-text search. Shared
// by the browser checks of sites built with it.
'use strict';

const assert = require('assert/strict');

async function contentsFrame(site) {
  const frame = await site.frame('TslToc');
  await frame.waitForSelector('a.topicAnchor, a.selectAnchor');
  return frame;
}

// The contents entry whose link text is title.
function entry(frame, title) {
  return frame.locator('p.topic', { has: frame.locator('a.topicAnchor, a.selectAnchor', { hasText: title }) });
}

// Clicks a button of the DeftTOC toolbar (Contents, Find, Index) by the
// page it opens.
async function openContentsTab(site, page) {
  const toolbar = site.page.frames().find((frame) => /\/toc\/TslToolbar\.htm$/.test(frame.url()));
  assert.ok(toolbar, 'the DeftTOC toolbar frame');
  await toolbar.click(`a[href="${page}"]`);
  await site.waitFor(() => site.page.frame({ name: 'TslBody' }) !== null, `${page} in the contents frame`);
  await site.settle();
}

// Clicks letter i of the letter toolbar and gives the terms of its page.
// Clicking the letter already shown reloads its page: reading waits until
// the page is there and retries when it goes away under the reader.
async function openLetter(site, i) {
  const letters = (await site.frame('TslTbar')).locator('a[target="TslBody"]');
  const href = await letters.nth(i).getAttribute('href');
  await letters.nth(i).click();
  let terms = null;
  await site.waitFor(async () => {
    if (!(await site.pageOf('TslBody')).endsWith(href)) return false;
    const body = await site.frame('TslBody');
    terms = await body.locator('p.term a').allTextContents();
    return terms.length > 0;
  }, `letter page ${href}`);
  return terms;
}

// Opens a term of the letter pages and gives the frame of its found page.
async function openTerm(site, term) {
  const count = await (await site.frame('TslTbar')).locator('a[target="TslBody"]').count();
  for (let i = 0; i < count; i++) {
    if (!(await openLetter(site, i)).includes(term)) continue;
    await (await site.frame('TslBody')).locator('p.term a', { hasText: term }).first().click();
    let found = null;
    await site.waitFor(async () => {
      found = await site.frame('TslFound');
      return (await found.locator('p.title').textContent({ timeout: 500 })).trim() === term;
    }, `found page of ${term}`);
    return found;
  }
  throw new Error(`no letter page lists ${term}`);
}

module.exports = { contentsFrame, entry, openContentsTab, openLetter, openTerm };
