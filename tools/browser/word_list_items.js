// Word's list paragraphs of a page Word saved, and the list items Chromium
// draws for a built page: what the browser checks of Word's lists compare.
'use strict';

const fs = require('fs');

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

// The list paragraphs of a page Word saved, in order: Word's marker text,
// level and place in the page's text. Headings keep their numbers as text
// and are no list items.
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
    items.push({ text: canonicalBullet(text, fonts.length ? fonts[fonts.length - 1] : ''), level: level ? Number(level[1]) : 1, at: match.index });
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

module.exports = { wordListItems, drawnListItems, decodeEntities };
