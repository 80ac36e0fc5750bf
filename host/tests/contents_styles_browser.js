// What a reader does with the example built with each contents style
// (example_site_browser_test writes one site per style; the style is
// named by TSL_CONTENTS_STYLE): every entry of the contents is clicked with
// the mouse at the top, middle and bottom of its text and must open its
// page, every button of the style's toolbar is pressed, and every link of
// the topic pages is followed; check_site.js fails on any script error on
// the way. The object styles (ActiveX control, Java applet) have no entries
// a browser without the control or a Java runtime can show: their pages
// must still load and track without a script error; for the control's,
// stand-ins for the control see the topic pages call its setCurrent and
// mark the words of a search. Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '..', '..');
const { clickEveryEntry } = require(path.join(root, 'tools', 'browser', 'entry_clicks.js'));
const { clickEverything } = require(path.join(root, 'tools', 'browser', 'click_everything.js'));
const deftToc = require(path.join(root, 'plugins', 'navigation', 'modtoc', 'tests', 'deft_toc_reader.js'));
const dhtml = require(path.join(root, 'plugins', 'navigation', 'modtocplus', 'tests', 'dhtml_toc_reader.js'));
const activexRuntime = require(path.join(root, 'plugins', 'navigation', 'modtocplus', 'tests', 'activex_runtime_reader.js'));

// The example's reference chapter shows a picture whose file the author
// has not put beside it (the build warns).
const kMissing = ['reference_files/image001.png'];


const kStyles = {
  deft_toc: { contents: deftToc.contentsFrame, entries: 'p.topic a:not(.bookToggle)' },
  dhtml: {
    contents: dhtml.contentsFrame,
    entries: 'div[id^="L"] > a:not(.bookToggle)',
    extra: [{
      name: 'each toolbar button opens its page and shows its pressed picture without the key colour',
      run: async (site) => {
        const toolbar = await dhtml.tocFrame(site, 'toolbar.htm');
        const buttons = toolbar.locator('table.buttonOff, table.buttonOver, table.buttonPress, table.buttonDown');
        const count = await buttons.count();
        assert.equal(count, 3);
        for (let i = 0; i < count; i++) {
          const button = buttons.nth(i);
          const href = await button.getAttribute('href');
          await button.click();
          await dhtml.tocFrame(site, href);
          await site.page.mouse.move(0, 0);
          assert.equal(await button.getAttribute('class'), 'buttonPress');
          assert.equal(await site.countPixels(toolbar.locator('table#TslToolbar'), [255, 0, 255]), 0,
            `magenta on the toolbar with ${href} pressed`);
        }
        await site.screenshot('dhtml-toolbar');
      },
    }, {
      name: 'a book\'s entries stand to the right of the book',
      run: async (site) => {
        const toc = await dhtml.contentsFrame(site);
        const book = toc.locator('div.book').first();
        await book.locator('a.bookToggle').click();
        const child = book.locator('xpath=following-sibling::div[1]').locator('a:not(.bookToggle)').first();
        await site.waitFor(() => child.isVisible(), 'the book open');
        const left = async (locator) => (await locator.boundingBox()).x;
        assert.ok(await left(child) >= await left(book.locator('a:not(.bookToggle)')) + 8,
          'a child entry is indented');
        await site.screenshot('dhtml-book-open');
      },
    }],
  },
  toolbar: {
    // The toolbar's Contents button lists the entries in the topic frame.
    contents: async (site) => {
      const topic = await site.frame('main');
      if (/^TslToolbarContents/.test(site.relativeOf(topic.url()) || '')) return topic;
      const bar = await site.frame('toc');
      await bar.locator('table.buttonOff, table.buttonOver, table.buttonPress', { hasText: 'Contents' }).click();
      await site.waitForPage('main', /^TslToolbarContents/);
      const list = await site.frame('main');
      await list.waitForSelector('a.TslToolbarLink');
      return list;
    },
    entries: 'a.TslToolbarLink',
  },
  activex: {
    objects: 'object[classid]',
    installsFrom: 'codebase',
    extra: [{
      // The browser that hosts the control reports its methods with typeof
      // "unknown"; no method here can be called and report anything else
      // than "function". Two stand-ins: a method that records the address,
      // and a member whose typeof is "object", whose call the browser
      // refuses, seen by its debugger: the track function must call both.
      name: 'a topic that loads calls the control\'s setCurrent whatever typeof reports for it',
      run: async (site) => {
        const server = await activexRuntime.serveSite(site);
        for (const kind of ['function', 'object']) {
          await site.page.goto(`${server}default.htm`, { waitUntil: 'load' });
          await site.settle();
          const toc = await site.frame('toc');
          await toc.evaluate((standIn) => {
            window.tslAddresses = [];
            document.getElementById('toc').setCurrent =
                standIn === 'function' ? function (address) { window.tslAddresses.push(String(address)); } : {};
          }, kind);
          const exceptions = await activexRuntime.watchExceptions(site);
          try {
            // The reader follows a link of the topic to another topic.
            await (await site.frame('main')).locator('a[href="Reference.htm"]').click();
            await site.waitFor(() => site.page.frame({ name: 'main' }).url() === `${server}Reference.htm`,
              'the topic frame showing Reference.htm');
            if (kind === 'function') {
              await site.waitFor(async () => (await toc.evaluate(() => window.tslAddresses))
                .includes(`${server}Reference.htm`), 'setCurrent called with the topic\'s address');
            } else {
              await site.waitFor(() => exceptions.thrown.some((thrown) => /setCurrent is not a function/.test(thrown)),
                'a call of setCurrent');
            }
          } finally {
            await exceptions.stop();
          }
        }
      },
    }, {
      name: 'searched words are marked in the topic\'s text, not in its markup or scripts, and a second search clears the first',
      run: async (site) => {
        const main = await site.frame('main');
        const markup = await activexRuntime.bodyMarkup(main);
        const scripts = () => main.evaluate(() => Array.from(document.scripts, (script) => script.text));
        const scriptsBefore = await scripts();
        // Queries as a reader types them (And and Or, in any case, are the
        // operators of the example's language) and the words marked.
        const kMarkings = [
          { words: 'CHAPTER and search', marks: ['search', 'chapter', 'chapter'] },
          { words: 'site Or full-text', marks: ['site', 'full-text', 'site'] },
          { words: 'MsoNormal tslmain TessalineTrack TessalinePopup _ftnref1 highlight', marks: [] },
        ];
        for (const marking of kMarkings) {
          const result = await activexRuntime.selectWords(main, marking.words, true);
          assert.deepEqual(result.marks, marking.marks, marking.words);
          assert.ok(result.coloured, `${marking.words}: marks in sSelFore on sSelBack`);
          assert.ok(result.textKept, `${marking.words}: the page's text changed`);
          assert.ok(result.earlierGone, `${marking.words}: the marks of the search before are still there`);
        }
        assert.equal(await activexRuntime.bodyMarkup(main), markup);
        assert.deepEqual(await scripts(), scriptsBefore);
      },
    }],
  },
  java: { objects: 'applet' },
};

