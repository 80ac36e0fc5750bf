// What a reader does with the example's help site that
// example_site_browser_test writes: a link to another chapter's file opens
// that chapter; the footnote of the first chapter opens as a popup over
// the page, shows its text, and goes away again. Run by
// check_site.js.
'use strict';

const assert = require('assert/strict');

const kFootnoteText = 'The same chapters can also be published as compiled help or printed.';

// Where the popup stands on screen, or null while it is hidden.
async function popupBox(page) {
  return page.evaluate(() => {
    const outer = document.getElementById('TessalinePopup');
    const topic = document.getElementById('TessalinePopupTopic');
    if (!outer || !topic || getComputedStyle(outer).visibility !== 'visible') return null;
    const box = topic.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height,
             viewWidth: document.documentElement.clientWidth,
             viewHeight: document.documentElement.clientHeight };
  });
}

async function openFootnote(site, byKeyboard = false) {
  const link = site.page.locator('a[href*="TessalinePopup("]', { hasText: 'site.' });
  if (byKeyboard) {
    await link.focus();
    await site.page.keyboard.press('Enter');
  } else {
    await link.hover();
    await link.click();
  }
  // Every popup gets a fresh frame: the one showing the footnote is the
  // one to read, not an emptied one that went before it.
  let frame = null;
  await site.waitFor(() => (frame = site.page.frames().find((f) => !f.isDetached() &&
      f.name() === 'TessalinePopupIFrameName' && site.relativeOf(f.url()) === 'ftn1.htm')) !== undefined,
  'the footnote page in the popup');
  await frame.waitForLoadState('load');
  return frame;
}

module.exports = {
  start: 'default.htm',
  // The example's reference chapter shows a picture whose file the author
  // has not put beside it: the build warns, and the page keeps the
  // chapter's own reference, which the reader's browser cannot load.
  missingFiles: ['reference_files/image001.png'],
  checks: [
    {
      // Word authors link a chapter's file without a bookmark: the reader
      // lands on that chapter's first topic.
      name: 'a link to another chapter opens its first topic',
      run: async (site) => {
        await site.page.locator('a', { hasText: 'reference chapter' }).click();
        await site.waitFor(() => site.relativeOf(site.page.url()) === 'Reference.htm', 'the reference chapter');
        await site.page.waitForLoadState('load');
        assert.match(await site.page.locator('h1').innerText(), /^Reference$/);
      },
    },
    {
      name: 'a footnote opens as a popup beside its link and shows its text',
      run: async (site) => {
        const frame = await openFootnote(site);
        assert.match(await frame.locator('body').innerText(), new RegExp(kFootnoteText.replace(/\./g, '\\.')));
        let box = null;
        // The popup takes the height of its text once the footnote page has
        // told the showing page how tall it is.
        await site.waitFor(async () => {
          box = await popupBox(site.page);
          const text = await frame.locator('body').boundingBox();
          return box && text && box.height >= text.height;
        }, 'the popup sized to its text');
        assert.ok(box.width > 100, `popup width ${box.width}`);
        assert.ok(box.left >= 0 && box.top >= 0 && box.left + box.width <= box.viewWidth &&
                  box.top + box.height <= box.viewHeight, `popup inside the window: ${JSON.stringify(box)}`);
        const link = await site.page.locator('a[href*="TessalinePopup("]').boundingBox();
        assert.ok(box.top >= link.y + link.height - 1 || box.top + box.height <= link.y + 1,
                  'the popup leaves its link readable');
        await site.screenshot('footnote-popup');
        // The popup is drawn: white paper with the footnote's dark text.
        const paper = site.page.locator('#TessalinePopupTopic');
        assert.ok(await site.countPixels(paper, [0, 0, 0], 100) > 20, 'text pixels in the popup');
      },
    },
    {
      name: 'a click beside the popup or Escape closes it',
      run: async (site) => {
        await openFootnote(site);
        await site.waitFor(async () => (await popupBox(site.page)) !== null, 'the popup shown');
        await site.page.mouse.click(5, 5);
        await site.waitFor(async () => (await popupBox(site.page)) === null, 'the popup closed by a click');
        await openFootnote(site);
        await site.waitFor(async () => (await popupBox(site.page)) !== null, 'the popup shown again');
        await site.page.keyboard.press('Escape');
        await site.waitFor(async () => (await popupBox(site.page)) === null, 'the popup closed by Escape');
      },
    },
    {
      name: 'a footnote opened from the keyboard stands under its link',
      run: async (site) => {
        const frame = await openFootnote(site, true);
        assert.match(await frame.locator('body').innerText(), /compiled help/);
        let box = null;
        await site.waitFor(async () => (box = await popupBox(site.page)) !== null, 'the popup shown');
        const link = await site.page.locator('a[href*="TessalinePopup("]').boundingBox();
        assert.ok(Math.abs(box.left - link.x) <= 2, `popup at x ${box.left}, link at x ${link.x}`);
        assert.ok(box.top >= link.y + link.height - 1 && box.top <= link.y + link.height + 24,
                  `popup top ${box.top} under the link ending at ${link.y + link.height}`);
      },
    },
  ],
};
