// What a reader meets in the contents frame of the site whose contents
// style is the HTML Help ActiveX control with its toolbar
// (chm_contents_site, written by chm_contents_site_test): a frame set of a
// button row over the control's page; the buttons switch the lower frame
// between the contents and the index page, and their texts fit them.
// Run by check_site.js.
'use strict';

const assert = require('assert/strict');

// The frame of the contents frame set that shows a page of that name.
async function innerFrame(site, name) {
  let found = null;
  await site.waitFor(() => (found = site.page.frames().find(
    (frame) => site.relativeOf(frame.url()) === name)) !== undefined, `a frame showing ${name}`);
  await found.waitForLoadState('load');
  return found;
}

module.exports = {
  start: 'default.htm',
  // The example's reference chapter shows a picture whose file is not
  // there (the build warns; the page keeps the chapter's reference).
  missingFiles: ['reference_files/image001.png'],
  checks: [
    {
      name: 'the contents frame stacks the toolbar over the contents control',
      run: async (site) => {
        await site.waitForPage('toc', 'hhframe.htm');
        const bar = await innerFrame(site, 'hhtbar.htm');
        assert.deepEqual(await bar.locator('input.hhbutton').evaluateAll(
          (buttons) => buttons.map((button) => button.value)), ['Contents', 'Index']);
        const control = await innerFrame(site, 'hhctnts.htm');
        assert.equal(await control.locator('object.hhtoc param[name="Command"]').getAttribute('value'), 'Contents');
        assert.equal(await control.locator('object.hhtoc param[name="Item1"]').getAttribute('value'), 'manual_hh.hhc');
        // The button row is the frame set's first row, 24 pixels high.
        const toc = await site.frame('toc');
        assert.equal(await toc.evaluate(() => document.querySelector('frameset').getAttribute('rows')), '24,*');
        await site.screenshot('toolbar');
      },
    },
    {
      name: 'the buttons keep their width and height and their texts fit',
      run: async (site) => {
        await site.waitForPage('toc', 'hhframe.htm');
        const bar = await innerFrame(site, 'hhtbar.htm');
        const sizes = await bar.locator('input.hhbutton').evaluateAll((buttons) => buttons.map((button) => {
          const style = getComputedStyle(button);
          const canvas = document.createElement('canvas').getContext('2d');
          canvas.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
          return { top: button.offsetTop, width: button.offsetWidth, height: button.offsetHeight, rule: style.width,
            text: canvas.measureText(button.value).width, weight: style.fontWeight };
        }));
        for (const size of sizes) {
          assert.equal(size.height, 24, 'the height the rule gives');
          assert.equal(`${size.width}px`, size.rule, 'the width the rule gives');
          assert.ok(size.text < size.width, `text of ${size.text} px in a button of ${size.width} px`);
          assert.equal(size.weight, '700', 'bold');
        }
        assert.equal(sizes[0].width, sizes[1].width, 'both buttons as wide as the wider text needs');
        assert.equal(sizes[0].top, sizes[1].top, 'both buttons in the one row the frame shows');
      },
    },
    {
      name: 'Index shows the index page below the toolbar and Contents brings the contents back',
      run: async (site) => {
        await site.waitForPage('toc', 'hhframe.htm');
        const bar = await innerFrame(site, 'hhtbar.htm');
        await bar.locator('input.hhbutton').nth(1).click();
        const index = await innerFrame(site, 'hhindex.htm');
        assert.equal(await index.locator('object.hhtoc param[name="Command"]').getAttribute('value'), 'Index');
        assert.equal(await index.locator('object.hhtoc param[name="Item1"]').getAttribute('value'), 'manual_hh.hhk');
        await site.screenshot('index');
        await bar.locator('input.hhbutton').nth(0).click();
        await innerFrame(site, 'hhctnts.htm');
        // The topic frame is left alone.
        assert.notEqual(await site.pageOf('main'), null);
      },
    },
  ],
};
