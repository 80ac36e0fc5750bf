// How a reader goes through the Dynamic HTML contents: its tree, its
// toolbar buttons and the query and results pages of its index and
// full-text search.
'use strict';

async function tocFrame(site, page) {
  let found = null;
  await site.waitFor(() => (found = site.page.frames().find((f) => new RegExp(`/toc/${page}$`).test(f.url()) &&
    !f.isDetached())) !== undefined, `toc/${page}`);
  await found.waitForLoadState('load');
  return found;
}

async function contentsFrame(site) {
  const frame = await tocFrame(site, 'contents.htm');
  await frame.waitForSelector('a.topicAnchor, a.selectAnchor');
  return frame;
}

async function selectedTitle(site) {
  const toc = await contentsFrame(site);
  return (await toc.locator('a.selectAnchor').allTextContents()).join('|');
}

// Clicks the toolbar button whose text is given and waits for its query page.
async function openSearch(site, text, page) {
  const toolbar = await tocFrame(site, 'toolbar.htm');
  await toolbar.locator('table.buttonOff, table.buttonOver, table.buttonPress', { hasText: text }).click();
  return tocFrame(site, page);
}

async function foundTitles(found) {
  return found.locator('#topic a').allTextContents();
}

// Types into the query page's box. A button click loads a new search frame
// set, so the page found first may be the one being replaced: when it goes
// away under the typing, the new one is looked up and typed into.
async function typeQuery(site, button, page, box, text) {
  for (let attempt = 0; ; ++attempt) {
    const query = await openSearch(site, button, page);
    try {
      await query.locator(box).fill(text, { timeout: 5000 });
      return query;
    } catch (error) {
      if (attempt >= 4 || !query.isDetached()) throw error;
    }
  }
}

async function openIndexTerm(site, term) {
  const query = await typeQuery(site, 'Index', 'index.htm', '#index', term.toLowerCase());
  await query.locator('p.term a', { hasText: term }).first().click();
  return tocFrame(site, 'found.htm');
}

async function searchTitles(site, word) {
  await typeQuery(site, 'Find', 'find.htm', '#find', word);
  let titles = [];
  await site.waitFor(async () => {
    // The results frame is looked up each time: a new search page set
    // replaces it.
    const found = site.page.frames().find((f) => /\/toc\/found\.htm$/.test(f.url()) && !f.isDetached());
    if (!found || (await found.locator('body').getAttribute('data-query', { timeout: 500 })) !== word) return false;
    titles = await foundTitles(found);
    return true;
  }, `results for ${word}`);
  return titles;
}

module.exports = { contentsFrame, selectedTitle, openIndexTerm, searchTitles, foundTitles, tocFrame };
