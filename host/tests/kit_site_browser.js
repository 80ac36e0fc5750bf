// What a reader does with the kit example's help site that
// kit_site_browser_test writes (examples/manual/kit: manual.zep and its
// slave project reference.zep, built into the master's output): the
// collapsible section opens and closes, a tab of the tab bar shows its
// page, a tabbed topic's tabs show their pages in its frame, and the link
// into the slave project's pages leads there. Run by
// check_site.js.
'use strict';

const assert = require('assert/strict');
const path = require('path');

const { clickEverything } = require(path.join(__dirname, '..', '..', 'tools', 'browser', 'click_everything.js'));

async function shown(page, id) {
  return page.evaluate((id) => {
    const element = document.getElementById(id);
    return !!element && getComputedStyle(element).display !== 'none';
  }, id);
}

async function brokenPictures(page) {
  return page.evaluate(() => [...document.images].filter((i) => !i.complete || !i.naturalWidth).map((i) => i.src));
}

module.exports = {
  start: 'default.htm',
  // The gallery buttons' onimage and offimage attributes hold bare picture
  // names that the gallery's runtime resolves in the image folder.
  missingFiles: ['btnleft.gif', 'btnright.gif', 'btnnone.gif'],
  checks: [
    {
      // Links, picture buttons (whose link the page's script follows),
      // tabs and image-map areas of every page, each clicked as a reader
      // clicks it.
      name: 'every link, button and tab of every page opens what it names',
      run: async (site) => {
        assert.deepEqual(await clickEverything(site), []);
      },
    },
    {
      // Topics whose heading stays in the banner call ZepBanner(lines) when
      // they load.
      name: 'a topic\'s heading stays at the top of the window while its page scrolls',
      run: async (site) => {
        await site.page.setViewportSize({ width: 640, height: 140 });
        try {
          await site.open('Installing Tessaline.htm');
          await site.waitFor(() => site.page.evaluate(() => !!document.getElementById('ZepBanner')),
            'the banner');
          assert.match(await site.page.locator('#ZepBanner').innerText(), /^\s*Installing Tessaline\s*$/);
          await site.page.mouse.move(320, 100);
          await site.page.mouse.wheel(0, 2000);
          await site.waitFor(() => site.page.evaluate(() => window.scrollY > 40), 'the page scrolled');
          const top = await site.page.evaluate(
            () => document.querySelector('#ZepBanner h2').getBoundingClientRect().top);
          assert.ok(top >= 0 && top < 20, `the heading ${top}px from the window's top`);
          await site.screenshot('kit_banner');
        } finally {
          await site.page.setViewportSize({ width: 1024, height: 700 });
        }
      },
    },
    {
      name: 'the picture button leads to the chapter it names',
      run: async (site) => {
        await site.open('Your first project.htm');
        const button = site.page.locator('img#nextchapter');
        await button.click();
        await site.waitFor(() => site.relativeOf(site.page.url()) === 'Working with projects.htm',
          'the chapter the button links to');
      },
    },
    {
      name: 'the section link shows and hides its section',
      run: async (site) => {
        await site.open('default.htm');
        const id = 'ZEP00000002';
        assert.equal(await shown(site.page, id), false, 'the section starts hidden');
        await site.page.locator('a', { hasText: 'Show the requirements' }).click();
        await site.waitFor(() => shown(site.page, id), 'the section shown');
        assert.match(await site.page.locator('#' + id).innerText(), /Word 2000 or later/);
        await site.page.locator('a', { hasText: 'Show the requirements' }).click();
        await site.waitFor(async () => !(await shown(site.page, id)), 'the section hidden again');
      },
    },
    {
      name: 'a tab of the tab bar shows its page and hides the other',
      run: async (site) => {
        await site.open('Working with projects.htm');
        assert.equal(await shown(site.page, 'ZEP00000001_1'), true);
        assert.equal(await shown(site.page, 'ZEP00000001_2'), false);
        await site.page.locator('table.ZEP00000001InactiveAfter').click();
        await site.waitFor(() => shown(site.page, 'ZEP00000001_2'), 'the second page shown');
        assert.equal(await shown(site.page, 'ZEP00000001_1'), false);
        assert.match(await site.page.locator('#ZEP00000001_2').innerText(), /directory/i);
        await site.screenshot('kit_tab_bar');
      },
    },
    {
      name: 'a tabbed topic shows its first tab and switches to each tab\'s topic, the slave\'s page and a shipped file',
      run: async (site) => {
        await site.open('A quick tour.htm');
        const frame = 'TOP00000007';
        await site.waitForPage(frame, 'Installing Tessaline.htm');
        assert.match(await (await site.frame(frame)).locator('body').innerText(), /Installing Tessaline/);
        const tab = (caption) => site.page.locator('table[onclick]', { hasText: caption });
        await tab('Keyboard shortcuts').click();
        await site.waitForPage(frame, 'reference/Keyboard shortcuts.htm');
        assert.equal(await tab('Keyboard shortcuts').getAttribute('class'), frame + 'Active');
        assert.equal(await tab('Installing').getAttribute('class'), frame + 'Inactive');
        assert.equal(await tab('Your first project').getAttribute('class'), frame + 'InactiveBefore');
        await tab('Help window').click();
        await site.waitForPage(frame, 'Execute/help_window.png');
        await tab('Your first project').click();
        await site.waitForPage(frame, 'Your first project.htm');
        assert.match(await (await site.frame(frame)).locator('body').innerText(), /first project/i);
        await site.screenshot('kit_tabbed_topic');
      },
    },
    {
      name: 'the start page leads on: its links open the chapter\'s topics and the next chapter',
      run: async (site) => {
        for (const [text, page] of [['Installing Tessaline', 'Installing Tessaline.htm'],
                                    ['Your first project', 'Your first project.htm'],
                                    ['Working with projects', 'Working with projects.htm']]) {
          await site.open('default.htm');
          await site.page.locator('a', { hasText: text }).first().click();
          await site.waitFor(() => site.relativeOf(site.page.url()) === page, page);
        }
      },
    },
    {
      name: 'the link into the slave project opens its topic, and its link leads back',
      run: async (site) => {
        await site.open('Your first project.htm');
        await site.page.locator('a', { hasText: 'Keyboard shortcuts' }).click();
        await site.waitFor(() => site.relativeOf(site.page.url()) === 'reference/Keyboard shortcuts.htm',
          'the slave project\'s page');
        await site.open('reference/Reference.htm');
        await site.page.locator('a', { hasText: 'Getting started' }).click();
        await site.waitFor(() => site.relativeOf(site.page.url()) === 'default.htm', 'the master\'s start page');
      },
    },
    {
      name: 'the photo gallery add-on shows its pictures and a thumbnail shows its picture',
      run: async (site) => {
        const page = site.page;
        await site.open('Building the help site.htm');
        const header = () => page.locator('#id_header').textContent();
        await site.waitFor(async () => (await header()) === 'Getting started', 'the first picture shown');
        await site.waitFor(async () => (await page.locator('#id_image').evaluate((i) => i.naturalWidth)) === 640,
          'the picture loaded at its size');
        assert.deepEqual(await brokenPictures(page), []);
        await page.locator('#id_thumb2').click();
        await site.waitFor(async () => (await header()) === 'Reference', 'the third picture shown');
        await site.screenshot('kit_photo_gallery');
      },
    },
    {
      name: 'the date selector add-on shows its start month and moves by month',
      run: async (site) => {
        const page = site.page;
        await site.open('Testing the output.htm');
        const title = async () => (await page.locator('#cal_title').textContent()).trim();
        await site.waitFor(async () => (await title()) === 'January 2027', 'January 2027');
        // Monday first: 1 January 2027 is a Friday.
        assert.equal((await page.locator('#id_cell40').textContent()).trim(), '1');
        assert.deepEqual(await brokenPictures(page), []);
        await page.locator('img[src$="BtnDateRightUp.gif"]').click();
        await site.waitFor(async () => (await title()) === 'February 2027', 'February 2027');
        await page.locator('#id_cell00').click();  // Monday, 1 February 2027
        assert.equal(await page.locator('#id_cell00').getAttribute('class'), 'DateSelectorSel');
        await site.screenshot('kit_date_selector');
      },
    },
  ],
};
