// What a reader does with the gallery modgallery_site_browser_test writes:
// the first picture shown, a thumbnail chosen and the row scrolled. Run by
// check_site.js, which also fails on a broken picture or a script error.
'use strict';

const assert = require('assert/strict');

async function shown(page) {
  return page.evaluate(() => {
    const image = document.getElementById('id_image');
    return { src: image.getAttribute('src'), header: document.getElementById('id_header').textContent,
             width: image.naturalWidth };
  });
}

module.exports = {
  start: 'gallery.htm',
  // The buttons' onimage and offimage attributes hold bare picture names
  // that the runtime resolves beside the button's picture in the image
  // folder, not links of the page.
  missingFiles: ['btnleft.gif', 'btnright.gif', 'btnnone.gif'],
  checks: [
    {
      name: 'the gallery shows the map first and every picture loads',
      run: async (site) => {
        const page = site.page;
        await site.waitFor(async () => (await shown(page)).header === 'Map', 'the map shown');
        assert.equal((await shown(page)).src, './Holiday/Map.jpg');
        await site.waitFor(async () => (await shown(page)).width === 320, 'the picture loaded at its size');
        const broken = await page.evaluate(() => [...document.images].filter((i) => !i.complete || !i.naturalWidth).map((i) => i.src));
        assert.deepEqual(broken, []);
        await site.screenshot('photo-gallery');
      },
    },
    {
      name: 'a thumbnail shows its picture and the right button scrolls the row',
      run: async (site) => {
        const page = site.page;
        await page.locator('#id_thumb1').click();
        await site.waitFor(async () => (await shown(page)).header === 'Beach', 'Beach shown');
        await page.locator('#id_buttonRight').click();
        await site.waitFor(async () => (await page.locator('#id_thumb2').getAttribute('src')) === './Holiday/Hills.gif',
          'the row scrolled by one');
        await page.locator('#id_thumb2').click();
        await site.waitFor(async () => (await shown(page)).header === 'Hills', 'Hills shown');
      },
    },
  ],
};
