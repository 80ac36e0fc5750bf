// The checks every scripted contents style of browser help must pass, in
// one place for all of them: the tree follows the topic the reader opens,
// a keyword of the index opens its topic, and a full-text search lists the
// topics that hold the word. A style gives a reader that knows its pages:
//   selectedTitle(site)        the title the contents tree marks as current
//   openIndexTerm(site, term)  the frame listing the term's topics
//   searchTitles(site, word)   the titles a search for the word lists
// and the site's facts:
//   topicFrame                 the frame that shows the topics
//   tracked: [[file, title]]   topics opened in turn, with the entry marked
//   index: { term, titles, open: [title, file] }
//   searches: [[word, [titles]]]
'use strict';

const assert = require('assert/strict');

function contentsChecks(reader, facts) {
  return [
    {
      name: 'the contents tree tracks the open topic',
      run: async (site) => {
        for (const [file, title] of facts.tracked) {
          await (await site.frame(facts.topicFrame)).goto(site.url(file));
          await site.waitFor(async () => (await reader.selectedTitle(site)) === title, `${title} marked for ${file}`);
        }
      },
    },
    {
      name: 'a keyword of the index opens its topic',
      run: async (site) => {
        const found = await reader.openIndexTerm(site, facts.index.term);
        const links = found.locator('a', { hasText: facts.index.open[0] });
        await site.waitFor(async () => (await links.count()) > 0, `${facts.index.open[0]} listed for ${facts.index.term}`);
        assert.deepEqual(await reader.foundTitles(found), facts.index.titles);
        await links.first().click();
        await site.waitForPage(facts.topicFrame, facts.index.open[1]);
      },
    },
    {
      name: 'a full-text search lists the topics that hold the word',
      run: async (site) => {
        for (const [word, titles] of facts.searches) {
          assert.deepEqual(await reader.searchTitles(site, word), titles, `search for ${word}`);
        }
      },
    },
  ];
}

module.exports = { contentsChecks };
