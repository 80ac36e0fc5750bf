// What a reader sees of the toolbar contents that modtoc_site_browser_test
// styles through its property pages (modtoc_styled_toolbar_site): the
// Glossary button the author hid is gone, the bar has the chosen colour, a
// button under the mouse shows the chosen 3-D highlight and shadow, and the
// contents list's links take the chosen hover colour. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

async function toolbar(site) {
  const frame = await site.frame('TslToolbarFrame');
  await frame.waitForSelector('table.buttonOff');
  return frame;
}

const style = (locator, property) => locator.evaluate((element, name) => getComputedStyle(element)[name], property);

module.exports = {
  start: 'index.htm',
  checks: [
    {
      name: 'the hidden Glossary button is not on the bar',
      run: async (site) => {
        const bar = await toolbar(site);
        const texts = (await bar.locator('td.buttonText').allTextContents()).map((t) => t.trim()).filter(Boolean);
        assert.deepEqual(texts, ['Contents', 'Index', 'Home', 'Back', 'Forward', 'Exit']);
        assert.equal(await style(bar.locator('table.TslToolbar'), 'backgroundColor'), 'rgb(255, 255, 204)');
      },
    },
    {
      name: 'a button under the mouse shows the chosen highlight and shadow',
      run: async (site) => {
        const bar = await toolbar(site);
        const button = bar.locator('table.buttonOff', { hasText: 'Index' });
        await button.hover();
        const over = bar.locator('table.buttonOver', { hasText: 'Index' });
        await over.waitFor();
        assert.equal(await style(over, 'borderTopColor'), 'rgb(255, 0, 0)');
        assert.equal(await style(over, 'borderLeftColor'), 'rgb(255, 0, 0)');
        assert.equal(await style(over, 'borderRightColor'), 'rgb(0, 0, 255)');
        assert.equal(await style(over, 'borderBottomColor'), 'rgb(0, 0, 255)');
        await site.screenshot('button-over');
      },
    },
    {
      name: 'the contents list links take the chosen hover colour',
      run: async (site) => {
        const bar = await toolbar(site);
        await bar.locator('table.buttonOff, table.buttonOver', { hasText: 'Contents' }).click();
        await site.waitForPage('TslTopic', /^TslToolbarContents/);
        const list = await site.frame('TslTopic');
        const link = list.locator('a.TslToolbarLink', { hasText: 'Reference' });
        const before = await style(link, 'color');
        await link.hover();
        await site.waitFor(async () => (await style(link, 'color')) === 'rgb(0, 170, 0)', 'the hover colour');
        assert.notEqual(before, 'rgb(0, 170, 0)');
        await site.screenshot('contents-hover');
      },
    },
  ],
};
