// Opens a generated help site in headless Chromium (the system's own
// /usr/bin/chromium, driven through playwright-core) and gives checks what
// they need: every console error and failed load of the visit, a static
// check that each internal link and picture names a file of the site, the
// frames of the frame sets by name, and polling for what a click changes.
//
// Sites are opened from file:// as an author opens them from the output
// folder: there every page is its own origin, so scripts that reach into
// other frames are tested the hard way.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL, fileURLToPath } = require('url');
const zlib = require('zlib');

const kChromium = process.env.TSL_CHROMIUM || '/usr/bin/chromium';

// The pixels of a PNG as Chromium's screenshots write them (8-bit RGB or
// RGBA, not interlaced): { width, height, rgba } with four bytes a pixel.
function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, color, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[color];
      if (depth !== 8 || !channels || interlace) throw new Error('unexpected PNG kind');
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++) rows.copy(rgba, i * 4, i * channels, i * channels + 3);
  return { width, height, rgba };
}

function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch (error) {
    throw new Error('playwright-core is missing: run tools/setup.sh (it installs it into tools/browser/node_modules)');
  }
}

// Every file below root, as paths relative to it with forward slashes.
function listFiles(root) {
  const files = [];
  const walk = (folder, prefix) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const relative = prefix + entry.name;
      if (entry.isDirectory()) walk(path.join(folder, entry.name), relative + '/');
      else files.push(relative);
    }
  };
  walk(root, '');
  return files.sort();
}

const kPageFile = /\.(htm|html|xhtml)$/i;
const kScheme = /^[a-z][a-z0-9+.\-]*:/i;

// A page or style sheet as its browser reads it: in the encoding it
// declares (an XML declaration, a meta charset, a style sheet's @charset),
// else UTF-8 where its bytes are UTF-8, else Windows-1252; so that a link
// to a file named in any script matches the file's name.
function readDeclared(file) {
  const bytes = fs.readFileSync(file);
  const head = bytes.toString('latin1', 0, Math.min(bytes.length, 4096));
  const declared = /^<\?xml[^>]*encoding=["']([^"']+)["']/i.exec(head) ||
    /<meta[^>]*charset=["']?\s*([\w:.-]+)/i.exec(head) || /^@charset\s+["']([^"']+)["']/i.exec(head);
  const labels = declared ? [declared[1]] : [];
  labels.push('utf-8', 'windows-1252');
  for (const label of labels) {
    try {
      return new TextDecoder(label, { fatal: !declared || label !== declared[1] }).decode(bytes);
    } catch (e) {
      // An encoding the runtime does not know, or bytes that are not its:
      // the next guess.
    }
  }
  return bytes.toString('latin1');
}

// The first argument of a button action the toolbar script runs, e.g.
// JavaScript:executeButton('Guide.htm','TslTopic');
function buttonActionLink(value) {
  const call = /^\s*javascript:\s*executeButton\(\s*'((?:[^'\\]|\\.)*)'/i.exec(value);
  return call ? call[1].replace(/\\(.)/g, '$1') : null;
}

class Site {
  constructor(root, options) {
    this.root = path.resolve(root);
    this.artifacts = options.artifacts || null;
    this.problems = [];       // console errors, page errors, failed loads
    // Files the site is known to lack (a picture the build reported
    // missing): their failed loads are what the build said, no problem.
    this.knownMissing = new Set();
    this.context = null;
    this.page = null;
    this.profile = null;
  }

  isKnownMissing(fileUrl) {
    const relative = fileUrl ? this.relativeOf(fileUrl) : null;
    return relative !== null && this.knownMissing.has(relative);
  }

  url(relative) {
    return pathToFileURL(path.join(this.root, relative)).href;
  }

  // The site-relative path of a file: URL, or null outside the site.
  relativeOf(fileUrl) {
    let file;
    try {
      file = fileURLToPath(fileUrl.split('#')[0].split('?')[0]);
    } catch (error) {
      return null;
    }
    const relative = path.relative(this.root, file);
    if (relative.startsWith('..') || path.isAbsolute(relative)) return null;
    return relative.split(path.sep).join('/');
  }

