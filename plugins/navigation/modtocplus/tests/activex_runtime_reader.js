// What the contents control does in the topic pages of the tracking
// ActiveX contents, done in Chromium by stand-ins for it: after a search
// the control runs the page's TessalineSelectWords in the topic frame, and
// the page's track function calls the control's setCurrent when a topic
// loads. Used by the browser checks of sites built with the style.
'use strict';

const fs = require('fs');
const path = require('path');

// Runs the marking in a topic page as the control's script runs it after a
// search, and tells what the call did: the texts of the elements it added
// (the marks, in document order), whether they all show the page's
// selection colours (sSelFore, sSelBack), whether the marks of the call
// before are gone, whether the page's text (its scripts' included) stayed
// as it was, and where the page is scrolled.
async function selectWords(frame, words, flag) {
  return frame.evaluate(([sWords, bFlag]) => {
    const before = new Set(document.body.querySelectorAll('*'));
    const text = document.body.textContent;
    // The control's script: try{ TessalineSelectWords("<words>",true); } catch(e){}
    TessalineSelectWords(sWords, bFlag);
    const colours = (element) => {
      const style = getComputedStyle(element);
      return `${style.color} on ${style.backgroundColor}`;
    };
    const probe = document.createElement('span');
    probe.style.color = sSelFore;
    probe.style.backgroundColor = sSelBack;
    document.body.appendChild(probe);
    const selection = colours(probe);
    probe.remove();
    const added = Array.from(document.body.querySelectorAll('*')).filter((element) => !before.has(element));
    const earlier = window.tslMarksSeen || [];
    window.tslMarksSeen = added;
    return {
      marks: added.map((element) => element.textContent),
      coloured: added.every((element) => colours(element) === selection),
      earlierGone: earlier.every((element) => !element.isConnected),
      textKept: document.body.textContent === text,
      firstInView: added.length > 0 && added[0].getBoundingClientRect().top >= 0 &&
        added[0].getBoundingClientRect().bottom <= window.innerHeight,
      scrollY: window.scrollY,
    };
  }, [words, flag]);
}

// The markup of the topic's body, to hold against what it was.
async function bodyMarkup(frame) {
  return frame.evaluate(() => document.body.innerHTML);
}

// Serves the site's folder under a web address of its own: the frames of
// one server script each other, as the pages of a help site do in the
// browser that hosts the control (pages of file:// may not, here).
const kServer = 'http://tessaline-help.test/';

async function serveSite(site) {
  await site.context.route(`${kServer}**`, async (route) => {
    const relative = decodeURIComponent(new URL(route.request().url()).pathname).replace(/^\//, '');
    const file = path.join(site.root, relative);
    if (relative && fs.existsSync(file) && fs.statSync(file).isFile()) await route.fulfill({ path: file });
    else await route.fulfill({ status: 404, body: '' });
  });
  await site.page.goto(`${kServer}default.htm`, { waitUntil: 'load' });
  await site.settle();
  return kServer;
}

// Exceptions the topic pages' scripts throw, caught or not, seen through
// the browser's debugger: the one way to see a call a script makes of
// something the browser cannot call.
async function watchExceptions(site) {
  const session = await site.context.newCDPSession(site.page);
  const thrown = [];
  session.on('Debugger.paused', (event) => {
    if (event.reason === 'exception' && event.data) thrown.push(String(event.data.description || ''));
    session.send('Debugger.resume').catch(() => {});
  });
  await session.send('Debugger.enable');
  await session.send('Debugger.setPauseOnExceptions', { state: 'all' });
  return {
    thrown,
    stop: async () => {
      await session.send('Debugger.setPauseOnExceptions', { state: 'none' });
      await session.send('Debugger.disable');
      await session.detach();
    },
  };
}

module.exports = { selectWords, bodyMarkup, serveSite, watchExceptions };