const styleName = process.env.TSL_CONTENTS_STYLE;
const style = kStyles[styleName];
if (!style) throw new Error(`TSL_CONTENTS_STYLE names no contents style: ${styleName}`);

const checks = [];
if (style.entries) {
  checks.push({
    name: 'every contents entry opens its page when clicked at the top, middle and bottom of its text',
    run: async (site) => {
      await clickEveryEntry(site, { ...style, topicFrame: 'main', start: 'default.htm' });
      await site.screenshot('contents-clicked');
    },
  });
}
if (style.objects) {
  checks.push({
    name: 'the contents page holds the object with its data files',
    run: async (site) => {
      const page = await site.frame('toc');
      assert.equal(await page.locator(style.objects).count(), 1);
      const files = await page.locator('param[name="contents"], param[name="index"], param[name="ftsu"]')
        .evaluateAll((params) => params.map((p) => p.getAttribute('value')));
      assert.deepEqual(files, ['TessalineContents.gif', 'TessalineIndex.gif', 'TessalineFind.gif']);
      // The control installs from a cabinet only when the page names one
      // the site holds; a registered control needs none.
      if (style.installsFrom) {
        const from = await page.locator(style.objects).getAttribute(style.installsFrom);
        assert.ok(from === null || fs.existsSync(path.join(site.root, from)), `the page names ${from}`);
      }
    },
  });
}
for (const extra of style.extra || []) checks.push(extra);
checks.push({
  name: 'every link of the topic pages opens what it names',
  run: async (site) => {
    // The contents' own pages are the entries' checks' business.
    assert.deepEqual(await clickEverything(site, { skip: [/^toc\//, /^TslToolbar/, /^qrtoc/] }), []);
  },
});

module.exports = {
  start: 'default.htm',
  missingFiles: kMissing,
  checks,
};
