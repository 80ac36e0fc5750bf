// What a reader does with the calendar moddates_site_browser_test writes:
// the month shown first, the month buttons and a day picked. Run by
// check_site.js, which also fails on a broken picture or a script error.
'use strict';

const assert = require('assert/strict');

async function title(page) {
  return (await page.locator('#cal_title').textContent()).trim();
}

module.exports = {
  start: 'calendar.htm',
  checks: [
    {
      name: 'the calendar shows its start month with day 1 under its weekday',
      run: async (site) => {
        const page = site.page;
        await site.waitFor(async () => (await title(page)) === 'February 2005', 'February 2005');
        // Monday first: 1 February 2005 was a Tuesday.
        assert.equal((await page.locator('#id_cell10').textContent()).trim(), '1');
        assert.equal((await page.locator('#id_cell04').textContent()).trim(), '28');
        assert.equal((await page.locator('#id_cell14').textContent()).trim(), '');
        await site.screenshot('date-selector');
      },
    },
    {
      name: 'the month buttons move the calendar and a picked day reaches the handler',
      run: async (site) => {
        const page = site.page;
        await page.locator('img[src$="BtnDateRightUp.gif"]').click();
        await site.waitFor(async () => (await title(page)) === 'March 2005', 'March 2005');
        await page.locator('img[src$="BtnDateLeftUp.gif"]').click();
        await page.locator('img[src$="BtnDateLeftUp.gif"]').click();
        await site.waitFor(async () => (await title(page)) === 'January 2005', 'January 2005');
        await page.locator('#id_cell31').click();  // Thursday, 6 January 2005
        assert.equal(await page.locator('#id_cell31').getAttribute('class'), 'DateSelectorSel');
        assert.deepEqual(await page.evaluate(() => window.aPicked),
          ['month 2005-3', 'month 2005-2', 'month 2005-1', 'day 2005-1-6']);
      },
    },
  ],
};