  async launch() {
    if (!fs.existsSync(kChromium)) {
      throw new Error(`${kChromium} is missing: run tools/setup.sh (it installs Debian's chromium)`);
    }
    const { chromium } = loadPlaywright();
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tsl-chromium-'));
    this.context = await chromium.launchPersistentContext(this.profile, {
      executablePath: kChromium,
      headless: true,
      viewport: { width: 1024, height: 700 },
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync'],
    });
    this.context.setDefaultTimeout(10000);
    const watch = (page) => {
      page.on('console', (message) => {
        if (message.type() !== 'error' || this.isKnownMissing(message.location().url)) return;
        this.problems.push(`console: ${message.text()} (${message.location().url || page.url()})`);
      });
      page.on('pageerror', (error) => this.problems.push(`script error: ${error.message} (${page.url()})`));
      page.on('requestfailed', (request) => {
        const reason = request.failure() ? request.failure().errorText : '';
        // A load cut short because its page navigated away is no fault.
        if (reason === 'net::ERR_ABORTED' || this.isKnownMissing(request.url())) return;
        this.problems.push(`failed load: ${request.url()} (${reason})`);
      });
    };
    this.context.on('page', watch);
    this.page = this.context.pages()[0] || await this.context.newPage();
    watch(this.page);
  }

  async close() {
    if (this.context) await this.context.close();
    if (this.profile) fs.rmSync(this.profile, { recursive: true, force: true });
  }

  // Loads a page of the site into the main page and waits for its frames.
  async open(relative) {
    await this.page.goto(this.url(relative), { waitUntil: 'load' });
    await this.settle();
    return this.page;
  }

  // Lets frames that scripts load or navigate finish.
  async settle() {
    await this.page.waitForLoadState('load');
    for (const frame of this.page.frames()) {
      try {
        await frame.waitForLoadState('load', { timeout: 5000 });
      } catch (error) {
        // a frame that went away while waiting
      }
    }
  }

  // The frame of that name anywhere in the frame tree, waited for.
  async frame(name, timeout = 10000) {
    let found = null;
    await this.waitFor(() => (found = this.page.frame({ name })) !== null, `frame ${name}`, timeout);
    await found.waitForLoadState('load');
    return found;
  }

  // The site-relative path a frame shows.
  async pageOf(frameName) {
    const frame = await this.frame(frameName);
    return this.relativeOf(frame.url());
  }

  // Waits until the named frame shows the page: a site-relative path, or
  // a regular expression it matches.
  async waitForPage(frameName, page, timeout = 10000) {
    const matches = (shown) => (page instanceof RegExp ? page.test(shown || '') : shown === page);
    await this.waitFor(async () => matches(await this.pageOf(frameName)), `${frameName} showing ${page}`, timeout);
  }

