// Clicks every entry of a contents page as a reader does: with the mouse,
// at the top, the middle and the bottom of the entry's text as it is drawn
// (not at the centre of an element's box, which may be much smaller than
// what the reader sees), and checks that each click opens the entry's page:
// a topic in the frame that shows the topics, a web address in the whole
// window. Web addresses are answered by a stand-in page, so nothing leaves
// the machine.
'use strict';

const kWebStandIn = '<!DOCTYPE html><html><head><title>web</title></head><body>web</body></html>';

// Where the reader sees the text of an element: the union of the boxes of
// its glyphs, in the coordinates of the window (frames included).
async function textBox(locator) {
  const inner = await locator.evaluate((element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0 && r.height > 0);
    if (!rects.length) return null;
    const box = element.getBoundingClientRect();
    return {
      left: Math.min(...rects.map((r) => r.left)) - box.left,
      top: Math.min(...rects.map((r) => r.top)) - box.top,
      right: Math.max(...rects.map((r) => r.right)) - box.left,
      bottom: Math.max(...rects.map((r) => r.bottom)) - box.top,
    };
  });
  const outer = await locator.boundingBox();
  if (!inner || !outer) return null;
  return { x: outer.x + inner.left, y: outer.y + inner.top, width: inner.right - inner.left,
           height: inner.bottom - inner.top };
}

// The three points of an entry's text a reader clicks, a little into the
// text from its left end.
function clickPoints(box) {
  const x = box.x + Math.min(box.width / 2, 12);
  return [
    ['top', x, box.y + 2],
    ['middle', x, box.y + box.height / 2],
    ['bottom', x, box.y + box.height - 2],
  ];
}

// Opens the closed books above the entry with their own toggles, as a
// reader does to reach an entry of a closed book.
async function openBooksAbove(frame, anchor) {
  const toggles = await anchor.evaluate((element) => {
    const all = Array.from(document.querySelectorAll('a.bookToggle'));
    const closed = [];
    for (let box = element.parentElement; box && box !== document.body; box = box.parentElement) {
      const head = box.previousElementSibling;
      const toggle = head && head.querySelector('a.bookToggle');
      if (toggle && getComputedStyle(box).display === 'none') closed.unshift(all.indexOf(toggle));
    }
    return closed;
  });
  for (const index of toggles) await frame.locator('a.bookToggle').nth(index).click();
}

// Clicks every entry of a contents style. style gives:
//   contents(site)  the frame of the entries, ready to be clicked (a style
//                   whose entries are on a page the reader opens first
//                   opens it there)
//   entries         the selector of the entries' links in that frame
//   topicFrame      the name of the frame that shows the topics
// Throws at the first click that opened nothing, naming the entry and the
// point.
async function clickEveryEntry(site, style) {
  await site.context.route(/^https?:\/\//, (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: kWebStandIn }));
  try {
    const first = await style.contents(site);
    const count = await first.locator(style.entries).count();
    if (!count) throw new Error('the contents shows no entry');
    for (let i = 0; i < count; i++) {
      for (let point = 0; point < 3; point++) await clickEntryAt(site, style, i, point);
    }
    return count;
  } finally {
    await site.context.unroute(/^https?:\/\//);
  }
}

async function clickEntryAt(site, style, i, point) {
  const frame = await style.contents(site);
  const anchor = frame.locator(style.entries).nth(i);
  await openBooksAbove(frame, anchor);
  await anchor.scrollIntoViewIfNeeded();
  const href = await anchor.evaluate((a) => a.href);
  const title = (await anchor.textContent()).trim();
  const web = /^https?:/i.test(href);
  const expected = web ? href : site.relativeOf(href);
  const box = await textBox(anchor);
  if (!box) throw new Error(`entry ${title} is not drawn`);
  const [where, x, y] = clickPoints(box)[point];
  const seen = [];
  // A web address opens in the topic frame or takes the whole window.
  const listener = (navigated) => {
    if (navigated.name() === style.topicFrame || (web && navigated === site.page.mainFrame())) {
      seen.push(web ? navigated.url() : site.relativeOf(navigated.url()));
    }
  };
  site.page.on('framenavigated', listener);
  try {
    await site.page.mouse.click(x, y);
    await site.waitFor(() => seen.includes(expected),
      `entry "${title}" opening ${expected} when clicked at its ${where} (${Math.round(x)}, ${Math.round(y)})`, 5000);
  } finally {
    site.page.off('framenavigated', listener);
  }
  // After a web page the reader comes back to the help.
  if (web) await site.open(style.start);
  await site.settle();
}

module.exports = { clickEveryEntry, textBox, clickPoints };
