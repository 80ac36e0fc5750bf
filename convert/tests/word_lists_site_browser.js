// Word's lists as Chromium draws them: for every page Word saved (kept
// beside the repository), the markers of the built topic pages, in order,
// against the list text Word showed, and each item's depth against Word's
// level. The site and the list of its pages come from
// word_lists_site_test. Run by check_site.js.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');


function manifest(root) {
  const file = path.join(root, 'pages.json');
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: did word_lists_site_test run?`);
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// The bullets Word draws from a symbol font's glyph or a letter, as the
// bullet a browser draws for them.
function canonicalBullet(text, font) {
  if (/wingdings|webdings/i.test(font)) return text === '\u00a7' || text === 'n' ? '\u25aa' : '\u2022';
  if (/symbol/i.test(font)) return '\u2022';
  if (text === 'o' || text === '\u25e6') return '\u25e6';
  if (text === '\u00b7' || text === '\u2022') return '\u2022';
  if (text === '\u25aa' || text === '\u25a0') return '\u25aa';
  return text;
}

function decodeEntities(text) {
  return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (whole, name) => {
    if (name[0] === '#') {
      const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.substring(2), 16) : parseInt(name.substring(1), 10);
      return String.fromCodePoint(code);
    }
    return { nbsp: '\u00a0', amp: '&', lt: '<', gt: '>', quot: '"' }[name.toLowerCase()] || whole;
  });
}

// The list paragraphs of a page Word saved, in order: Word's marker text
// and level. Headings keep their numbers as text and are no list items.
function wordListItems(source) {
  const html = new TextDecoder('windows-1252').decode(fs.readFileSync(source));
  const items = [];
  const marker = /<!\[if !supportLists\]>([\s\S]*?)<!\[endif\]>/g;
  let match;
  while ((match = marker.exec(html))) {
    const before = html.substring(0, match.index);
    const start = Math.max(before.lastIndexOf('<p '), before.lastIndexOf('<p>'), before.lastIndexOf('<li'),
      ...[1, 2, 3, 4, 5, 6].map((n) => before.lastIndexOf(`<h${n}`)));
    const tag = before.substring(start, before.indexOf('>', start) + 1);
    if (/^<h[1-6]/i.test(tag)) continue;
    const level = /mso-list:\s*l\d+\s+level(\d+)/i.exec(tag);
    const block = match[1];
    const firstText = block.search(/>[^<\s]/);
    const fonts = [...block.substring(0, firstText + 1).matchAll(/(?<![-\w])font-family:\s*([^;'"]+|"[^"]*")/gi)].map((m) => m[1]);
    const text = decodeEntities(block.replace(/<[^>]*>/g, '')).replace(/[\s\u00a0]+/g, ' ').trim();
    items.push({ text: canonicalBullet(text, fonts.length ? fonts[fonts.length - 1] : ''), level: level ? Number(level[1]) : 1 });
  }
  return items;
}

// The list items of a page as Chromium lays them out: the marker it
// draws (from its accessibility tree) and how many lists hold the item.
async function drawnListItems(site) {
  const session = await site.context.newCDPSession(site.page);
  await session.send('Accessibility.enable');
  await session.send('DOM.getDocument', { depth: 0 });
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const drawn = [];
  for (const node of nodes) {
    if (!node.role || node.role.value !== 'ListMarker') continue;
    // The marker's list item, placed in the page's order of list items.
    let item = byId.get(node.parentId);
    while (item && item.backendDOMNodeId === undefined) item = byId.get(item.parentId);
    const { object } = await session.send('DOM.resolveNode', { backendNodeId: item.backendDOMNodeId });
    const { result } = await session.send('Runtime.callFunctionOn', {
      objectId: object.objectId,
      returnByValue: true,
      functionDeclaration: `function () {
        let depth = 0;
        for (let at = this.parentElement; at; at = at.parentElement) if (/^(OL|UL)$/.test(at.tagName)) depth++;
        return { order: [...document.querySelectorAll('li')].indexOf(this), depth };
      }`,
    });
    drawn.push({ text: (node.name ? node.name.value : '').trim(), ...result.value });
  }
  await session.detach();
  return drawn.sort((a, b) => a.order - b.order);
}

module.exports = {
  start: 'index.htm',
  checks: [
    {
      name: "Word's lists are drawn with Word's markers at Word's levels",
      run: async (site) => {
        const faults = [];
        for (const page of manifest(site.root).pages) {
          const word = wordListItems(page.source);
          const drawn = [];
          for (const topic of page.topics) {
            await site.open(topic);
            drawn.push(...await drawnListItems(site));
          }
          let atLevel = 0, asWord = 0;
          for (let i = 0; i < word.length; i++) {
            if (drawn[i] && drawn[i].depth === word[i].level) atLevel++;
            if (drawn[i] && drawn[i].text === word[i].text) asWord++;
            else if (drawn[i] && faults.length < 20) faults.push(`${page.stem} item ${i + 1}: Word shows "${word[i].text}", Chromium draws "${drawn[i].text}"`);
          }
          console.log(`    ${page.stem}: ${atLevel}/${word.length} list items at Word's level, ` +
                      `${asWord}/${word.length} markers as Word's, ${drawn.length} drawn`);
          if (drawn.length !== word.length) faults.push(`${page.stem}: Word has ${word.length} list items, Chromium draws ${drawn.length}`);
          if (atLevel !== word.length) faults.push(`${page.stem}: ${word.length - atLevel} list items off Word's level`);
        }
        assert.deepEqual(faults, []);
      },
    },
  ],
};
