// What a reader does with the site of a predecessor project imported
// inside Word and built by the console host (kyt_document_phase_gui_test):
// the topic shows its heading, the imported picture and the drawn button
// show, the page has its old style's background and ends with the old
// project's citation, the imported link and the picture's link lead to
// their topic, and everything clickable opens what it names. Run by
// check_site.js.
'use strict';

const assert = require('assert/strict');
const path = require('path');

const { clickEverything } = require(path.join(__dirname, '..', '..', 'tools', 'browser', 'click_everything.js'));

async function brokenPictures(page) {
  return page.evaluate(() => [...document.images].filter((i) => !i.complete || !i.naturalWidth).map((i) => i.src));
}

module.exports = {
  start: 'default.htm',
  checks: [
    {
      name: 'the imported topic shows its heading, its picture and its button',
      run: async (site) => {
        await site.open('default.htm');
        assert.match(await site.page.locator('body').innerText(), /Welcome/);
        assert.match(await site.page.locator('body').innerText(), /gone link keeps its words/);
        const sources = await site.page.evaluate(() => [...document.images].map((i) => i.getAttribute('src')));
        assert.ok(sources.some((s) => /logo\.gif$/.test(s)), `no imported picture among ${sources}`);
        assert.ok(sources.some((s) => /KYT%20button%20up%2050\.gif$|KYT button up 50\.gif$/.test(s)),
          `no drawn button among ${sources}`);
        assert.deepEqual(await brokenPictures(site.page), []);
        await site.screenshot('kyt_import_welcome');
      },
    },
    {
      name: 'the page has its old style\'s background and ends with the citation',
      run: async (site) => {
        await site.open('default.htm');
        const look = await site.page.evaluate(async () => {
          const style = getComputedStyle(document.body);
          const url = (style.backgroundImage.match(/url\("?(.*?)"?\)/) || [])[1] || '';
          const loaded = await new Promise((resolve) => {
            if (!url) return resolve(false);
            const picture = new Image();
            picture.onload = () => resolve(picture.naturalWidth > 0);
            picture.onerror = () => resolve(false);
            picture.src = url;
          });
          return { colour: style.backgroundColor, url, loaded };
        });
        assert.equal(look.colour, 'rgb(255, 240, 208)');
        assert.match(look.url, /paper\.gif$/);
        assert.ok(look.loaded, `the background picture ${look.url} does not load`);
        const text = await site.page.locator('body').innerText();
        assert.match(text.trim(), /Copyright$/, 'the citation ends the page');
        await site.screenshot('kyt_import_look');
      },
    },
    {
      name: 'the imported link and the picture\'s link lead to the topic they name',
      run: async (site) => {
        await site.open('default.htm');
        await site.page.locator('a', { hasText: 'introduction' }).click();
        await site.waitFor(() => site.relativeOf(site.page.url()) === 'default.htm', 'the linked topic');
        await site.open('default.htm');
        await site.page.locator('img[src$="logo.gif"]').click();
        await site.waitFor(() => site.relativeOf(site.page.url()) === 'default.htm', 'the topic the picture links to');
      },
    },
    {
      name: 'every link and button of the site opens what it names',
      run: async (site) => {
        assert.deepEqual(await clickEverything(site), []);
      },
    },
  ],
};
