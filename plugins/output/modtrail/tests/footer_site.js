// What a reader does with the footers of the site footer_site_test writes
// (footer_site): the menu bar opens a drop-down under the menu pressed,
// another menu takes over while one is open, Escape or a press elsewhere
// closes it, and an item opens its page; the pathway links every ancestor
// of the topic and ends in the topic's own title. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

const text = (value) => value.replace(/\u00a0/g, ' ').trim();

function menu(page, title) {
  return page.locator('table.TslMenuOff, table.TslMenuOver, table.TslMenuDown', { hasText: title });
}

async function visibility(locator) {
  return locator.evaluate((element) => getComputedStyle(element).visibility);
}

module.exports = {
  start: 'Tips.htm',
  checks: [
    {
      name: 'the menu bar shows its menus and keeps the drop-downs hidden',
      run: async (site) => {
        const page = site.page;
        assert.deepEqual((await page.locator('td.TslMenuText').allTextContents()).map(text),
          ['Topics', "Help's menu"]);
        for (const id of ['#P0', '#P5']) assert.equal(await visibility(page.locator(id)), 'hidden', id);
      },
    },
    {
      name: 'a pressed menu opens its drop-down under it and another menu takes over',
      run: async (site) => {
        const page = site.page;
        await menu(page, 'Topics').click();
        const drop = page.locator('#P0');
        assert.equal(await visibility(drop), 'visible');
        const bar = await menu(page, 'Topics').boundingBox();
        const box = await drop.boundingBox();
        assert.ok(Math.abs(box.x - bar.x) <= 1 && Math.abs(box.y - (bar.y + bar.height)) <= 1,
          `drop-down at ${box.x},${box.y} under the menu at ${bar.x},${bar.y + bar.height}`);
        assert.deepEqual((await drop.locator('tr.TslMenuItem td.TslItemText:last-child').allTextContents()).map(text),
          ['Welcome', 'Guide', "Tips & 'tricks'"]);
        await site.screenshot('topics-menu');
        await menu(page, "Help's menu").hover();
        assert.equal(await visibility(page.locator('#P5')), 'visible');
        assert.equal(await visibility(drop), 'hidden');
        await page.keyboard.press('Escape');
        assert.equal(await visibility(page.locator('#P5')), 'hidden');
      },
    },
    {
      name: 'an item opens its page',
      run: async (site) => {
        const page = site.page;
        await menu(page, 'Topics').click();
        await page.locator('#P0 tr.TslMenuItem', { hasText: 'Guide' }).click();
        await site.waitFor(async () => site.relativeOf(page.url()) === 'Guide.htm', 'the Guide page');
        await menu(page, "Help's menu").click();
        await page.locator('#P5 tr.TslMenuItem', { hasText: 'Installing' }).click();
        await site.waitFor(async () => site.relativeOf(page.url()) === 'Install.htm', 'the Installing page');
      },
    },
    {
      name: 'the pathway links the ancestors of the topic and ends in its title',
      run: async (site) => {
        const page = site.page;
        const trail = page.locator('p.PathwayPara');
        assert.equal(text(await trail.innerText()), "Your pathway: Guide > Installing > Tips & 'tricks'");
        assert.deepEqual(await trail.locator('a').allTextContents(), ['Guide', 'Installing']);
        await site.screenshot('pathway');
        await trail.locator('a', { hasText: 'Installing' }).click();
        await site.waitFor(async () => site.relativeOf(page.url()) === 'Install.htm', 'the Installing page');
        assert.equal(text(await page.locator('p.PathwayPara').innerText()), 'Your pathway: Guide > Installing');
      },
    },
  ],
};