  async waitFor(condition, what, timeout = 10000) {
    const end = Date.now() + timeout;
    let last = null;
    for (;;) {
      try {
        if (await condition()) return;
      } catch (error) {
        last = error;  // a frame navigating away under the condition
      }
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async screenshot(name) {
    if (!this.artifacts) return null;
    fs.mkdirSync(this.artifacts, { recursive: true });
    const file = path.join(this.artifacts, `${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }

  // How many pixels of what the locator shows on screen have the colour
  // (r, g, b), give or take tolerance in each channel.
  async countPixels(locator, [r, g, b], tolerance = 8) {
    const { width, height, rgba } = decodePng(await locator.screenshot());
    let count = 0;
    for (let i = 0; i < width * height * 4; i += 4) {
      if (Math.abs(rgba[i] - r) <= tolerance && Math.abs(rgba[i + 1] - g) <= tolerance &&
          Math.abs(rgba[i + 2] - b) <= tolerance) count++;
    }
    return count;
  }

  // Every internal link, frame, script, style sheet and picture of every
  // page (and url() of every style sheet) must name a file of the site,
  // and a fragment must name an anchor of its page. Markup is parsed by
  // the browser without running scripts. expectedMissing lists the
  // site-relative files a site is known to lack (an author's missing
  // picture that the build reported): each must be referred to and
  // missing, and is then no fault. Returns the list of faults.
  async checkLinks(expectedMissing = []) {
    const expected = new Set(expectedMissing);
    const seenMissing = new Set();
    const files = listFiles(this.root);
    const present = new Set(files);
    const anchors = new Map();  // page -> Set of ids and names
    const references = [];      // { from, target }
    const parser = await this.context.newPage();
    try {
      await parser.goto('about:blank');
      for (const file of files) {
        const text = readDeclared(path.join(this.root, file));
        if (/\.css$/i.test(file)) {
          for (const match of text.matchAll(/url\(\s*['"]?([^'")]+)['"]?\s*\)/gi)) {
            references.push({ from: file, target: match[1] });
          }
          continue;
        }
        if (!kPageFile.test(file)) continue;
        const found = await parser.evaluate((markup) => {
          const doc = new DOMParser().parseFromString(markup, 'text/html');
          const values = [];
          const take = (selector, attribute) => {
            for (const element of doc.querySelectorAll(selector)) values.push(element.getAttribute(attribute));
          };
          take('a[href], area[href], link[href]', 'href');
          take('img[src], frame[src], iframe[src], script[src], input[src]', 'src');
          take('body[background], table[background], td[background], th[background]', 'background');
          take('[onimage]', 'onimage');
          take('[offimage]', 'offimage');
          const actions = [];
          for (const element of doc.querySelectorAll('table[href], td[href], div[href]')) {
            actions.push(element.getAttribute('href'));
          }
          const names = [];
          for (const element of doc.querySelectorAll('[id], a[name]')) {
            names.push(element.getAttribute('id') || element.getAttribute('name'));
          }
          return { values, actions, names };
        }, text);
        anchors.set(file, new Set(found.names));
        for (const value of found.values) references.push({ from: file, target: value });
        for (const action of found.actions) {
          const link = buttonActionLink(action);
          if (link !== null) references.push({ from: file, target: link });
        }
      }
    } finally {
      await parser.close();
    }

    const faults = [];
    for (const { from, target } of references) {
      const value = (target || '').trim();
      if (!value) {
        faults.push(`${from}: empty link`);
        continue;
      }
      if (value.startsWith('#')) {
        const name = decodeURIComponent(value.substring(1));
        if (name && !(anchors.get(from) || new Set()).has(name)) faults.push(`${from}: no anchor ${value}`);
        continue;
      }
      // A drive letter is no scheme: the author's disk, not the reader's.
      if (/^[a-z]:/i.test(value) || /^file:/i.test(value)) {
        faults.push(`${from}: local path ${value}`);
        continue;
      }
      if (kScheme.test(value)) continue;  // the web, scripts, mail
      if (value.includes('\\')) {
        faults.push(`${from}: backslash in link ${value}`);
        continue;
      }
      const resolved = new URL(value, this.url(from));
      const relative = this.relativeOf(resolved.href);
      if (relative === null) {
        faults.push(`${from}: ${value} leaves the site`);
        continue;
      }
      if (!present.has(relative)) {
        if (expected.has(relative)) seenMissing.add(relative);
        else faults.push(`${from}: ${value} -> missing ${relative}`);
        continue;
      }
      const fragment = resolved.hash ? decodeURIComponent(resolved.hash.substring(1)) : '';
      if (fragment && anchors.has(relative) && !anchors.get(relative).has(fragment)) {
        faults.push(`${from}: ${value} -> ${relative} has no anchor ${fragment}`);
      }
    }
    for (const file of expected) {
      if (!seenMissing.has(file)) faults.push(`${file} was expected to be referred to and missing`);
    }
    return [...new Set(faults)];
  }

  // The links of a frame's live document (after its scripts built it)
  // that point into the site but name no file.
  async checkLiveLinks(frame) {
    // Script buttons and menu items carry their links in href attributes
    // of other elements; those are resolved against the page as well.
    const hrefs = await frame.evaluate(() => Array.from(document.querySelectorAll('[href], img[src]'), (element) => {
      if (element.tagName === 'IMG') return element.src;
      const value = element.getAttribute('href');
      try { return new URL(value, document.baseURI).href; } catch (error) { return value; }
    }));
    const faults = [];
    for (const href of hrefs) {
      if (!/^file:/i.test(href)) continue;
      const relative = this.relativeOf(href);
      if (relative === null) faults.push(`${href} leaves the site`);
      else if (!fs.existsSync(path.join(this.root, relative))) faults.push(`${href} names no file`);
    }
    return faults;
  }
}

async function openSite(root, options = {}) {
  const site = new Site(root, options);
  await site.launch();
  return site;
}

module.exports = { openSite, listFiles, buttonActionLink, decodePng };
