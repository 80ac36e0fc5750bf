// What a reader does with the site an author made and built inside Word
// (author_flow_standin_gui_test): on the "Installation" topic the link
// leads to the "Getting Started" topic it was set to, the block's arrow
// link hides its steps and shows them again, and each hotspot of the
// picture, clicked with the mouse where it lies on the picture, leads
// where the author set it: the topic, a Web site (answered by a
// stand-in page, so nothing leaves the machine) and the notes file copied
// into the site. No picture is broken.
// Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const path = require('path');

const { clickEverything } = require(path.join(__dirname, '..', '..', '..', 'tools', 'browser', 'click_everything.js'));

const kTopic = 'default.htm';
const kPage = 'Installation.htm';
const kWebStandIn = '<!DOCTYPE html><html><head><title>web</title></head><body>web</body></html>';

async function brokenPictures(page) {
  return page.evaluate(() => [...document.images].filter((i) => !i.complete || !i.naturalWidth).map((i) => i.src));
}

// Where each area of the picture's map lies on the screen: the middle of
// its rectangle, placed on the picture that uses the map.
async function hotspotPoints(page) {
  return page.evaluate(() => {
    const picture = document.querySelector('img[usemap]');
    if (!picture) return [];
    const map = document.querySelector(`map[name="${picture.getAttribute('usemap').replace(/^#/, '')}"]`);
    const box = picture.getBoundingClientRect();
    return [...(map ? map.querySelectorAll('area') : [])].map((area) => {
      const [left, top, right, bottom] = area.getAttribute('coords').split(',').map(Number);
      return { href: area.getAttribute('href'), x: box.left + (left + right) / 2, y: box.top + (top + bottom) / 2 };
    });
  });
}

function shownPage(site) {
  return site.relativeOf(site.page.url().split('#')[0]);
}

module.exports = {
  start: kTopic,
  checks: [
    {
      name: 'the topic page shows its link, its block and its picture, none broken',
      run: async (site) => {
        await site.open(kPage);
        const text = await site.page.locator('body').innerText();
        assert.match(text, /the introduction/);
        assert.match(text, /Show\s+the steps/);
        assert.match(text, /Run setup\.exe and follow its steps\./);
        assert.equal(await site.page.locator('img[usemap]').count(), 1, 'the picture with its hotspots');
        assert.deepEqual(await brokenPictures(site.page), []);
        await site.screenshot('author_flow_installation');
      },
    },
    {
      name: 'the link leads to the topic it was set to',
      run: async (site) => {
        await site.open(kPage);
        await site.page.locator('a', { hasText: 'the introduction' }).click();
        await site.waitFor(() => shownPage(site) === kTopic, 'the Getting Started topic');
        assert.match(await site.page.locator('h1').innerText(), /Getting Started/);
      },
    },
    {
      name: 'the block\'s arrow link hides its steps and shows them again',
      run: async (site) => {
        await site.open(kPage);
        const steps = site.page.getByText('Run setup.exe and follow its steps.');
        const control = site.page.locator('a', { hasText: 'Show the steps' });
        assert.ok(await steps.isVisible(), 'the block starts shown, as the author chose');
        assert.equal(await control.locator('img[src$="arrowdn.gif"]').count(), 1, 'the block\'s arrow');
        await control.click();
        await site.waitFor(async () => !(await steps.isVisible()), 'the steps to hide');
        await site.screenshot('author_flow_block_hidden');
        await control.click();
        await site.waitFor(() => steps.isVisible(), 'the steps to show again');
        assert.equal(shownPage(site), kPage, 'the block\'s link stays on its page');
      },
    },
    {
      name: 'each hotspot leads where the author set it',
      run: async (site) => {
        await site.context.route(/^https?:\/\//, (route) =>
          route.fulfill({ status: 200, contentType: 'text/html', body: kWebStandIn }));
        try {
          await site.open(kPage);
          const points = await hotspotPoints(site.page);
          const hrefs = points.map((p) => p.href);
          assert.equal(points.length, 3, `the map's hotspots: ${hrefs}`);
          assert.ok(hrefs.some((href) => /^default\.htm#_Toc\d+$/.test(href)), `no hotspot to the topic among ${hrefs}`);
          assert.ok(hrefs.includes('http://www.example.com'), `no hotspot to the Web site among ${hrefs}`);
          // Written as a URL, as the topic links are: no raw blank.
          const file = hrefs.find((href) => /Release%20notes\.txt$/.test(href));
          assert.ok(file, `no hotspot to the notes among ${hrefs}`);
          for (const point of points) {
            await site.open(kPage);
            await site.page.mouse.click(point.x, point.y);
            if (/^http/.test(point.href)) {
              await site.waitFor(() => site.page.url() === 'http://www.example.com/', 'the Web site');
            } else if (/\.txt$/.test(point.href)) {
              await site.waitFor(() => /Release(%20| )notes\.txt$/.test(shownPage(site) || ''), 'the notes');
              assert.match(await site.page.locator('body').innerText(), /What is new in this release\./);
            } else {
              await site.waitFor(() => shownPage(site) === kTopic, 'the Getting Started topic');
            }
          }
        } finally {
          await site.context.unroute(/^https?:\/\//);
        }
      },
    },
    {
      name: 'every link and hotspot of the site opens what it names',
      run: async (site) => {
        assert.deepEqual(await clickEverything(site), []);
      },
    },
  ],
};
