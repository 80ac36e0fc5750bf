// Clicks everything a reader can click on the pages of a site, each with a
// real mouse click where the reader sees it: links, image-map areas,
// picture buttons and tabs. A click must do what its markup promises: a
// link to a file opens that file (in whatever frame, popup or window the
// page's script chooses), a link to the web leaves for it (answered by a
// stand-in page, so nothing leaves the machine), and a script link runs
// without a script error. Returns the faults found, one line each.
'use strict';

const { listFiles } = require('./site_harness');

const kClickable = 'a[href], area[href], img[onmouseup][href], table[onclick]';
const kWeb = /^https?:\/\//;
const kWebStandIn = '<!DOCTYPE html><html><head><title>web</title></head><body>web</body></html>';

// The file a link promises: its href, or the quoted file a script link
// hands to its call (JavaScript:ZepPopup('Term.htm')); null when it names
// none (a script link that shows or hides a part of the page).
function promisedFile(href) {
  if (!href) return null;
  if (!/^\s*javascript:/i.test(href)) return /^(mailto|ftp|news):/i.test(href) ? null : href;
  const quoted = /'([^']+\.(?:html?|png|gif|jpe?g|pdf|txt|zip))'/i.exec(href);
  return quoted ? quoted[1] : null;
}

// What can be clicked on the page as it shows after loading.
async function clickablesOf(site, relative) {
  await site.open(relative);
  return site.page.evaluate((selector) => Array.from(document.querySelectorAll(selector), (element) => {
    const box = element.getBoundingClientRect();
    return {
      href: element.getAttribute('href'),
      onclick: element.getAttribute('onclick'),
      text: (element.textContent || element.getAttribute('alt') || element.getAttribute('id') || '')
        .trim().replace(/\s+/g, ' ').substring(0, 40),
      shown: box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden',
    };
  }), kClickable);
}

// options.pages: the site-relative pages to go through (every page of the
// site by default); options.skip: patterns of pages to leave out.
async function clickEverything(site, options = {}) {
  const pages = (options.pages || listFiles(site.root).filter((file) => /\.html?$/i.test(file)))
    .filter((file) => !(options.skip || []).some((pattern) => pattern.test(file)));
  const faults = [];
  let clicks = 0;
  await site.context.route(kWeb, (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: kWebStandIn }));
  try {
    for (const relative of pages) {
      const clickables = await clickablesOf(site, relative);
      for (let index = 0; index < clickables.length; index++) {
        const clickable = clickables[index];
        // A link inside a closed section or another tab's page is clicked
        // where it shows: on its own page, or after what opens it.
        if (!clickable.shown) continue;
        const what = `${relative}: "${clickable.text}" (${clickable.href || clickable.onclick})`;
        const promised = promisedFile(clickable.href);
        const expected = promised ? new URL(promised, site.url(relative)).href.split('#')[0] : null;
        const opened = [];
        const seen = (frame) => opened.push(frame.url().split('#')[0]);
        const watchPage = (page) => page.on('framenavigated', seen);
        site.page.on('framenavigated', seen);
        site.context.on('page', watchPage);
        const before = site.problems.length;
        try {
          await site.open(relative);
          await site.page.locator(kClickable).nth(index).click({ timeout: 5000 });
          ++clicks;
          if (expected) await site.waitFor(() => opened.includes(expected), `${expected} to open`, 5000);
          await site.settle();
        } catch (error) {
          faults.push(`${what}: ${error.message.split('\n')[0]}`);
        } finally {
          site.page.off('framenavigated', seen);
          site.context.off('page', watchPage);
          for (const other of site.context.pages()) if (other !== site.page) await other.close();
        }
        if (site.problems.length > before) faults.push(`${what}: ${site.problems.slice(before).join('; ')}`);
      }
    }
  } finally {
    await site.context.unroute(kWeb);
  }
  if (!clicks) faults.push('nothing to click on the site');
  return faults;
}

module.exports = { clickEverything, promisedFile };
