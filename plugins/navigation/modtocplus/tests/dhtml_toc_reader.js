// How a reader goes through the Dynamic HTML contents: its tree, its
// toolbar buttons and the query and results pages of its index and
// full-text search.
'use strict';

// The frame showing toc/<page>; with `stale`, one that is none of those
// frames (a page a click is about to replace).
async function tocFrame(site, page, stale = []) {
  const shows = (f) => new RegExp(`/toc/${page}$`).test(f.url()) && !f.isDetached();
  let found = null;
  await site.waitFor(() => (found = site.page.frames().find((f) => shows(f) && !stale.includes(f))) !== undefined,
                     `toc/${page}`);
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

// Clicks the toolbar button whose text is given and waits for the query
// page the click loads. Every click loads a new search frame set, also
// over the same search, so a query page shown before the click is the one
// being replaced: text typed into it would be lost with it.
async function openSearch(site, text, page) {
  const toolbar = await tocFrame(site, 'toolbar.htm');
  const before = site.page.frames().filter((f) => new RegExp(`/toc/${page}$`).test(f.url()));
  await toolbar.locator('table.buttonOff, table.buttonOver, table.buttonPress', { hasText: text }).click();
  return tocFrame(site, page, before);
}

async function foundTitles(found) {
  return found.locator('#topic a').allTextContents();
}

// Types into the query page's box of a new search frame set; should that
// page still go away under the typing, the button is clicked again.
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
